#pragma once
// The converter's resource script: dialogs 102 and 100, string 101, icon 128 and the version
// block. The script registers itself with the framework when the program starts.

#include "platform/mfc/DialogTemplate.h"

extern const DLGTEMPLATE g_mainDialogTemplate;  // 102
extern const DLGTEMPLATE g_aboutDialogTemplate; // 100
extern const AFX_RESOURCES g_resourceScript;

struct VERSIONSTRING
{
    const char* key;
    const char* value;
};

struct VERSIONINFO
{
    unsigned short fileVersion[4];
    unsigned short productVersion[4];
    const char* fileOS; // the platform the program was built for
    const char* fileType;
    unsigned short language; // of the string table and its translation entry
    unsigned short codePage;
    const VERSIONSTRING* strings;
    int stringCount;
};

extern const VERSIONINFO g_versionInfo;
