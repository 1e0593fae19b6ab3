#pragma once
// Drives a dialog of the framework as a person would, on either window system: the user's
// choice of a list item and click of a button reach the dialog as the window system delivers
// them (notifications and all), not as calls of the program's own. Texts are typed and read
// through the framework. Each window system has its own implementation of these.

#include "platform/mfc/Afx.h"

// The suite's entry: the window system is up for the whole run (listing the tests needs none).
int RunDialogTests(int argc, char** argv);

// Selects item nIndex of the combo box nID as the user does: the dialog is notified.
void ChooseItem(CWnd& dlg, int nID, int nIndex);

// Clicks the button nID as the user does: a check box toggles first, then the dialog hears of it.
void PressButton(CWnd& dlg, int nID);
