#pragma once
// The system's own headers, for the Windows build of every layer that speaks the platform's
// types. Included through WinTypes.h, never directly.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef STRICT
#define STRICT
#endif

// The framework keeps dialog templates as tables of its own under the system's names; the
// system's packed structures of the same names are kept here under other ones.
#define DLGTEMPLATE SYSTEM_DLGTEMPLATE
#define DLGITEMTEMPLATE SYSTEM_DLGITEMTEMPLATE
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h> // HDROP, for the files dropped onto a window
#undef DLGTEMPLATE
#undef DLGITEMTEMPLATE

// The combo box's error result is a class constant of CComboBox (CComboBox::CB_ERR).
#undef CB_ERR
// The framework's own "WinHelp" commands are constants of the framework.
#undef HELP_CONTEXT
#undef HELP_FINDER
