#pragma once
// What the framework's code that is written once asks of the window system it runs on: Qt on
// POSIX (the files ending in Qt), the system's own windows on Windows (those ending in Win32).
// Each back end also defines the members of the framework's classes that create, show and draw
// windows (the files of its folder say which); the build links exactly one of them.

#include "platform/text/CString.h"
#include "platform/win32/WinUser.h"

class CPromptHook;

// What GetDlgItem hands out for a control, so that callers may cast it to its class.
enum class AfxControlKind
{
    Window,
    Button, // push button, check box, group box
    Edit,
    ComboBox,
    Static,
};

// Whether hWnd stands for a window that is still there.
BOOL AfxIsWindow(HWND hWnd);
// The direct child of hDlg with control id nID; null when none.
HWND AfxGetDlgItem(HWND hDlg, int nID);
AfxControlKind AfxGetControlKind(HWND hWnd);
// The top-level window hWnd is part of (a dialog, for its controls).
HWND AfxGetTopLevel(HWND hWnd);
// TRUE the first time it is asked of a static text, so that its first exchange towards the
// dialog keeps the template's text; FALSE later, and for other controls.
BOOL AfxIsFirstLabelExchange(HWND hWnd);
// The window system's own handling of a system command the program's maps leave alone
// (moving, minimising); SC_CLOSE never comes here.
void AfxDefaultSysCommand(HWND hWnd, UINT nID, LPARAM lParam);
// Shows the caption's icons.
void AfxShowWindowIcons(HWND hWnd, HICON hBig, HICON hSmall);
// The window system's own message boxes, file choosers and document viewer.
CPromptHook* AfxGetWindowSystemPrompts();
// Whether a file of this name (the program's code page) exists.
BOOL AfxIsFile(const CString& strPath);

// The application's life once the window system is up: its name and folder from the program's
// path, InitInstance, then Run or the end.
int AfxRunApplication(const char* pszProgramPath);
