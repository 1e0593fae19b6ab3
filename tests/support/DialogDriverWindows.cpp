#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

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
