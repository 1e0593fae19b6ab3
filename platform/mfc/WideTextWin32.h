#pragma once
// The Windows back end's border of the program's text: Windows-1252 bytes on our side, UTF-16
// at the system's wide calls.

#include "platform/text/CString.h"
#include "platform/text/CodePage.h"
#include "platform/text/SystemWin32.h"

#include <string>
#include <string_view>

inline std::wstring AfxToWide(const char* psz)
{
    return Utf8ToWide(Cp1252ToUtf8(psz ? psz : ""));
}

inline CString AfxFromWide(std::wstring_view text)
{
    return CString(Utf8ToCp1252(WideToUtf8(text)));
}
