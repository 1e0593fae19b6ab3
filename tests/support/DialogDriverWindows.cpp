#include "tests/support/DialogDriver.h"

#include "platform/text/CodePage.h"
#include "platform/text/WindowsText.h"

#include <gtest/gtest.h>
#include <string>

int RunDialogTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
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
std::function<void(HWND)>& PendingAction()
{
    static std::function<void(HWND)> action;
    return action;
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

void CALLBACK ActWhenModal(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindModal, reinterpret_cast<LPARAM>(&hDlg));
    if (!hDlg)
        return; // not yet: the timer comes again
    ::KillTimer(nullptr, nTimer);
    const std::function<void(HWND)> action = std::move(PendingAction());
    PendingAction() = nullptr;
    action(hDlg);
}
} // namespace

void WhenModal(const std::function<void(HWND hDlg)>& action)
{
    PendingAction() = action;
    ::SetTimer(nullptr, 0, 10, ActWhenModal);
}

CString WindowTitle(HWND hWnd)
{
    wchar_t title[256] = {};
    ::GetWindowTextW(hWnd, title, 256);
    return CString(Utf8ToCp1252(WideToUtf8(title)));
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

void SetControlText(HWND hDlg, int nID, const char* pszText)
{
    ::SetWindowTextW(::GetDlgItem(hDlg, nID), Utf8ToWide(Cp1252ToUtf8(pszText)).c_str());
}
