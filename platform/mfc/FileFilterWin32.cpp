#include "platform/mfc/FileFilterWin32.h"

#include "platform/text/SystemWin32.h"

#include <vector>

std::wstring AfxFileFilter(const CString& filter)
{
    const std::wstring text = ToWide(filter);
    std::vector<std::wstring> parts;
    for (size_t nStart = 0, nEnd; (nEnd = text.find(L'|', nStart)) != std::wstring::npos;
         nStart = nEnd + 1)
        parts.push_back(text.substr(nStart, nEnd - nStart));
    std::wstring result;
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
    {
        result += parts[i];
        result += L'\0';
        result += parts[i + 1];
        result += L'\0';
    }
    result += L'\0';
    return result;
}
