#include "tests/support/DialogDriver.h"

#include "platform/mfc/BackendWin32.h"
#include "platform/text/SystemWin32.h"
#include "tests/support/BoundedWait.h"

#include <algorithm>
#include <cstring>
#include <shlobj.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
void DropPendingWaits();
} // namespace

int RunDialogTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxPreferSpanishTexts(); // as the program's entry does
    CBoundedWait::DropPendingAtEachTestEnd(DropPendingWaits);
    return RUN_ALL_TESTS();
}

void ChooseItem(CWnd& dlg, int nID, int nIndex)
{
    const HWND hCombo = ::GetDlgItem(dlg.GetSafeHwnd(), nID);
    ASSERT_NE(hCombo, nullptr) << nID;
    // The list selects, then tells its dialog, as it does for a pick with the mouse.
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hCombo));
}

void PressButton(CWnd& dlg, int nID)
{
    const HWND hButton = ::GetDlgItem(dlg.GetSafeHwnd(), nID);
    ASSERT_NE(hButton, nullptr) << nID;
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
}

bool DropFiles(CWnd& dlg, int nID, const std::vector<CString>& paths)
{
    HWND hTarget = nID ? ::GetDlgItem(dlg.GetSafeHwnd(), nID) : dlg.GetSafeHwnd();
    while (hTarget && !(::GetWindowLongW(hTarget, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        hTarget = ::GetParent(hTarget);
    if (!hTarget)
        return false;
    // The drop as the shell hands it over: a DROPFILES header, then the wide names, each ended
    // by a null and the list by one more. The window that takes it lets it go.
    std::wstring names;
    for (const CString& path : paths)
        names += ToWide(path) + L'\0';
    names += L'\0';
    const size_t nBytes = names.size() * sizeof(wchar_t);
    const HGLOBAL hDrop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + nBytes);
    auto* pDrop = static_cast<DROPFILES*>(::GlobalLock(hDrop));
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(pDrop) + sizeof(DROPFILES), names.data(), nBytes);
    ::GlobalUnlock(hDrop);
    ::SendMessageW(hTarget, WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
    return true;
}

// The dialog manager's own Tab order: the next enabled, visible tab stop.
std::vector<int> FocusChain(CWnd& dlg, int nStartID, bool bBack)
{
    const HWND hDlg = dlg.GetSafeHwnd();
    ::ShowWindow(hDlg, SW_SHOW);
    const HWND hStart = ::GetDlgItem(hDlg, nStartID);
    std::vector<int> chain;
    for (HWND hFocus = hStart; hFocus && chain.size() < 40;)
    {
        chain.push_back(::GetDlgCtrlID(hFocus));
        hFocus = ::GetNextDlgTabItem(hDlg, hFocus, bBack);
        if (hFocus == hStart)
            break;
    }
    ::ShowWindow(hDlg, SW_HIDE);
    return chain;
}

namespace
{
// A wait of the driver: what it looks for, from a timer of the thread, until it is found.
struct CPendingWait
{
    CBoundedWait bound;
    UINT_PTR nTimer = 0;
    std::function<bool()> look; // true once found and acted on
};

CPendingWait& ModalWait()
{
    static CPendingWait wait;
    return wait;
}

CPendingWait& ShownWait()
{
    static CPendingWait wait;
    return wait;
}

void StopWait(CPendingWait& wait)
{
    if (wait.nTimer)
        ::KillTimer(nullptr, wait.nTimer);
    wait.nTimer = 0;
    wait.look = nullptr;
    wait.bound.Stop();
}

void DropPendingWaits()
{
    StopWait(ModalWait());
    StopWait(ShownWait());
}

template <CPendingWait& (*Wait)()> void CALLBACK LookAgain(HWND, UINT, UINT_PTR, DWORD)
{
    CPendingWait& wait = Wait();
    if (!wait.look)
        return;
    // The look may start another wait of its own kind: it runs on a copy.
    const std::function<bool()> look = wait.look;
    const UINT_PTR nTimer = wait.nTimer;
    if (look())
    {
        if (wait.nTimer == nTimer)
            StopWait(wait);
        return;
    }
    wait.bound.CheckBound();
}

template <CPendingWait& (*Wait)()> void StartWait(std::string what, std::function<bool()> look)
{
    CPendingWait& wait = Wait();
    StopWait(wait);
    wait.look = std::move(look);
    wait.bound.Start(std::move(what));
    wait.nTimer = ::SetTimer(nullptr, 0, 10, LookAgain<Wait>);
}

// The visible, enabled dialog of this thread: the one whose modal loop runs.
BOOL CALLBACK FindModal(HWND hWnd, LPARAM lParam)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hWnd, name, 16);
    if (std::wstring(name) == L"#32770" && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

void WhenModal(const std::function<void(HWND hDlg)>& action)
{
    StartWait<ModalWait>("a dialog's modal loop to act in",
                         [action]
                         {
                             HWND hDlg = nullptr;
                             ::EnumThreadWindows(::GetCurrentThreadId(), FindModal,
                                                 reinterpret_cast<LPARAM>(&hDlg));
                             if (!hDlg)
                                 return false; // not yet: the timer comes again
                             // Done before acting: the action runs loops of its own.
                             StopWait(ModalWait());
                             action(hDlg);
                             return true;
                         });
}

CString WindowTitle(HWND hWnd)
{
    wchar_t title[256] = {};
    ::GetWindowTextW(hWnd, title, 256);
    return FromWide(title);
}

namespace
{
// The key as the modal loop hands it over: to the dialog manager first.
void PressKey(HWND hDlg, WPARAM nKey, LPARAM lFlags)
{
    const HWND hFocus = ::GetFocus();
    MSG msg{hFocus && ::IsChild(hDlg, hFocus) ? hFocus : hDlg, WM_KEYDOWN, nKey, lFlags, 0, {}};
    if (!::IsDialogMessageW(hDlg, &msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
} // namespace

void PressEnter(HWND hDlg, bool bKeypad)
{
    PressKey(hDlg, VK_RETURN, bKeypad ? 1 << 24 : 0); // the keypad's is an extended key
}

void PressEscape(HWND hDlg)
{
    PressKey(hDlg, VK_ESCAPE, 0);
}

bool FocusControl(HWND hDlg, int nID)
{
    const HWND hControl = ::GetDlgItem(hDlg, nID);
    ::SendMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hControl), TRUE);
    return ::GetFocus() == hControl;
}

int FocusedControl(CWnd& dlg)
{
    const HWND hFocus = ::GetFocus();
    return hFocus && ::IsChild(dlg.GetSafeHwnd(), hFocus) ? ::GetDlgCtrlID(hFocus) : 0;
}

void SetControlText(HWND hDlg, int nID, const char* pszText)
{
    ::SetWindowTextW(::GetDlgItem(hDlg, nID), ToWide(pszText).c_str());
}

void ClickDialogButton(HWND hDlg, int nID)
{
    ::SendMessageW(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

void PressCloseBox(HWND hDlg)
{
    ::SendMessageW(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void PressKeyInFocus(HWND hDlg, DialogKey key)
{
    switch (key)
    {
    case DialogKey::Enter:
        PressEnter(hDlg, false);
        break;
    case DialogKey::KeypadEnter:
        PressEnter(hDlg, true);
        break;
    case DialogKey::Escape:
        PressEscape(hDlg);
        break;
    case DialogKey::ShiftF10:
    case DialogKey::MenuKey:
    {
        // Both reach the window with the focus as a context menu asked from the keyboard.
        const HWND hFocus = ::GetFocus();
        const HWND hTarget = hFocus && ::IsChild(hDlg, hFocus) ? hFocus : hDlg;
        ::SendMessageW(hTarget, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hTarget), -1);
        break;
    }
    }
}

namespace
{
CString TextOfWindow(HWND hWnd)
{
    std::wstring text(::GetWindowTextLengthW(hWnd) + 1, L'\0');
    text.resize(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size())));
    return FromWide(text);
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[32] = {};
    ::GetClassNameW(hWnd, name, 32);
    return name;
}

// Runs the reader from a timer until it finds what it waits for.
void ReadWhenShown(std::string what, const std::function<bool()>& reader)
{
    StartWait<ShownWait>(std::move(what), reader);
}

// The popup menu window of this thread that is open.
BOOL CALLBACK FindPopupMenu(HWND hWnd, LPARAM lParam)
{
    if (ClassOf(hWnd) == L"#32768" && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND hParent)
{
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

bool IsPicture(HWND hStatic)
{
    return (::GetWindowLongW(hStatic, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}
} // namespace

void ReadNextMessageBox(ShownMessageBox& rShown)
{
    ReadWhenShown(
        "a message box",
        [&rShown]
        {
            HWND hBox = nullptr;
            ::EnumThreadWindows(::GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&hBox));
            if (!hBox)
                return false;
            const std::pair<LPCSTR, UINT> icons[] = {{IDI_WARNING, MB_ICONWARNING},
                                                     {IDI_QUESTION, MB_ICONQUESTION},
                                                     {IDI_INFORMATION, MB_ICONINFORMATION},
                                                     {IDI_ERROR, MB_ICONERROR}};
            HWND hFirst = nullptr;
            for (HWND hChild : ChildrenOf(hBox))
            {
                if (ClassOf(hChild) == L"Button")
                {
                    std::string text = TextOfWindow(hChild).GetString();
                    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
                    rShown.buttons.push_back(CString(text.c_str()));
                    hFirst = hFirst ? hFirst : hChild;
                }
                else if (IsPicture(hChild))
                {
                    const auto hIcon =
                        reinterpret_cast<HICON>(::SendMessageW(hChild, STM_GETICON, 0, 0));
                    for (const auto& [pszIcon, nIcon] : icons)
                        if (hIcon && hIcon == ::LoadIconA(nullptr, pszIcon))
                            rShown.nIcon = nIcon;
                }
            }
            ::PostMessageW(hFirst, BM_CLICK, 0, 0);
            return true;
        });
}

void ReadNextPopupMenu(std::vector<CString>& rItems)
{
    ReadWhenShown("a popup menu",
                  [&rItems]
                  {
                      // Only this thread's: another program's menu on the same desktop is not the
                      // test's.
                      HWND hPopup = nullptr;
                      ::EnumThreadWindows(::GetCurrentThreadId(), FindPopupMenu,
                                          reinterpret_cast<LPARAM>(&hPopup));
                      if (!hPopup)
                          return false;
                      const auto hMenu =
                          reinterpret_cast<HMENU>(::SendMessageW(hPopup, MN_GETHMENU, 0, 0));
                      for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i)
                      {
                          wchar_t text[128] = {};
                          if (::GetMenuStringW(hMenu, i, text, 128, MF_BYPOSITION) > 0)
                              rItems.push_back(FromWide(text));
                      }
                      ::EndMenu();
                      return true;
                  });
}

std::vector<CString> LabelTexts(CWnd& dlg, bool& rbPictureShown)
{
    std::vector<CString> texts;
    rbPictureShown = false;
    for (HWND hChild : ChildrenOf(dlg.GetSafeHwnd()))
    {
        if (ClassOf(hChild) != L"Static")
            continue;
        if (IsPicture(hChild))
            rbPictureShown = rbPictureShown || ::SendMessageW(hChild, STM_GETICON, 0, 0) != 0;
        else
            texts.push_back(TextOfWindow(hChild));
    }
    return texts;
}

std::vector<CString> ComboItems(const CComboBox& combo)
{
    std::vector<CString> items;
    const HWND hCombo = combo.GetSafeHwnd();
    const LRESULT nCount = ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i)
    {
        const auto nItem = static_cast<WPARAM>(i);
        std::wstring text(
            static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, nItem, 0)) + 1, L'\0');
        ::SendMessageW(hCombo, CB_GETLBTEXT, nItem, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(FromWide(text.c_str()));
    }
    return items;
}

int FirstVisibleLine(const CEdit& edit)
{
    return static_cast<int>(::SendMessageW(edit.GetSafeHwnd(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

std::vector<MenuItem> SystemMenuItems(CWnd& dlg)
{
    std::vector<MenuItem> items;
    const HMENU hMenu = ::GetSystemMenu(dlg.GetSafeHwnd(), FALSE);
    for (int i = 0, n = hMenu ? ::GetMenuItemCount(hMenu) : 0; i < n; ++i)
    {
        wchar_t text[128] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        const UINT nID = ::GetMenuItemID(hMenu, i);
        items.push_back({nID == static_cast<UINT>(-1) ? 0 : nID, FromWide(text)});
    }
    return items;
}
