#include "platform/mfc/Dialog.h"

#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, CDialog::OnOK)
ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(unsigned nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

int CDialog::DluToPixelsX(int x) const
{
    return x * m_nBaseUnitX / 4;
}
int CDialog::DluToPixelsY(int y) const
{
    return y * m_nBaseUnitY / 8;
}

INT_PTR CDialog::DoModal()
{
    if (!PrepareModal())
        return -1;
    m_nResult = -1;
    m_bInModalLoop = true;
    const INT_PTR nResult = RunModalLoop();
    m_bInModalLoop = false;
    if (m_nResult == -1)
        m_nResult = nResult;
    // The window dies with its modal run, as on the platform; the next run builds it anew.
    GetSystemMenu(TRUE);
    Detach();
    m_pSite.reset();
    return m_nResult;
}

BOOL CDialog::IsModalLoopRunning() const
{
    return m_bInModalLoop;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::OnCmdMsg(UINT nID, UINT nCode)
{
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    // Commands the dialog does not handle go on to the application (Help, for one).
    CWinApp* pApp = AfxGetApp();
    return pApp && nCode == 0 && pApp->OnCmdMsg(nID, nCode);
}

// ---- data exchange ----

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.IsAttached())
        return;
    if (CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        rControl.Attach(pItem->GetSafeHwnd(), nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!pItem)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        pItem->GetWindowText(value);
        return;
    }
    // A label's first exchange towards the dialog keeps the template's text: an empty member
    // takes it, so from then on the member holds what the label shows.
    if (AfxIsFirstLabelExchange(pItem->GetSafeHwnd()) && value.IsEmpty())
    {
        pItem->GetWindowText(value);
        return;
    }
    pItem->SetWindowText(value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* pCombo = static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    if (!pCombo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = pCombo->GetCurSel();
    else
        pCombo->SetCurSel(index);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* pButton = static_cast<CButton*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    if (!pButton)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pButton->GetCheck();
    else
        pButton->SetCheck(value);
}
