#pragma once
// CDialog: a dialog built from a template of the resource script, run modally or created and
// initialised on its own (tests drive such a dialog without a modal loop). Data exchange moves
// values between the dialog's members and its controls, in either direction.

#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/Wnd.h"

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }
    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
};

// Attaches rControl to control nIDC on the first exchange; later exchanges leave it alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The combo box's selected index, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The check state as 0 or 1; any non-zero value checks the box.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd
{
public:
    explicit CDialog(unsigned nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the dialog, initialises it, shows it and runs its modal loop; returns the result
    // given to EndDialog, or -1 when the template is missing.
    virtual INT_PTR DoModal();

    // Builds the dialog and runs OnInitDialog without showing it or entering a loop.
    BOOL Create(CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);
    // Moves the dialog's focus to the control, an edit field's text selected as Tab selects it:
    // where a refused value is to be typed again. A dialog not shown gives it the focus when it
    // is shown.
    void GotoDlgCtrl(CWnd* pWndCtrl);
    BOOL IsModalLoopRunning() const;
    INT_PTR GetResult() const { return m_nResult; }

    virtual BOOL OnInitDialog();

    // Dialog-unit geometry of the control in pixels, as placed; 4 and 8 units across and down
    // are one average character of the dialog font.
    int DluToPixelsX(int x) const;
    int DluToPixelsY(int y) const;

    const DLGTEMPLATE* GetTemplate() const { return m_pTemplate; }

protected:
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCmdMsg(UINT nID, UINT nCode) override;
    void OnClose() override;

    DECLARE_MESSAGE_MAP()

private:
    // The window system's side of the dialog: its window, built from the template.
    struct CDialogSite;
    BOOL BuildFromTemplate();
    // The window to run modally, made if need be; the window system's modal loop, which ends
    // with the result given to EndDialog.
    BOOL PrepareModal();
    INT_PTR RunModalLoop();

    unsigned m_nIDTemplate;
    const DLGTEMPLATE* m_pTemplate = nullptr;
    CWnd* m_pParentWnd;
    struct CSiteDeleter
    {
        void operator()(CDialogSite* pSite) const; // the back end's
    };
    std::unique_ptr<CDialogSite, CSiteDeleter> m_pSite;
    int m_nBaseUnitX = 6;
    int m_nBaseUnitY = 13;
    INT_PTR m_nResult = -1;
    bool m_bInModalLoop = false;
};
