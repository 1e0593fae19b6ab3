#include "platform/mfc/Wnd.h"

#include "platform/mfc/Backend.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/WinApp.h"

namespace
{
// GetDlgItem hands out a wrapper of the control's own class, so callers may cast it.
std::unique_ptr<CWnd> NewWrapperFor(HWND hWnd)
{
    switch (AfxGetControlKind(hWnd))
    {
    case AfxControlKind::Edit:
        return std::make_unique<CEdit>();
    case AfxControlKind::ComboBox:
        return std::make_unique<CComboBox>();
    case AfxControlKind::Button:
        return std::make_unique<CButton>();
    case AfxControlKind::Static:
        return std::make_unique<CStatic>();
    default:
        return std::make_unique<CWnd>();
    }
}
} // namespace

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::Attach(HWND hWnd, int nID)
{
    m_hWnd = hWnd;
    m_nID = nID;
}

void CWnd::Detach()
{
    m_hWnd = nullptr;
    m_items.clear();
}

BOOL CWnd::IsAttached() const
{
    return m_hWnd && AfxIsWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!IsAttached() || nID == -1)
        return nullptr;
    const HWND hChild = AfxGetDlgItem(m_hWnd, nID);
    if (!hChild)
        return nullptr;
    std::unique_ptr<CWnd>& rItem = m_items[nID];
    if (!rItem || rItem->GetSafeHwnd() != hChild)
    {
        rItem = NewWrapperFor(hChild);
        rItem->Attach(hChild, nID);
    }
    return rItem.get();
}

CString CWnd::GetWindowText() const
{
    CString str;
    GetWindowText(str);
    return str;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    HICON& rSlot = bBigIcon ? m_hIconBig : m_hIconSmall;
    HICON hOld = rSlot;
    rSlot = hIcon;
    if (IsAttached())
        AfxShowWindowIcons(m_hWnd, m_hIconBig, m_hIconSmall);
    return hOld;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return bBigIcon ? m_hIconBig : m_hIconSmall;
}

int CWnd::MessageBox(const char* pszText, const char* pszCaption, UINT nType)
{
    AfxMessageBoxRequest request{IsAttached() ? AfxGetTopLevel(m_hWnd) : nullptr, CString(pszText),
                                 CString(pszCaption ? pszCaption : AfxGetAppName()), nType};
    return AfxShowMessageBox(request);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// MFC's own signature.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
        return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0);
    if (!pEntry)
        return FALSE;
    switch (pEntry->nSig)
    {
    case AfxSig_vv:
        (this->*pEntry->pfn)();
        break;
    case AfxSig_vwl:
        (this->*pEntry->pfnSysCommand)(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_hv:
        *pResult = reinterpret_cast<LRESULT>((this->*pEntry->pfnQueryIcon)());
        break;
    case AfxSig_vD:
        (this->*pEntry->pfnDropFiles)(reinterpret_cast<HDROP>(wParam));
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// MFC's own signature.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            OnClose();
        else if (IsAttached())
            AfxDefaultSysCommand(m_hWnd, static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_ICONERASEBKGND:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        {
            CRect rect;
            GetClientRect(rect);
            pDC->FillBackground(rect);
        }
        return 1;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(GetIcon(TRUE));
    default:
        return 0;
    }
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint()
{
    // The window has painted itself; a handler that draws opens its own CPaintDC.
}

void CWnd::OnDropFiles(HDROP /*hDropInfo*/) {}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(DefWindowProc(WM_QUERYDRAGICON, 0, 0));
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
