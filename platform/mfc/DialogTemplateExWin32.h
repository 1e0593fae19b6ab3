#pragma once
// A dialog template of the resource script as the system's dialog manager reads it: an extended
// template (DLGTEMPLATEEX) with one item per control, built in memory. Ids, styles, positions
// and sizes in dialog units are the template's; texts are UTF-16; the font is the system's
// dialog font, "MS Shell Dlg", at the template's point size, so that the dialog units hold.

#include "platform/mfc/DialogTemplate.h"

#include <cstdint>
#include <vector>

// The system's own class atoms of the predefined controls; the progress bar has a class name.
constexpr std::uint16_t kAtomButton = 0x0080;
constexpr std::uint16_t kAtomEdit = 0x0081;
constexpr std::uint16_t kAtomStatic = 0x0082;
constexpr std::uint16_t kAtomComboBox = 0x0085;
constexpr wchar_t kProgressClass[] = L"msctls_progress32";
constexpr wchar_t kDialogFont[] = L"MS Shell Dlg";

// The bytes of the template, DWORD-aligned from their start. The dialog is not visible until
// shown (a modal run shows it); the text of an SS_ICON static is left empty, its icon is set
// once the dialog is made.
std::vector<std::uint8_t> AfxBuildDialogTemplateEx(const DLGTEMPLATE& dlg);
