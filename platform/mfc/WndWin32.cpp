// The Windows side of windows, menus and controls: the system's own, through their messages.
#include "platform/mfc/Backend.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/BackendWin32.h"
#include "platform/text/SystemWin32.h"

#include <commctrl.h>
#include <cwchar>

namespace
{
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(hWnd, message, wParam, lParam);
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

// A static text's user data records its first exchange; the control itself keeps none.
constexpr LONG_PTR kExchanged = 1;

// Window properties of a dialog disabled as a whole, and of its cancel button.
const wchar_t kInputRefused[] = L"afxInputRefused";
const wchar_t kCancelButton[] = L"afxCancelButton";

bool IsChild(HWND hWnd)
{
    return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
}
} // namespace

BOOL AfxIsInputRefused(HWND hTop)
{
    return ::GetPropW(hTop, kInputRefused) != nullptr;
}

HWND AfxGetCancelButton(HWND hTop)
{
    return static_cast<HWND>(::GetPropW(hTop, kCancelButton));
}

// ---- handles ----

BOOL AfxIsWindow(HWND hWnd)
{
    return hWnd && ::IsWindow(hWnd);
}

HWND AfxGetDlgItem(HWND hDlg, int nID)
{
    return AfxIsWindow(hDlg) ? ::GetDlgItem(hDlg, nID) : nullptr;
}

AfxControlKind AfxGetControlKind(HWND hWnd)
{
    const std::wstring name = ClassOf(hWnd);
    if (_wcsicmp(name.c_str(), L"Button") == 0)
        return AfxControlKind::Button;
    if (_wcsicmp(name.c_str(), L"Edit") == 0)
        return AfxControlKind::Edit;
    if (_wcsicmp(name.c_str(), L"ComboBox") == 0)
        return AfxControlKind::ComboBox;
    if (_wcsicmp(name.c_str(), L"Static") == 0)
        return AfxControlKind::Static;
    return AfxControlKind::Window;
}

HWND AfxGetTopLevel(HWND hWnd)
{
    return AfxIsWindow(hWnd) ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
}

BOOL AfxIsFirstLabelExchange(HWND hWnd)
{
    if (!AfxIsWindow(hWnd) || AfxGetControlKind(hWnd) != AfxControlKind::Static ||
        (::GetWindowLongPtrW(hWnd, GWLP_USERDATA) & kExchanged))
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, kExchanged);
    return TRUE;
}

void AfxDefaultSysCommand(HWND hWnd, UINT nID, LPARAM lParam)
{
    ::DefWindowProcW(hWnd, WM_SYSCOMMAND, nID, lParam);
}

void AfxShowWindowIcons(HWND hWnd, HICON hBig, HICON hSmall)
{
    Send(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hBig ? hBig : hSmall));
    Send(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hSmall ? hSmall : hBig));
}

HICON AfxLoadIcon(unsigned nID)
{
    // Shared: the system keeps it for the program's life, as the script's icons live.
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID),
                                           IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// ---- windows ----

// Setting a text starts an edit field's view over at its top: an unchanged text keeps the view
// where the user left it.
void CWnd::SetWindowText(const char* pszText)
{
    if (!IsAttached() || GetWindowText() == CString(pszText))
        return;
    ::SetWindowTextW(m_hWnd, ToWide(pszText).c_str());
    if (AfxGetControlKind(m_hWnd) == AfxControlKind::Static)
        AfxFitLabel(m_hWnd); // a relabelled field shows its whole label
}

void CWnd::GetWindowText(CString& rString) const
{
    rString.Empty();
    if (!IsAttached())
        return;
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
    rString = FromWide(text);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return IsAttached() && ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!IsAttached())
        return FALSE;
    if (IsChild(m_hWnd))
        return ::EnableWindow(m_hWnd, bEnable);
    // The system's own disabling of a dialog would keep every click from its controls, its
    // cancel button's too; the message pump refuses its input instead.
    const BOOL bWasDisabled = !IsWindowEnabled();
    if (bEnable)
        ::RemovePropW(m_hWnd, kInputRefused);
    else
        ::SetPropW(m_hWnd, kInputRefused, m_hWnd);
    return bWasDisabled;
}

BOOL CWnd::IsWindowVisible() const
{
    return IsAttached() && ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return IsAttached() && ::IsWindowEnabled(m_hWnd) && !AfxIsInputRefused(m_hWnd);
}

DWORD CWnd::GetStyle() const
{
    if (!IsAttached())
        return 0;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    return AfxIsInputRefused(m_hWnd) ? dwStyle | WS_DISABLED : dwStyle;
}

BOOL CWnd::IsIconic() const
{
    return IsAttached() && ::IsIconic(m_hWnd);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (IsAttached())
        ::DragAcceptFiles(m_hWnd, bAccept);
}

UINT AfxDragQueryFileCount(HDROP hDropInfo)
{
    return ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
}

CString AfxDragQueryFile(HDROP hDropInfo, UINT nFile)
{
    std::wstring name(::DragQueryFileW(hDropInfo, nFile, nullptr, 0) + 1, L'\0');
    name.resize(::DragQueryFileW(hDropInfo, nFile, name.data(), static_cast<UINT>(name.size())));
    return FromWide(name);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{};
    if (IsAttached())
        ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::Invalidate(BOOL bErase)
{
    if (IsAttached())
        ::InvalidateRect(m_hWnd, nullptr, bErase);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (bRevert)
    {
        m_pSystemMenu.reset();
        if (IsAttached())
            ::GetSystemMenu(m_hWnd, TRUE);
        return nullptr;
    }
    if (!m_pSystemMenu && IsAttached() && ::GetSystemMenu(m_hWnd, FALSE))
        m_pSystemMenu = std::make_unique<CMenu>(this);
    return m_pSystemMenu.get();
}

void CWnd::OnClose()
{
    if (IsAttached())
        Send(m_hWnd, WM_CLOSE);
}

// ---- menus ----

// The window's own system menu: its items send WM_SYSCOMMAND to the window when chosen.
struct CMenu::Impl
{
    CWnd* pOwner;
    HMENU hMenu;
};

CMenu::CMenu(CWnd* pOwner) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->pOwner = pOwner;
    m_pImpl->hMenu = ::GetSystemMenu(pOwner->GetSafeHwnd(), FALSE);
}

CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const char* pszNewItem)
{
    if (nFlags & MF_SEPARATOR)
        return ::AppendMenuW(m_pImpl->hMenu, nFlags, 0, nullptr);
    return ::AppendMenuW(m_pImpl->hMenu, nFlags, nIDNewItem, ToWide(pszNewItem).c_str());
}

void CMenu::Popup(int x, int y)
{
    const HWND hOwner = m_pImpl->pOwner->GetSafeHwnd();
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(
        m_pImpl->hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, hOwner, nullptr));
    if (nCommand != 0)
        ::PostMessageW(hOwner, WM_SYSCOMMAND, nCommand, 0);
}

// ---- controls ----

int CButton::GetCheck() const
{
    return IsAttached() && Send(GetSafeHwnd(), BM_GETCHECK) == BST_CHECKED ? 1 : 0;
}

void CButton::SetCancelWhileDisabled(BOOL bCancel)
{
    if (!IsAttached())
        return;
    const HWND hTop = ::GetAncestor(GetSafeHwnd(), GA_ROOT);
    if (bCancel)
        ::SetPropW(hTop, kCancelButton, GetSafeHwnd());
    else if (AfxGetCancelButton(hTop) == GetSafeHwnd())
        ::RemovePropW(hTop, kCancelButton);
    // The pump draws it pressed while the mouse holds it; it starts and ends released.
    Send(GetSafeHwnd(), BM_SETSTATE, FALSE);
}

void CButton::SetCheck(int nCheck)
{
    if (IsAttached())
        Send(GetSafeHwnd(), BM_SETCHECK, nCheck ? BST_CHECKED : BST_UNCHECKED);
}

int CEdit::GetLineCount() const
{
    return IsAttached() ? static_cast<int>(Send(GetSafeHwnd(), EM_GETLINECOUNT)) : 1;
}

void CEdit::LineScroll(int nLines, int nChars)
{
    if (IsAttached())
        Send(GetSafeHwnd(), EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (IsAttached())
        Send(GetSafeHwnd(), PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

int CProgressCtrl::SetPos(int nPos)
{
    return IsAttached() ? static_cast<int>(Send(GetSafeHwnd(), PBM_SETPOS, nPos)) : 0;
}

int CComboBox::GetCurSel() const
{
    return IsAttached() ? static_cast<int>(Send(GetSafeHwnd(), CB_GETCURSEL)) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    if (!IsAttached())
        return CB_ERR;
    // An index out of range clears the selection and fails (the list itself may keep it).
    if (nSelect < 0 || nSelect >= static_cast<int>(Send(GetSafeHwnd(), CB_GETCOUNT)))
    {
        Send(GetSafeHwnd(), CB_SETCURSEL, static_cast<WPARAM>(-1));
        return CB_ERR;
    }
    return static_cast<int>(Send(GetSafeHwnd(), CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
