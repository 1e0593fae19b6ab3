#pragma once
// The Qt back end's border: window handles stand for widgets, icons for QIcons. A handle is a
// number of its own given to a widget the first time it is asked for; a widget that has been
// destroyed leaves its handle standing for nothing, so a stale handle is harmless.

#include "platform/mfc/Wnd.h"

#include <QIcon>
#include <QWidget>
#include <vector>

HWND AfxHandleOf(QWidget* pWidget);
// Null for a handle of a destroyed widget, and for null.
QWidget* AfxWidgetOf(HWND hWnd);

inline QWidget* AfxGetWidget(const CWnd* pWnd)
{
    return pWnd ? AfxWidgetOf(pWnd->GetSafeHwnd()) : nullptr;
}

const QIcon& AfxIconToQIcon(HICON hIcon);

// The files of one drop, as the dialog's widget hands them to WM_DROPFILES.
struct HDROP__
{
    std::vector<CString> names;
};
