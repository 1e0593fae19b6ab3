#pragma once
// Drives a dialog of the framework as a person would, on either window system: the user's
// choice of a list item and click of a button reach the dialog as the window system delivers
// them (notifications and all), not as calls of the program's own. Texts are typed and read
// through the framework. Each window system has its own implementation of these.

#include "platform/mfc/Afx.h"

#include <functional>
#include <vector>

// The suite's entry: the window system is up for the whole run (listing the tests needs none).
int RunDialogTests(int argc, char** argv);

// Selects item nIndex of the combo box nID as the user does: the dialog is notified.
void ChooseItem(CWnd& dlg, int nID, int nIndex);

// Clicks the button nID as the user does: a check box toggles first, then the dialog hears of it.
void PressButton(CWnd& dlg, int nID);

// Drops files from the desktop's file manager onto control nID of the dialog (0: onto the
// dialog's background), as the window system delivers a drop: to the nearest window from there
// up that takes files. False when none does, and the drop is refused.
bool DropFiles(CWnd& dlg, int nID, const std::vector<CString>& paths);

// The control ids Tab visits from control nStartID until it comes back to it (Shift+Tab when
// bBack), the dialog shown meanwhile; at most 40.
std::vector<int> FocusChain(CWnd& dlg, int nStartID, bool bBack);

// Acts on the dialog whose modal loop is about to run, once it runs; hDlg is that dialog.
void WhenModal(const std::function<void(HWND hDlg)>& action);
CString WindowTitle(HWND hWnd);
// Keys pressed in the dialog, where its focus is: Enter (the keypad's when bKeypad), Esc.
void PressEnter(HWND hDlg, bool bKeypad = false);
void PressEscape(HWND hDlg);
// Gives control nID of the dialog the focus; false when it does not take it.
bool FocusControl(HWND hDlg, int nID);
// The id of the control that holds the dialog's focus, or will when the dialog is shown; 0 for
// none.
int FocusedControl(CWnd& dlg);
// Puts a text into control nID of the dialog as typing would leave it.
void SetControlText(HWND hDlg, int nID, const char* pszText);
// Clicks button nID of the dialog; closes the dialog with its close box.
void ClickDialogButton(HWND hDlg, int nID);
void PressCloseBox(HWND hDlg);

// Keys pressed on the control that has the dialog's focus, as the window system delivers them.
enum class DialogKey
{
    Enter,
    KeypadEnter,
    Escape,
    ShiftF10,
    MenuKey,
};
void PressKeyInFocus(HWND hDlg, DialogKey key);

// A message box of the window system as it showed: its icon (an MB_ICON value, 0 for none) and
// the texts of its buttons, without their mnemonic marks.
struct ShownMessageBox
{
    UINT nIcon = 0;
    std::vector<CString> buttons;
};
// Reads the next message box once it is up, then closes it with its first button.
void ReadNextMessageBox(ShownMessageBox& rShown);
// Reads the items of the next popup menu once it is open, then closes it.
void ReadNextPopupMenu(std::vector<CString>& rItems);

// The texts of the dialog's labels in their order, and whether one of its labels is a picture.
std::vector<CString> LabelTexts(CWnd& dlg, bool& rbPictureShown);

// What the window system's controls show, read from them: a combo box's items in their order,
// the first line an edit control shows.
std::vector<CString> ComboItems(const CComboBox& combo);
int FirstVisibleLine(const CEdit& edit);

// The items of the window's system menu in their order, each with the command it sends (0 for a
// separator). On Qt the menu is opened to be read, and closed.
struct MenuItem
{
    UINT nID = 0;
    CString text;
};
std::vector<MenuItem> SystemMenuItems(CWnd& dlg);
