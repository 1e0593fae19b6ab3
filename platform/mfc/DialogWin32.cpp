// The Windows side of dialogs: the system's dialog manager builds the dialog from the template
// made in memory, runs its modal loop and turns keys into commands; the dialog procedure hands
// its messages to the message maps.
#include "platform/mfc/Dialog.h"

#include "platform/mfc/Backend.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/DialogTemplateExWin32.h"
#include "platform/mfc/BackendWin32.h"
#include "platform/text/SystemWin32.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdlib>

namespace
{
// Where a label's box lies as the template placed it, kept on the label itself: its fit starts
// from there each time, so a shorter text gives the box back.
constexpr const wchar_t* kTemplateLeft = L"rumbex.templateLeft";
constexpr const wchar_t* kTemplateWidth = L"rumbex.templateWidth";

RECT ClientRectOf(HWND hLabel)
{
    RECT rect;
    ::GetWindowRect(hLabel, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hLabel), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
} // namespace

void AfxForgetLabelBox(HWND hLabel)
{
    ::RemovePropW(hLabel, kTemplateLeft);
    ::RemovePropW(hLabel, kTemplateWidth);
}

void AfxFitLabel(HWND hLabel)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hLabel, GWL_STYLE));
    const DWORD dwType = dwStyle & SS_TYPEMASK;
    if (dwType != SS_LEFT && dwType != SS_CENTER && dwType != SS_RIGHT)
        return;
    const RECT rect = ClientRectOf(hLabel);
    if (!::GetPropW(hLabel, kTemplateWidth))
    {
        // Window properties hold handles; the box's numbers travel in them (a width is never 0
        // here, which is how a box not yet kept is told).
        ::SetPropW(hLabel, kTemplateLeft,
                   reinterpret_cast<HANDLE>(static_cast<INT_PTR>(rect.left)));
        ::SetPropW(hLabel, kTemplateWidth,
                   reinterpret_cast<HANDLE>(static_cast<INT_PTR>(rect.right - rect.left + 1)));
    }
    const auto nLeft =
        static_cast<LONG>(reinterpret_cast<INT_PTR>(::GetPropW(hLabel, kTemplateLeft)));
    const auto nWidth =
        static_cast<LONG>(reinterpret_cast<INT_PTR>(::GetPropW(hLabel, kTemplateWidth))) - 1;

    const int nLength = ::GetWindowTextLengthW(hLabel);
    std::wstring text(static_cast<size_t>(nLength) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hLabel, text.data(), nLength + 1)));
    const HDC hDC = ::GetDC(hLabel);
    const HGDIOBJ hOld =
        ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hLabel, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, 0, 0};
    ::DrawTextW(hDC, text.c_str(), static_cast<int>(text.size()), &needed,
                DT_CALCRECT | DT_SINGLELINE | (dwStyle & SS_NOPREFIX ? DT_NOPREFIX : 0));
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hLabel, hDC);

    // A label the dialog font draws wider than the template made it (the font at hand is not
    // always the one the dialog was laid out with) would wrap its last word out of sight: it is
    // widened to its text, from the side its alignment leaves free.
    // The control draws its text a pixel or two wider than the text measures, so a widened
    // label takes two dialog units of room on each side as well.
    RECT room{0, 0, 4, 0};
    ::MapDialogRect(::GetParent(hLabel), &room);
    const LONG nMissing = needed.right > nWidth ? needed.right + room.right - nWidth : 0;
    const LONG nShift = dwType == SS_LEFT ? 0 : dwType == SS_RIGHT ? nMissing : nMissing / 2;
    const LONG nNewLeft = nLeft - nShift;
    const LONG nNewWidth = nWidth + nMissing;
    if (nNewLeft == rect.left && nNewWidth == rect.right - rect.left)
        return;
    // Drawn anew, not moved: the old picture of the label would keep its old text in places.
    ::SetWindowPos(hLabel, nullptr, nNewLeft, rect.top, nNewWidth, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    ::InvalidateRect(hLabel, nullptr, TRUE);
    ::InvalidateRect(::GetParent(hLabel), &rect, TRUE); // where a wider text stood before
}

namespace
{
// Shift+F10 and the Menu key in an edit field open the dialog's system menu, as they do
// everywhere else in the dialog, not the field's own menu (the right button still opens that).
LRESULT CALLBACK KeyboardMenuToDialog(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR nId, DWORD_PTR)
{
    if (message == WM_CONTEXTMENU && lParam == -1)
    {
        const HWND hDlg = ::GetParent(hWnd);
        return ::SendMessageW(hDlg, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hDlg), -1);
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, KeyboardMenuToDialog, nId);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}
} // namespace

struct CDialog::CDialogSite
{
    std::vector<std::uint8_t> bytes; // the template the dialog manager reads

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The template's initialisation data and what the template cannot say: icons, the edit
    // fields' room, the dialog units in pixels.
    static void InitControls(CDialog& dialog, HWND hWnd);
    static void PopupSystemMenu(CDialog& dialog, LPARAM lParam);
};

void CDialog::CSiteDeleter::operator()(CDialogSite* pSite) const
{
    delete pSite;
}

void CDialog::CDialogSite::InitControls(CDialog& dialog, HWND hWnd)
{
    const DLGTEMPLATE& dlg = *dialog.m_pTemplate;
    // The dialog manager makes the controls in the template's order (ids may repeat).
    HWND hItem = ::GetWindow(hWnd, GW_CHILD);
    for (int i = 0; i < dlg.itemCount && hItem; ++i, hItem = ::GetWindow(hItem, GW_HWNDNEXT))
    {
        const DLGITEMTEMPLATE& item = dlg.items[i];
        switch (item.kind)
        {
        case DlgClass::Static:
            AfxFitLabel(hItem);
            if ((item.style & SS_TYPEMASK) == SS_ICON)
                if (const HICON hIcon = AfxLoadIcon(static_cast<unsigned>(std::atoi(item.text))))
                    ::SendMessageW(hItem, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
            break;
        case DlgClass::Edit:
            // The log only grows: no limit of the field's own.
            ::SendMessageW(hItem, EM_SETLIMITTEXT, 0, 0);
            ::SetWindowSubclass(hItem, KeyboardMenuToDialog, 0, 0);
            break;
        case DlgClass::ComboBox:
            if (dlg.comboId == item.id)
                for (int j = 0; j < dlg.comboItemCount; ++j)
                {
                    const std::wstring text = ToWide(dlg.comboItems[j]);
                    ::SendMessageW(hItem, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
                }
            break;
        case DlgClass::Progress:
            ::SendMessageW(hItem, PBM_SETRANGE32, 0, 100);
            break;
        default:
            break;
        }
    }
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(hWnd, &units);
    dialog.m_nBaseUnitX = units.right;
    dialog.m_nBaseUnitY = units.bottom;
}

// The system menu as a context menu too: right button on the dialog, Shift+F10 or the Menu key
// (from the keyboard it opens at the window's top left corner).
void CDialog::CDialogSite::PopupSystemMenu(CDialog& dialog, LPARAM lParam)
{
    CMenu* pMenu = dialog.GetSystemMenu(FALSE);
    if (!pMenu)
        return;
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1)
    {
        point = {0, 0};
        ::ClientToScreen(dialog.GetSafeHwnd(), &point);
    }
    pMenu->Popup(point.x, point.y);
}

INT_PTR CALLBACK CDialog::CDialogSite::DialogProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        auto* pDialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        pDialog->Attach(hWnd, 0);
        InitControls(*pDialog, hWnd);
        if (pDialog->GetIcon(TRUE) || pDialog->GetIcon(FALSE))
            AfxShowWindowIcons(hWnd, pDialog->GetIcon(TRUE), pDialog->GetIcon(FALSE));
        return pDialog->OnInitDialog();
    }
    auto* pDialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    if (!pDialog || pDialog->GetSafeHwnd() != hWnd)
        return FALSE;
    switch (message)
    {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
        pDialog->SendMessage(message, wParam, lParam);
        return TRUE;
    case WM_HELP:
        pDialog->SendMessage(WM_COMMAND, ID_HELP, 0);
        return TRUE;
    case WM_CONTEXTMENU:
        PopupSystemMenu(*pDialog, lParam);
        return TRUE;
    case WM_PAINT:
        // A handler that draws opens a CPaintDC; whatever it leaves, the dialog manager paints.
        pDialog->SendMessage(WM_PAINT, 0, 0);
        return FALSE;
    case WM_QUERYDRAGICON:
        return static_cast<INT_PTR>(pDialog->SendMessage(WM_QUERYDRAGICON, 0, 0));
    case WM_DROPFILES:
        // The drop is the receiver's to let go, whatever its handler did with it.
        pDialog->SendMessage(WM_DROPFILES, wParam, lParam);
        ::DragFinish(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_DESTROY:
        // The labels' kept boxes go with them (the controls still stand at this point).
        ::EnumChildWindows(
            hWnd,
            [](HWND hChild, LPARAM) -> BOOL
            {
                AfxForgetLabelBox(hChild);
                return TRUE;
            },
            0);
        return FALSE;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(hWnd, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

CDialog::~CDialog()
{
    GetSystemMenu(TRUE);
    if (m_pSite && IsAttached())
    {
        // What the window says while it goes reaches no map: this object is going too.
        ::SetWindowLongPtrW(GetSafeHwnd(), DWLP_USER, 0);
        ::DestroyWindow(GetSafeHwnd());
    }
    Detach();
}

BOOL CDialog::BuildFromTemplate()
{
    m_pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (!m_pTemplate)
        return FALSE;
    AfxInitCommonControls();
    if (m_pSite && IsAttached())
        ::DestroyWindow(GetSafeHwnd());
    m_pSite.reset(new CDialogSite);
    m_pSite->bytes = AfxBuildDialogTemplateEx(*m_pTemplate);
    return TRUE;
}

BOOL CDialog::Create(CWnd* pParentWnd)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!BuildFromTemplate())
        return FALSE;
    const HWND hWnd = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(m_pSite->bytes.data()),
        m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, &CDialogSite::DialogProc,
        reinterpret_cast<LPARAM>(this));
    return hWnd != nullptr;
}

BOOL CDialog::PrepareModal()
{
    return BuildFromTemplate();
}

INT_PTR CDialog::RunModalLoop()
{
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(m_pSite->bytes.data()),
                                     m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr,
                                     &CDialogSite::DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // The dialog manager's own move, which selects an edit field's text and keeps the default
    // button right.
    if (IsAttached() && pWndCtrl && pWndCtrl->IsAttached())
        ::SendMessageW(GetSafeHwnd(), WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), TRUE);
}

void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    if (!m_pSite || !IsAttached())
        return;
    if (m_bInModalLoop)
        ::EndDialog(GetSafeHwnd(), nResult);
    else
        ::ShowWindow(GetSafeHwnd(), SW_HIDE);
}
