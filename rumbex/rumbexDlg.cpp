#include "rumbex/rumbexDlg.h"

#include "engine/CoordConverter.h"
#include "engine/Grs80.h"
#include "platform/text/CodePage.h"
#include "platform/text/Cp1252Case.h"
#include "rumbex/Resource.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/CuadroFile.h"
#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FactorLines.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/LogLines.h"
#include "rumbex/core/PointRun.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// ---- main dialog ----

CConverterDlg::CConverterDlg(CWnd* pParent) : CDialog(IDD_RUMBEX_DIALOG, pParent)
{
    m_nKind = -1;
    m_bProcessFile = FALSE;
    m_bFactors = FALSE;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CConverterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG, m_ctlLog);
    DDX_Control(pDX, IDC_INPUT_GROUP, m_ctlInputGroup);
    DDX_Control(pDX, IDC_STATION_LABEL, m_ctlStationLabel);
    DDX_Control(pDX, IDC_STATION, m_ctlStation);
    DDX_Control(pDX, IDC_OUTPUT_FILE_LABEL, m_ctlOutputFileLabel);
    DDX_Control(pDX, IDC_INPUT_FILE_LABEL, m_ctlInputFileLabel);
    DDX_Control(pDX, IDC_FINAL_ZONE_FRAME, m_ctlFinalZoneFrame);
    DDX_Control(pDX, IDC_OUTPUT_FILE_FRAME, m_ctlOutputFileFrame);
    DDX_Control(pDX, IDC_INPUT_FILE_FRAME, m_ctlInputFileFrame);
    DDX_Control(pDX, IDC_OUTPUT_FILE, m_ctlOutputFile);
    DDX_Control(pDX, IDC_INPUT_FILE, m_ctlInputFile);
    DDX_Control(pDX, IDC_BROWSE_OUTPUT, m_ctlBrowseOutput);
    DDX_Control(pDX, IDC_BROWSE_INPUT, m_ctlBrowseInput);
    DDX_Control(pDX, IDC_OUT_EAST_LABEL, m_ctlOutEastLabel);
    DDX_Control(pDX, IDC_OUT_EAST, m_ctlOutEast);
    DDX_Control(pDX, IDC_OUT_NORTH_LABEL, m_ctlOutNorthLabel);
    DDX_Control(pDX, IDC_OUT_NORTH, m_ctlOutNorth);
    DDX_Control(pDX, IDC_DATUM_NOTE, m_ctlDatumNote);
    DDX_Control(pDX, IDC_OUT_ZONE_LABEL, m_ctlOutZoneLabel);
    DDX_Control(pDX, IDC_OUT_ZONE, m_ctlOutZone);
    DDX_Control(pDX, IDC_FINAL_ZONE, m_ctlFinalZone);
    DDX_Control(pDX, IDC_FINAL_ZONE_LABEL, m_ctlFinalZoneLabel);
    DDX_Control(pDX, IDC_INPUT1, m_ctlInput[0]);
    DDX_Control(pDX, IDC_INPUT2, m_ctlInput[1]);
    DDX_Control(pDX, IDC_INPUT3, m_ctlInput[2]);
    DDX_Control(pDX, IDC_INPUT4, m_ctlInput[3]);
    DDX_Control(pDX, IDC_INPUT_LABEL1, m_ctlInputLabel[0]);
    DDX_Control(pDX, IDC_INPUT_LABEL2, m_ctlInputLabel[1]);
    DDX_Control(pDX, IDC_INPUT_LABEL3, m_ctlInputLabel[2]);
    DDX_Control(pDX, IDC_INPUT_LABEL4, m_ctlInputLabel[3]);
    DDX_Control(pDX, IDC_KIND, m_ctlKind);
    DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
    DDX_Control(pDX, IDC_CANCEL_RUN, m_ctlCancelRun);
    DDX_Control(pDX, IDC_FACTORS, m_ctlFactors);
    DDX_Control(pDX, IDC_HEIGHT_LABEL, m_ctlHeightLabel);
    DDX_Control(pDX, IDC_HEIGHT, m_ctlHeight);
    DDX_Control(pDX, IDC_OUT_SCALE_LABEL, m_ctlOutScaleLabel);
    DDX_Control(pDX, IDC_OUT_SCALE, m_ctlOutScale);
    DDX_Control(pDX, IDC_OUT_CONVERGENCE_LABEL, m_ctlOutConvergenceLabel);
    DDX_Control(pDX, IDC_OUT_CONVERGENCE, m_ctlOutConvergence);
    DDX_Control(pDX, IDC_OUT_COMBINED_LABEL, m_ctlOutCombinedLabel);
    DDX_Control(pDX, IDC_OUT_COMBINED, m_ctlOutCombined);
    DDX_Control(pDX, IDC_CUADRO, m_ctlCuadro);
    DDX_CBIndex(pDX, IDC_KIND, m_nKind);
    DDX_Text(pDX, IDC_INPUT1, m_strInput[0]);
    DDX_Text(pDX, IDC_INPUT2, m_strInput[1]);
    DDX_Text(pDX, IDC_INPUT3, m_strInput[2]);
    DDX_Text(pDX, IDC_INPUT4, m_strInput[3]);
    DDX_Text(pDX, IDC_INPUT_LABEL1, m_strInputLabel[0]);
    DDX_Text(pDX, IDC_INPUT_LABEL2, m_strInputLabel[1]);
    DDX_Text(pDX, IDC_INPUT_LABEL3, m_strInputLabel[2]);
    DDX_Text(pDX, IDC_INPUT_LABEL4, m_strInputLabel[3]);
    DDX_Text(pDX, IDC_FINAL_ZONE_LABEL, m_strFinalZoneLabel);
    DDX_Text(pDX, IDC_FINAL_ZONE, m_strFinalZone);
    DDX_Text(pDX, IDC_OUT_ZONE, m_strOutZone);
    DDX_Text(pDX, IDC_OUT_ZONE_LABEL, m_strOutZoneLabel);
    DDX_Text(pDX, IDC_OUT_NORTH, m_strOutNorth);
    DDX_Text(pDX, IDC_OUT_NORTH_LABEL, m_strOutNorthLabel);
    DDX_Text(pDX, IDC_OUT_EAST_LABEL, m_strOutEastLabel);
    DDX_Check(pDX, IDC_PROCESS_FILE, m_bProcessFile);
    DDX_Text(pDX, IDC_INPUT_FILE, m_strInputFile);
    DDX_Text(pDX, IDC_OUTPUT_FILE, m_strOutputFile);
    DDX_Text(pDX, IDC_STATION, m_strStation);
    DDX_Text(pDX, IDC_OUT_EAST, m_strOutEast);
    DDX_Text(pDX, IDC_LOG, m_strLog);
    DDX_Check(pDX, IDC_FACTORS, m_bFactors);
    DDX_Text(pDX, IDC_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_OUT_SCALE, m_strOutScale);
    DDX_Text(pDX, IDC_OUT_CONVERGENCE, m_strOutConvergence);
    DDX_Text(pDX, IDC_OUT_COMBINED, m_strOutCombined);
    // No DDV_ checks: texts are taken as typed and checked when a conversion runs.
}

BEGIN_MESSAGE_MAP(CConverterDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_CBN_SELCHANGE(IDC_KIND, CConverterDlg::OnSelchangeKind)
ON_BN_CLICKED(IDC_PROCESS_FILE, CConverterDlg::OnProcessFile)
ON_BN_CLICKED(IDC_BROWSE_INPUT, CConverterDlg::OnBrowseInput)
ON_BN_CLICKED(IDC_BROWSE_OUTPUT, CConverterDlg::OnBrowseOutput)
ON_BN_CLICKED(IDC_CONVERT, CConverterDlg::OnConvert)
ON_BN_CLICKED(IDC_CANCEL_RUN, CConverterDlg::OnCancelRun)
ON_EN_CHANGE(IDC_INPUT_FILE, CConverterDlg::OnChangeInputFile)
ON_BN_CLICKED(IDC_FACTORS, CConverterDlg::OnFactors)
ON_BN_CLICKED(IDC_CUADRO, CConverterDlg::OnCuadro)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace
{
// The log is a Windows edit control's text: its lines end in CR LF.
const char kLogLineEnd[] = "\r\n";
// The first line of a cuadro's block in the log, before the input's name.
const char kCuadroLogHeading[] = "Cuadro de construcción del archivo ";

// How a kind lays out the dialog. A null text leaves that label as it was; a null final or
// output-zone text also hides those fields.
struct CKindLayout
{
    // IDC_INPUT_LABEL1, IDC_INPUT_LABEL2.
    const char* pszInput[2];
    // IDC_INPUT_LABEL3; null: it and IDC_INPUT3 hidden (geodetic input).
    const char* pszInputGrid;
    // IDC_INPUT_LABEL4 and IDC_FINAL_ZONE_LABEL; null: they, IDC_INPUT4 and IDC_FINAL_ZONE hidden.
    const char* pszFinal;
    // IDC_OUT_NORTH_LABEL, IDC_OUT_EAST_LABEL.
    const char* pszOutput[2];
    // IDC_OUT_ZONE_LABEL; null: it, IDC_OUT_ZONE and IDC_DATUM_NOTE hidden (geodetic output).
    const char* pszOutputGrid;
};

CKindLayout LayoutOf(const CKindInfo& kind)
{
    // Starts with null texts, so angle output, which sets no pszOutputGrid below, ends up with its
    // zone fields hidden.
    CKindLayout layout{};
    layout.pszInput[0] = FieldLabel(kind.fields[0], 0);
    layout.pszInput[1] = FieldLabel(kind.fields[1], 1);
    layout.pszInputGrid = FieldLabel(kind.fields[2], 2);
    layout.pszFinal = FieldLabel(kind.fields[kFinalField], kFinalField);
    const bool bAngles = kind.output == OutputKind::Angles;
    layout.pszOutput[0] = bAngles ? kLabelLatitude : kLabelNorth;
    layout.pszOutput[1] = bAngles ? kLabelLongitude : kLabelEast;
    if (kind.output == OutputKind::Zone)
        layout.pszOutputGrid = kLabelZone;
    else if (kind.output == OutputKind::Meridian)
        layout.pszOutputGrid = kLabelMeridian;
    return layout;
}

// The value of a factor's line, "0.99961234" of "Factor de escala: 0.99961234".
CString FactorValue(const CString& strLine)
{
    const std::string& line = strLine.str();
    const size_t nColon = line.find(": ");
    return nColon == std::string::npos ? strLine : CString(line.substr(nColon + 2));
}

// A file run that takes longer than this, in milliseconds, shows its progress.
constexpr DWORD kProgressDelay = 500;

int ShowCommand(bool bShown)
{
    return bShown ? SW_SHOWNORMAL : SW_HIDE;
}

bool FileExists(const CString& strPath)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(Cp1252ToUtf8(strPath.GetString())), error);
}

bool IsFolder(const CString& strPath)
{
    const std::string utf8 = Cp1252ToUtf8(strPath.GetString());
    std::error_code error;
    return std::filesystem::is_directory(
        std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), error);
}

// The choosers' file types. The output's format is its name's extension, and the type chosen
// gives the extension to a name typed without one of the formats'.
const char kInputTypes[] = "Archivo de estaciones (*.dat)|*.dat|"
                           "Texto delimitado (*.csv, *.txt)|*.csv;*.txt|"
                           "Todos los archivos (*.*)|*.*||";
const char kOutputTypes[] = "Archivo de estaciones (*.dat)|*.dat|"
                            "CSV para hojas de cálculo (*.csv)|*.csv|"
                            "KML para Google Earth (*.kml)|*.kml|"
                            "GeoJSON para QGIS (*.geojson)|*.geojson||";
// The extensions of kOutputTypes, in its order.
const char* const kOutputExtensions[] = {"dat", "csv", "kml", "geojson"};
const char kCuadroTypes[] = "Página para imprimir (*.html)|*.html|"
                            "CSV para hojas de cálculo (*.csv)|*.csv||";
const char* const kCuadroExtensions[] = {"html", "csv"};

// Whether the chosen output name keeps its extension as typed. The station file's is "dat"
// exactly, as it always was ("obra.DAT" became "obra.DAT.dat"); the other formats are told by
// their extension in any case.
bool KeepsOutputExtension(const CString& strExt)
{
    if (strExt == kOutputExtensions[0])
        return true;
    CString strUpper = strExt;
    MakeUpperCp1252(strUpper);
    return std::any_of(std::begin(kOutputExtensions) + 1, std::end(kOutputExtensions),
                       [&](const char* pszExt)
                       {
                           CString strOther = pszExt;
                           MakeUpperCp1252(strOther);
                           return strUpper == strOther;
                       });
}

bool KeepsCuadroExtension(const CString& strPath, const CString& /*strExt*/)
{
    return CuadroFormatOf(strPath) != CuadroFormat::None;
}

bool KeepsDataExtension(const CString& /*strPath*/, const CString& strExt)
{
    return KeepsOutputExtension(strExt);
}

// What a grid field holds for a field of this kind, as m_nGridSlot counts it: 0 a meridian,
// 1 a zone, -1 neither (the field is a coordinate's, or unused).
int GridSlotOf(FieldKind field)
{
    switch (field)
    {
    case FieldKind::Meridian:
        return 0;
    case FieldKind::Zone:
    case FieldKind::ChosenZone:
        return 1;
    default:
        return -1;
    }
}
} // namespace

BOOL CConverterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE))
    {
        CString strAboutMenu;
        AfxLoadString(IDS_ABOUTBOX, strAboutMenu);
        if (!strAboutMenu.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The dialog opens on TME to UTM, laid out as a change to it lays it out (the template's
    // layout but for the third label and the final zone, shown and empty); selecting by program
    // sends no notification.
    m_ctlKind.SetCurSel(TmeToUtm);
    UpdateData(TRUE);
    ApplyKindLayout();
    UpdateData(FALSE);

    DragAcceptFiles();
    if (!m_strOpenFile.IsEmpty())
        OpenInputFile(m_strOpenFile);
    return TRUE;
}

void CConverterDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of nID for itself, so they are masked off: 0xF063 compares
    // as 0xF060. IDM_ABOUTBOX must therefore have those bits clear.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
    {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CConverterDlg::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    // Constructed only for the minimised window, since CDialog::OnPaint does its own painting. It
    // also validates the window; without that, WM_PAINT would keep coming.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    // Centre the icon in the client rectangle.
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(rect);
    // The added 1 rounds an odd margin up: a width of 37 with an icon of 32 gives x = 3, a width
    // of 36 gives 2.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// The system asks for this cursor while the minimised window is dragged; icon and cursor handles
// are interchangeable.
HCURSOR CConverterDlg::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(m_hIcon);
}

void CConverterDlg::OnSelchangeKind()
{
    // Kept before the exchange overwrites m_nKind, so that choosing the same kind again changes
    // nothing.
    const int nPreviousKind = m_nKind;
    UpdateData(TRUE);
    if (m_nKind == nPreviousKind)
        return;
    ApplyKindLayout();
    UpdateData(FALSE);
}

void CConverterDlg::ApplyKindLayout()
{
    if (const CKindInfo* kind = FindKind(m_nKind))
    {
        const CKindLayout layout = LayoutOf(*kind);
        KeepGridFieldTexts(*kind);

        m_strInputLabel[0] = layout.pszInput[0];
        m_strInputLabel[1] = layout.pszInput[1];
        const bool bInputGrid = layout.pszInputGrid != nullptr;
        if (bInputGrid)
            m_strInputLabel[2] = layout.pszInputGrid;
        m_ctlInput[2].ShowWindow(ShowCommand(bInputGrid));
        m_ctlInputLabel[2].ShowWindow(ShowCommand(bInputGrid));

        const bool bFinal = layout.pszFinal != nullptr;
        if (bFinal)
        {
            m_strInputLabel[3] = layout.pszFinal;
            m_strFinalZoneLabel = layout.pszFinal;
        }
        m_ctlInput[3].ShowWindow(ShowCommand(bFinal));
        m_ctlInputLabel[3].ShowWindow(ShowCommand(bFinal));
        m_ctlFinalZone.ShowWindow(ShowCommand(bFinal));
        m_ctlFinalZoneLabel.ShowWindow(ShowCommand(bFinal));

        m_strOutNorthLabel = layout.pszOutput[0];
        m_strOutEastLabel = layout.pszOutput[1];
        const bool bOutputGrid = layout.pszOutputGrid != nullptr;
        if (bOutputGrid)
            m_strOutZoneLabel = layout.pszOutputGrid;
        m_ctlOutZone.ShowWindow(ShowCommand(bOutputGrid));
        m_ctlOutZoneLabel.ShowWindow(ShowCommand(bOutputGrid));
        m_ctlDatumNote.ShowWindow(ShowCommand(bOutputGrid));

        // A result of the kind before would stand under this kind's labels (a northing under
        // "Latitud", a zone under "MC") and be copied as what it is not. What was typed stays.
        m_strOutNorth.Empty();
        m_strOutEast.Empty();
        m_strOutZone.Empty();
        m_strOutScale.Empty();
        m_strOutConvergence.Empty();
        m_strOutCombined.Empty();
        EnableInitialGridField(m_strInputFile);
    }
}

void CConverterDlg::KeepGridFieldTexts(const CKindInfo& kind)
{
    for (int nField = 2; nField < 4; ++nField)
    {
        const int nSlot = GridSlotOf(kind.fields[nField]);
        int& rnShown = m_nGridSlot[nField - 2];
        if (nSlot < 0)
            continue;
        if (rnShown >= 0 && rnShown != nSlot &&
            !IsAcceptedField(kind, nField, m_strInput[nField], Grs80::kDegreesPerRadian))
        {
            m_strGridTexts[nField - 2][rnShown] = m_strInput[nField];
            m_strInput[nField] = m_strGridTexts[nField - 2][nSlot];
        }
        rnShown = nSlot;
    }
}

void CConverterDlg::EnableInitialGridField(const CString& strInputFile)
{
    const CKindInfo* kind = FindKind(m_nKind);
    if (!m_bProcessFile || !kind)
        return;
    const BOOL bAsked = TakesInitialGridField(*kind, strInputFile);
    m_ctlInput[2].EnableWindow(bAsked);
    m_ctlInputLabel[2].EnableWindow(bAsked);
}

void CConverterDlg::OnProcessFile()
{
    UpdateData(TRUE);
    const BOOL bOn = m_bProcessFile != 0;

    CWnd* const fileControls[] = {
        &m_ctlInputFileLabel, &m_ctlOutputFileLabel, &m_ctlFinalZoneLabel, &m_ctlInputFile,
        &m_ctlOutputFile,     &m_ctlFinalZone,       &m_ctlBrowseInput,    &m_ctlBrowseOutput,
        &m_ctlInputFileFrame, &m_ctlOutputFileFrame, &m_ctlFinalZoneFrame, &m_ctlCuadro,
    };
    for (CWnd* pControl : fileControls)
        pControl->EnableWindow(bOn);

    CWnd* const pointControls[] = {
        &m_ctlInput[2],      &m_ctlInput[3],      &m_ctlInput[0],      &m_ctlInput[1],
        &m_ctlStation,       &m_ctlInputLabel[2], &m_ctlInputLabel[3], &m_ctlInputLabel[0],
        &m_ctlInputLabel[1], &m_ctlStationLabel,  &m_ctlInputGroup,
    };
    for (CWnd* pControl : pointControls)
        pControl->EnableWindow(!bOn);
    EnableInitialGridField(m_strInputFile);
    EnableFactors();
}

void CConverterDlg::OnFactors()
{
    UpdateData(TRUE);
    // Factors of a point converted before the box was checked would stand for a conversion that
    // did not compute them; unchecked, none stays to be copied.
    m_strOutScale.Empty();
    m_strOutConvergence.Empty();
    m_strOutCombined.Empty();
    UpdateData(FALSE);
    EnableFactors();
}

void CConverterDlg::EnableFactors()
{
    // A file's records have no room for the factors: file mode greys the whole row, the box
    // included, and keeps the box's state for the points after it.
    const BOOL bPoint = !m_bProcessFile;
    const BOOL bAsked = bPoint && m_bFactors;
    m_ctlFactors.EnableWindow(bPoint);
    CWnd* const factorControls[] = {
        &m_ctlHeightLabel,         &m_ctlHeight,         &m_ctlOutScaleLabel,    &m_ctlOutScale,
        &m_ctlOutConvergenceLabel, &m_ctlOutConvergence, &m_ctlOutCombinedLabel, &m_ctlOutCombined,
    };
    for (CWnd* pControl : factorControls)
        pControl->EnableWindow(bAsked);
}

void CConverterDlg::OnChangeInputFile()
{
    // The name as typed so far; the members are pulled by the commands, not on each key.
    if (m_ctlInputFile.IsAttached())
        EnableInitialGridField(m_ctlInputFile.GetWindowText());
}

void CConverterDlg::OnDropFiles(HDROP hDropInfo)
{
    if (m_bConverting)
        return;
    const UINT nFiles = AfxDragQueryFileCount(hDropInfo);
    if (nFiles == 0)
        return;
    // Of several files none is taken: which one was meant is not for the dialog to guess.
    if (nFiles > 1)
    {
        CString strMessage;
        strMessage.Format("Se soltaron %u archivos; suelte uno solo, el archivo de entrada.",
                          nFiles);
        MessageBox(strMessage);
        return;
    }
    OpenInputFile(AfxDragQueryFile(hDropInfo, 0));
}

void CConverterDlg::OpenInputFile(const CString& strPath)
{
    if (IsFolder(strPath))
    {
        CString strMessage;
        strMessage.Format("\"%s\" es una carpeta, no un archivo de datos.", strPath.GetString());
        MessageBox(strMessage);
        return;
    }
    // What was typed elsewhere stays; the output's name is left as it was, to be chosen.
    UpdateData(TRUE);
    m_bProcessFile = TRUE;
    m_strInputFile = strPath;
    UpdateData(FALSE);
    OnProcessFile();
}

void CConverterDlg::OnBrowseInput()
{
    CFileDialog dlgFile(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kInputTypes,
                        this);
    if (dlgFile.DoModal() != IDOK)
        return;
    m_strInputFile = dlgFile.GetPathName();
    UpdateData(FALSE);
    EnableInitialGridField(m_strInputFile);
}

void CConverterDlg::OnBrowseOutput()
{
    CString strPath;
    if (!ChooseSaveName(kOutputTypes, kOutputExtensions, std::size(kOutputExtensions),
                        KeepsDataExtension, strPath))
        return;
    m_strOutputFile = strPath;
    UpdateData(FALSE);
}

BOOL CConverterDlg::ChooseSaveName(const char* pszTypes, const char* const* ppszExtensions,
                                   size_t nTypes,
                                   bool (*pfnKeeps)(const CString& strPath, const CString& strExt),
                                   CString& strPath)
{
    CFileDialog dlgFile(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, pszTypes,
                        this);
    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    strPath = dlgFile.GetPathName();
    if (!pfnKeeps(strPath, dlgFile.GetFileExt()))
    {
        const DWORD nType = dlgFile.m_ofn.nFilterIndex;
        strPath += ".";
        strPath += ppszExtensions[nType >= 1 && nType <= nTypes ? nType - 1 : 0];
        // The chooser confirmed the name as typed; the file that will be written is another
        // one, so an existing one is confirmed here before the run can empty it.
        if (FileExists(strPath))
        {
            CString strQuestion;
            strQuestion.Format("%s ya existe.\n¿Desea reemplazarlo?", strPath.GetString());
            if (MessageBox(strQuestion, nullptr, MB_YESNO | MB_ICONWARNING) != IDYES)
                return FALSE;
        }
    }
    return TRUE;
}

void CConverterDlg::OnCuadro()
{
    if (m_bConverting)
        return;
    UpdateData(TRUE);
    const CKindInfo* kind = FindKind(m_nKind);
    if (!kind)
        return;
    // The input is checked as a file run checks it, its zone or meridian field too; what the
    // run's output asks for (its name, the final zone) is not the cuadro's.
    CInputValues values = InputValuesOf(*kind);
    values.bProcessFile = TRUE;
    values.strOutputFile = m_strInputFile;
    CCoordConverter converter;
    CConverterInputs in;
    int nField = -1;
    const CString strMessage = ValidateInput(values, in, converter.m_dDegreesPerRadian, &nField);
    if (!strMessage.IsEmpty() && nField != kFinalField)
    {
        MessageBox(strMessage);
        return;
    }
    // A delimited file does not say its grid: the kind chosen reads it, as it does for a run.
    CCuadroRead read;
    read.strInputFile = m_strInputFile;
    if (IsDelimitedName(m_strInputFile))
        read.pKind = kind;
    const CFileRun run = FileRunOf(values, in);
    read.strInitial = run.strInitial;
    read.dInitialMeridian = run.dInitialMeridian;

    CString strPath;
    if (!ChooseSaveName(kCuadroTypes, kCuadroExtensions, std::size(kCuadroExtensions),
                        KeepsCuadroExtension, strPath))
        return;

    m_bConverting = true;
    CCuadroSource source;
    CCuadro cuadro;
    Fault fault = ReadCuadroSource(read, source);
    if (!fault)
        fault = FaultOf(MakeCuadro(source.input, cuadro));
    if (!fault)
        fault = WriteCuadroFile(strPath, m_strInputFile,
                                CuadroFormatOf(strPath) == CuadroFormat::Csv
                                    ? CuadroCsv(cuadro)
                                    : CuadroHtml(source, cuadro));
    if (fault)
        MessageBox(*fault);
    else
    {
        // The table is in the file; the log keeps what a surveyor copies from it, after the
        // heading row and a row per side.
        const std::vector<CString> lines = CuadroLines(cuadro);
        std::vector<CString> summary{kCuadroLogHeading + m_strInputFile + " en " + strPath};
        // A record left out is a vertex the polygon lacks, and a vertex without its height
        // leaves the ground distances out: the log says so.
        for (const CString& strNote : {InvalidVerticesNote(source), cuadro.strGroundNote})
            if (!strNote.IsEmpty())
                summary.push_back(strNote);
        summary.insert(summary.end(), lines.begin() + 1 + static_cast<long>(cuadro.sides.size()),
                       lines.end());
        m_strLog += JoinLines(summary, kLogLineEnd);
        UpdateData(FALSE);
        m_ctlLog.LineScroll(m_ctlLog.GetLineCount() - 5, 0);
    }
    m_bConverting = false;
}

CInputValues CConverterDlg::InputValuesOf(const CKindInfo& kind) const
{
    CInputValues values{kind};
    values.bProcessFile = m_bProcessFile;
    for (int i = 0; i < 4; ++i)
        values.strInput[i] = m_strInput[i];
    values.strFinal = m_strFinalZone;
    values.strInputFile = m_strInputFile;
    values.strOutputFile = m_strOutputFile;
    return values;
}

void CConverterDlg::OnConvert()
{
    // A long file run keeps the window drawn; nothing may start another one meanwhile.
    if (m_bConverting)
        return;
    m_bConverting = true;
    CCoordConverter converter;
    UpdateData(TRUE);

    // The kind is looked up here, once; without one there is nothing to convert, and the
    // selector always has one once open.
    if (const CKindInfo* kind = FindKind(m_nKind))
    {
        const CInputValues values = InputValuesOf(*kind);

        CConverterInputs in;
        const CString strMessage = ValidateInput(values, in, converter.m_dDegreesPerRadian);
        // The height is read only when the factors are asked for, after the point's values:
        // without the box it is not part of the conversion.
        double dHeight = 0.0;
        const bool bHeight = !m_bProcessFile && m_bFactors && !m_strHeight.IsEmpty();
        const CString strHeightMessage =
            strMessage.IsEmpty() && bHeight ? ValidateHeight(m_strHeight, dHeight) : CString();
        if (!strMessage.IsEmpty())
            MessageBox(strMessage);
        else if (!strHeightMessage.IsEmpty())
        {
            MessageBox(strHeightMessage);
            GotoDlgCtrl(&m_ctlHeight);
        }
        else if (m_bProcessFile)
            ConvertDataFile(converter, FileRunOf(values, in));
        else
            ConvertPointToFields(converter, *kind, in, bHeight ? &dHeight : nullptr);
    }

    UpdateData(FALSE);
    // Bring the end of the log into view.
    m_ctlLog.LineScroll(m_ctlLog.GetLineCount() - 5, 0);
    m_bConverting = false;
}

void CConverterDlg::ConvertPointToFields(CCoordConverter& converter, const CKindInfo& kind,
                                         const CConverterInputs& in, const double* pHeight)
{
    CPointResult result{m_strOutNorth, m_strOutEast, m_strOutZone, {}, {}, {}};
    ConvertPoint(converter, kind, in, m_strInput[3], m_strStation, result);
    m_strOutNorth = result.strOutNorth;
    m_strOutEast = result.strOutEast;
    m_strOutZone = result.strOutZone;
    std::vector<CString> lines = PointLogLines(result);
    if (m_bFactors)
    {
        const std::vector<CString> factors = FactorLines(PointGridOf(kind, in, converter), pHeight);
        lines.insert(lines.end(), factors.begin(), factors.end());
        // Each field shows its line's value, so that the field and the log, and rumbex-cli's
        // --factores, never tell two texts of one factor.
        m_strOutScale = FactorValue(factors[0]);
        m_strOutConvergence = FactorValue(factors[1]);
        m_strOutCombined = pHeight ? FactorValue(factors.back()) : CString();
    }
    // An empty line sets each point apart in the log.
    m_strLog += JoinLines(lines, kLogLineEnd) + kLogLineEnd;
}

void CConverterDlg::ConvertDataFile(CCoordConverter& converter, CFileRun run)
{
    run.bNamesFromWindow = true;

    // The run holds the window's thread. Once it has taken a moment, the window shows how far
    // it has come and is kept drawn; the dialog takes no input until the run ends, but for
    // "Cancelar" (Esc and the close box click it), which stops the run where it is.
    const DWORD dwStart = GetTickCount();
    BOOL bShowing = FALSE;
    m_bCancelRun = false;
    run.onProgress = [&](unsigned long long nRead, unsigned long long nTotal)
    {
        if (!bShowing)
        {
            if (GetTickCount() - dwStart < kProgressDelay)
                return true;
            bShowing = TRUE;
            ShowProgress(TRUE);
        }
        m_ctlProgress.SetPos(nTotal ? static_cast<int>(std::min(nRead, nTotal) * 100 / nTotal) : 0);
        AfxPumpWaitingMessages();
        return !m_bCancelRun;
    };

    EnableWindow(FALSE);
    CFileRunCounts counts;
    const FileRunEnd end = RunFile(
        converter, run, [this](const CString& strMessage) { MessageBox(strMessage); }, &counts);
    if (bShowing)
        ShowProgress(FALSE);
    EnableWindow(TRUE);
    // A cancelled run left its output as it was; the log says how far it had come.
    if (end == FileRunEnd::Completed)
        m_strLog += JoinLines({ClosingLogLine(m_strInputFile), CountsLogLine(counts)}, kLogLineEnd);
    else if (end == FileRunEnd::Cancelled)
        m_strLog +=
            JoinLines({CancelledLogLine(m_strInputFile), CountsLogLine(counts)}, kLogLineEnd);
}

void CConverterDlg::OnCancelRun()
{
    m_bCancelRun = true;
}

void CConverterDlg::OnCancel()
{
    // The dialog's own keys and close box click "Cancelar" during a run; a request to close it
    // that comes from elsewhere, by another program, is taken the same way.
    if (m_bConverting)
    {
        OnCancelRun();
        return;
    }
    CDialog::OnCancel();
}

void CConverterDlg::ShowProgress(BOOL bShow)
{
    m_ctlProgress.SetRange32(0, 100);
    m_ctlProgress.SetPos(0);
    m_ctlProgress.ShowWindow(ShowCommand(bShow));
    // "Cancelar" takes the place of "Salir", which could not end the program during the run.
    m_ctlCancelRun.SetCancelWhileDisabled(bShow);
    m_ctlCancelRun.ShowWindow(ShowCommand(bShow));
    if (CWnd* pExit = GetDlgItem(IDCANCEL))
        pExit->ShowWindow(ShowCommand(!bShow));
}

// ---- About box ----

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX) {}

// Adds no exchange of its own, and the message map below is empty, so the box behaves entirely as
// CDialog does.
void CAboutBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
