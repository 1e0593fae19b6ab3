#pragma once
// The core's log lines travel without line ends. Where they are shown they take the line end of
// that place: "\r\n" in the dialog's log, "\n" where rumbex-cli writes them (its console and
// streams make of that what the system wants).

#include "platform/text/CString.h"

#include <vector>

// The lines, each followed by pszLineEnd.
inline CString JoinLines(const std::vector<CString>& lines, const char* pszLineEnd)
{
    CString joined;
    for (const CString& line : lines)
        joined += line + pszLineEnd;
    return joined;
}
