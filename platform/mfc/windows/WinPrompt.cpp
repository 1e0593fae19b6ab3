// The Windows side of the prompts: the system's message boxes and file choosers, and the
// viewer the system opens a document with.
#include "platform/mfc/Backend.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/windows/FileFilter.h"
#include "platform/mfc/windows/WinText.h"

#include <algorithm>
#include <shellapi.h>

namespace
{
class CWindowSystemPrompts : public CPromptHook
{
public:
    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        // The buttons in Mexican Spanish where the system has that language's texts; a
        // system without them refuses, and its own language answers.
        const std::wstring text = AfxToWide(request.text);
        const std::wstring caption = AfxToWide(request.caption);
        const int nAnswer =
            ::MessageBoxExW(request.hOwner, text.c_str(), caption.c_str(), request.nType,
                            MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN));
        return nAnswer
                   ? nAnswer
                   : ::MessageBoxW(request.hOwner, text.c_str(), caption.c_str(), request.nType);
    }

    int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) override
    {
        const std::wstring filter = AfxFileFilter(request.filter);
        const std::wstring defExt = AfxToWide(request.defExt);
        std::wstring fileName = AfxToWide(request.fileName);
        fileName.resize(std::max<size_t>(fileName.size() + 1, 4 * MAX_PATH), L'\0');

        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = request.hOwner;
        ofn.lpstrFilter = request.filter.IsEmpty() ? nullptr : filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = fileName.data();
        ofn.nMaxFile = static_cast<DWORD>(fileName.size());
        ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
        ofn.Flags = request.dwFlags | OFN_EXPLORER;
        const BOOL bChosen = request.bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
        if (!bChosen)
            return IDCANCEL;
        rPathName = AfxFromWide(fileName.c_str());
        return IDOK;
    }

    BOOL ShowDocument(const CString& strPath) override
    {
        const auto nResult = reinterpret_cast<INT_PTR>(::ShellExecuteW(
            nullptr, L"open", AfxToWide(strPath).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return nResult > 32;
    }
};
} // namespace

CPromptHook* AfxGetWindowSystemPrompts()
{
    static CWindowSystemPrompts prompts;
    return &prompts;
}
