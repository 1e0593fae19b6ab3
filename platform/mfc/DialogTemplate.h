#pragma once
// Dialog templates as tables: the dialog's caption, size, font and styles, and one row per
// control in tab order. Positions and sizes are in dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down.

#include "platform/win32/WinUser.h"

enum class DlgClass
{
    Button, // push button, check box or group box, by its BS_ type
    Edit,
    Static, // text or, with SS_ICON, an icon named by its resource id
    ComboBox,
    Progress, // a progress bar, its range 0 to 100 until set
};

struct DLGITEMTEMPLATE
{
    int id; // -1 for a control without an id of its own
    DlgClass kind;
    const char* text; // for an SS_ICON static, the icon's resource id in decimal
    int x, y, cx, cy;
    DWORD style;   // WS_CHILD is implied
    DWORD exStyle; // WS_EX_
};

struct DLGTEMPLATE
{
    unsigned id;
    const char* caption;
    int cx, cy;
    DWORD style;
    DWORD exStyle;
    int pointSize;
    const char* faceName; // the designer's font; a face that is not here is drawn by a stand-in
    const DLGITEMTEMPLATE* items;
    int itemCount;
    // Initialisation data: strings added, in order, to the combo box comboId.
    int comboId;
    const char* const* comboItems;
    int comboItemCount;
};

// The resource script of the program: what LoadIcon, AfxLoadString and CDialog look up.
struct ICONRESOURCE
{
    unsigned id;
    const char* const* images; // Qt resource paths of its images, smallest first
    int imageCount;
};

struct STRINGRESOURCE
{
    unsigned id;
    const char* text;
};

struct AFX_RESOURCES
{
    const DLGTEMPLATE* const* dialogs;
    int dialogCount;
    const STRINGRESOURCE* strings;
    int stringCount;
    const ICONRESOURCE* icons;
    int iconCount;
};

// The program registers its script once, during static initialisation; a test may swap it.
// Returns the script it replaces.
const AFX_RESOURCES* AfxSetResources(const AFX_RESOURCES* pResources);
const DLGTEMPLATE* AfxFindDialogTemplate(unsigned nID);
// The script registered now; null when none.
const AFX_RESOURCES* AfxGetResources();
