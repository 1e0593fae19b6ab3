#pragma once
// The converter's resource script: dialogs 102 and 100, string 101 and icon 128. The script
// registers itself with the framework when the program starts. The version block is a resource
// of the Windows program file only (cmake/RumbexResources.rc.in).

#include "platform/mfc/DialogTemplate.h"

extern const DLGTEMPLATE g_mainDialogTemplate;  // 102
extern const DLGTEMPLATE g_aboutDialogTemplate; // 100
extern const AFX_RESOURCES g_resourceScript;
