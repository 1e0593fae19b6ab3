#pragma once
// What the Windows back end's files share.

#include "platform/text/CString.h"
#include "platform/win32/WinUser.h"

#include <vector>

// The common controls the templates use (the progress bar), registered once.
void AfxInitCommonControls();

// A static text of a dialog (left, centred or right) widened to its text where the dialog's font
// draws it wider than the template's box, and given its box back for a text that fits; other
// controls are left alone.
void AfxFitLabel(HWND hLabel);
// Drops what AfxFitLabel keeps on a label, before the label is destroyed.
void AfxForgetLabelBox(HWND hLabel);

// Asks the system for its own texts in Spanish for the calling thread, before any window.
void AfxPreferSpanishTexts();

// A dialog disabled as a whole keeps the system's own enabled state, so that its cancel button
// can still be clicked: the message pump (WinApp.cpp) refuses the rest of its input. These say
// whether hTop is so disabled, and which button cancels its command (null for none).
BOOL AfxIsInputRefused(HWND hTop);
HWND AfxGetCancelButton(HWND hTop);

// The arguments of a wide command line after the program's name, as the C runtime splits them
// (quotes, backslashes before quotes), in the program's code page.
std::vector<CString> AfxSplitCommandLine(const wchar_t* pszCommandLine);
