#pragma once
// The back ends' contract: what the framework's code that is written once asks of the window
// system it runs on. There are two back ends, Qt 6 Widgets on POSIX (the files ending in Qt) and
// the system's own windows on Windows (those ending in Win32), and the build links exactly one.
// A back end defines the functions declared below, and the members listed here of the classes
// the program sees; a member not listed is written once, in the shared file of its header's
// name (Wnd.cpp for Wnd.h). A back end's files are named for the header whose members they
// define (WndQt.cpp, WndWin32.cpp); what its own files share is in BackendQt.h or BackendWin32.h.
//
// Wnd.h
//   CWnd           SetWindowText, GetWindowText(CString&), ShowWindow, EnableWindow,
//                  IsWindowVisible, IsWindowEnabled, GetStyle, IsIconic, GetClientRect,
//                  Invalidate, GetSystemMenu, OnClose, DragAcceptFiles; and the free functions
//                  AfxDragQueryFileCount and AfxDragQueryFile. Shared: the handle and the control
//                  id (Attach, Detach, IsAttached, GetSafeHwnd, GetDlgCtrlID, GetDlgItem),
//                  GetWindowText(), the icons it keeps (SetIcon, GetIcon), MessageBox,
//                  SendMessage, the message maps' handlers (OnWndMsg, DefWindowProc,
//                  OnSysCommand, OnPaint, OnQueryDragIcon, OnDropFiles), UpdateData and
//                  DoDataExchange.
//   CMenu          every member, its Impl too.
//   CStatic        has none of its own.
//   CButton        every member: GetCheck, SetCheck, SetCancelWhileDisabled.
//   CEdit          every member: GetLineCount, LineScroll.
//   CProgressCtrl  every member: SetRange32, SetPos.
//   CComboBox      every member: GetCurSel, SetCurSel.
// Dialog.h
//   CDialog        the destructor, Create, BuildFromTemplate, PrepareModal, RunModalLoop,
//                  EndDialog, GotoDlgCtrl, and its CDialogSite with CSiteDeleter. Shared: the constructor,
//                  DoModal, IsModalLoopRunning, the dialog units, the handlers (OnInitDialog,
//                  OnOK, OnCancel, OnCmdMsg, OnClose) and the data exchange (DDX_...).
// PaintDC.h
//   CDC            DrawIcon, FillBackground, and its CDrawing with CDrawingDeleter.
//   CPaintDC       every member.
// WinApp.h
//   CWinApp        Run; and the free functions AfxWinMain and AfxPumpWaitingMessages.
// Resources.h
//                  AfxLoadIcon.

#include "platform/text/CString.h"
#include "platform/win32/WinUser.h"

#include <vector>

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
// path, its arguments (those after its name), InitInstance, then Run or the end.
int AfxRunApplication(const char* pszProgramPath, std::vector<CString> arguments);
