#pragma once
// The file chooser's list of kinds as the system's chooser takes it.

#include "platform/text/CString.h"

#include <string>

// "description|pattern;pattern|...|" becomes "description\0pattern;pattern\0...\0\0": each
// description and its patterns end in a zero, and one more zero ends the list. An empty
// description ends the list early.
std::wstring AfxFileFilter(const CString& filter);
