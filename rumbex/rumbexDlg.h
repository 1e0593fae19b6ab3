#pragma once
// The converter's main dialog and its About box.

#include "platform/mfc/Afx.h"

class CCoordConverter;
struct CConverterInputs;
struct CFileRun;
struct CInputValues;
struct CKindInfo;

class CConverterDlg : public CDialog
{
public:
    explicit CConverterDlg(CWnd* pParent = nullptr);

    // Controls, attached on the first exchange.
    CEdit m_ctlLog;
    CButton m_ctlInputGroup;
    CStatic m_ctlStationLabel;
    CEdit m_ctlStation;
    CStatic m_ctlOutputFileLabel;
    CStatic m_ctlInputFileLabel;
    CButton m_ctlFinalZoneFrame;
    CButton m_ctlOutputFileFrame;
    CButton m_ctlInputFileFrame;
    CEdit m_ctlOutputFile;
    CEdit m_ctlInputFile;
    CButton m_ctlBrowseOutput;
    CButton m_ctlBrowseInput;
    CStatic m_ctlOutEastLabel;
    CEdit m_ctlOutEast;
    CStatic m_ctlOutNorthLabel;
    CEdit m_ctlOutNorth;
    CStatic m_ctlDatumNote;
    CStatic m_ctlOutZoneLabel;
    CEdit m_ctlOutZone;
    CEdit m_ctlFinalZone;
    CStatic m_ctlFinalZoneLabel;
    CEdit m_ctlInput[4];
    CStatic m_ctlInputLabel[4];
    CComboBox m_ctlKind;
    CProgressCtrl m_ctlProgress; // a long file run's progress, over "Convertir"
    CButton m_ctlCancelRun;      // stops a long file run, in the place of "Salir"
    CButton m_ctlFactors;
    CStatic m_ctlHeightLabel;
    CEdit m_ctlHeight;
    CStatic m_ctlOutScaleLabel;
    CEdit m_ctlOutScale;
    CStatic m_ctlOutConvergenceLabel;
    CEdit m_ctlOutConvergence;
    CStatic m_ctlOutCombinedLabel;
    CEdit m_ctlOutCombined;
    CButton m_ctlCuadro; // file mode's cuadro de construcción of the input file

    // Exchanged values. Labels are exchanged like values: setting a label's member and
    // exchanging is how the dialog relabels a field.
    int m_nKind;           // ConversionKind of the selector, -1 for no selection
    CString m_strInput[4]; // first and second value, input grid's meridian or zone, final one
    CString m_strInputLabel[4];
    CString m_strFinalZoneLabel;
    CString m_strFinalZone; // file mode's final zone or final central meridian
    CString m_strOutZone;
    CString m_strOutZoneLabel;
    CString m_strOutNorth; // northing, or latitude for geodetic output
    CString m_strOutNorthLabel;
    CString m_strOutEastLabel;
    BOOL m_bProcessFile; // non-zero: file mode
    CString m_strInputFile;
    CString m_strOutputFile;
    CString m_strStation;
    CString m_strOutEast; // easting, or longitude for geodetic output
    CString m_strLog;     // the whole log; it only grows
    // The point's factors: asked for by the check box, with the height above the ellipsoid in
    // metres as typed (empty: none, and no combined factor); the factors as the log shows them.
    BOOL m_bFactors;
    CString m_strHeight;
    CString m_strOutScale;
    CString m_strOutConvergence;
    CString m_strOutCombined;
    // A data file to open with, as the command line names it: set before the dialog is
    // created, it opens in file mode as its input.
    CString m_strOpenFile;

    HICON m_hIcon; // icon 128: caption, system menu, minimised window

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Window chores: the About box from the system menu, the icon when minimised.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    // The selector relabels the fields and shows those the kind uses; file mode enables the
    // file fields and disables the point fields; the "..." buttons choose the data files.
    void OnSelchangeKind();
    void OnProcessFile();
    void OnBrowseInput();
    void OnBrowseOutput();
    // A file dropped onto the dialog is the input of a file run, as the "..." button makes it;
    // the input's name says whether the input grid's zone or meridian field is asked for.
    void OnDropFiles(HDROP hDropInfo);
    void OnChangeInputFile();
    // The check box enables the height and the factors, which mean nothing without it.
    void OnFactors();

    // "Convertir": one point into the output fields and the log, or a whole data file.
    void OnConvert();
    // "Cuadro de construcción...": the cuadro of the input file's valid stations, saved where
    // the Save chooser says as a printable page or as CSV; its summary goes to the log.
    void OnCuadro();
    // "Cancelar", during a long file run: the run stops at its next report of progress.
    void OnCancelRun();
    // "Salir", Esc and the close box end the program, but not during a run: there they stop it.
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    // Labels, shows and hides the point's fields and the results for m_nKind, in the members
    // and the controls' visibility, and empties the results; the caller exchanges the members
    // towards the controls.
    void ApplyKindLayout();
    // The commands' values, as the last exchange pulled them into the members.
    CInputValues InputValuesOf(const CKindInfo& kind) const;
    // pHeight: the height typed, or null for none; read only when the factors are asked for.
    void ConvertPointToFields(CCoordConverter& converter, const CKindInfo& kind,
                              const CConverterInputs& in, const double* pHeight);
    // The factors' row enabled as the mode and the check box leave it.
    void EnableFactors();
    void ConvertDataFile(CCoordConverter& converter, CFileRun run);
    void ShowProgress(BOOL bShow);
    // The Save chooser of the output (pszTypes, whose extensions are pszExtensions in its
    // order; pfnKeeps tells whether a name keeps its own extension): the name chosen, with the
    // type's extension added when it keeps none, in strPath. FALSE when the user cancels, or
    // declines to replace a file that the added extension names.
    BOOL ChooseSaveName(const char* pszTypes, const char* const* ppszExtensions, size_t nTypes,
                        bool (*pfnKeeps)(const CString& strPath, const CString& strExt),
                        CString& strPath);
    // Turns file mode on with strPath as the input; a folder is refused with a message.
    void OpenInputFile(const CString& strPath);
    // The third point field, in file mode, takes the input grid's zone or meridian of a
    // delimited input, which may hold no column of its own for it.
    void EnableInitialGridField(const CString& strInputFile);
    // The grid fields hold a meridian or a zone as the kind reads them. A text the next kind
    // would refuse there (a meridian typed for one kind under "Zona Final" of the next) is put
    // aside for a kind that reads it again, and the text put aside for this one comes back; an
    // accepted one stays, and a kind that hides the field leaves its text as it is.
    void KeepGridFieldTexts(const CKindInfo& kind);

    bool m_bConverting = false; // a command runs: a second one is refused
    bool m_bCancelRun = false;  // "Cancelar" was clicked during the file run
    // The texts of the third and fourth point fields put aside by a kind change: [field][0] a
    // meridian, [field][1] a zone.
    CString m_strGridTexts[2][2];
    int m_nGridSlot[2] = {-1, -1}; // what each field's text is: 0, 1 as above; -1 not known yet
};

class CAboutBox : public CDialog
{
public:
    CAboutBox();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
