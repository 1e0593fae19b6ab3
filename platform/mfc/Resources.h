#pragma once
// Strings and icons of the program's resource script.

#include "platform/mfc/DialogTemplate.h"
#include "platform/text/CString.h"

// FALSE, and an empty text, when the string table has no entry nID.
BOOL AfxLoadString(unsigned nID, CString& rString);

// Icons live until the program ends, as resource icons do; null when the script has no nID.
HICON AfxLoadIcon(unsigned nID);
