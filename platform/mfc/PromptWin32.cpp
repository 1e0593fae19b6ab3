// The Windows side of the prompts: the system's message boxes and file choosers, and the
// viewer the system opens a document with.
#include "platform/mfc/Backend.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/FileFilterWin32.h"
#include "platform/text/SystemWin32.h"

#include <algorithm>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace
{
// The user's Documents folder; empty when the system names none.
std::wstring DocumentsFolder()
{
    PWSTR pszPath = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &pszPath)))
        folder = pszPath;
    ::CoTaskMemFree(pszPath);
    return folder;
}

// The folder of a chosen path, without its last separator.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t nSlash = path.find_last_of(L"\\/");
    return nSlash == std::wstring::npos ? std::wstring() : path.substr(0, nSlash);
}

class CWindowSystemPrompts : public CPromptHook
{
public:
    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        // The buttons in Mexican Spanish where the system has that language's texts; a
        // system without them refuses, and its own language answers.
        const std::wstring text = ToWide(request.text);
        const std::wstring caption = ToWide(request.caption);
        const int nAnswer =
            ::MessageBoxExW(request.hOwner, text.c_str(), caption.c_str(), request.nType,
                            MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN));
        return nAnswer
                   ? nAnswer
                   : ::MessageBoxW(request.hOwner, text.c_str(), caption.c_str(), request.nType);
    }

    int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) override
    {
        DWORD nFilterIndex = 1;
        return FileDialogOfTypes(request, rPathName, nFilterIndex);
    }

    int FileDialogOfTypes(const AfxFileDialogRequest& request, CString& rPathName,
                          DWORD& rnFilterIndex) override
    {
        const std::wstring filter = AfxFileFilter(request.filter);
        const std::wstring defExt = ToWide(request.defExt);
        std::wstring fileName = ToWide(request.fileName);
        fileName.resize(std::max<size_t>(fileName.size() + 1, 4 * MAX_PATH), L'\0');

        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = request.hOwner;
        ofn.lpstrFilter = request.filter.IsEmpty() ? nullptr : filter.c_str();
        ofn.nFilterIndex = rnFilterIndex;
        ofn.lpstrFile = fileName.data();
        ofn.nMaxFile = static_cast<DWORD>(fileName.size());
        ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
        ofn.Flags = request.dwFlags | OFN_EXPLORER;
        // Without a folder given, the chooser starts in the current folder, which for a program
        // started from its menu entry is the install folder. The first one starts in Documents,
        // where Windows users keep their files (Windows itself then opens the folder last used
        // in an earlier run, when it keeps one); the next ones in the folder last chosen.
        if (m_lastFolder.empty())
            m_lastFolder = DocumentsFolder();
        ofn.lpstrInitialDir = m_lastFolder.empty() ? nullptr : m_lastFolder.c_str();
        const BOOL bChosen = request.bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
        if (!bChosen)
            return IDCANCEL;
        if (const std::wstring folder = FolderOf(fileName.c_str()); !folder.empty())
            m_lastFolder = folder;
        rPathName = FromWide(fileName.c_str());
        rnFilterIndex = ofn.nFilterIndex;
        return IDOK;
    }

    BOOL ShowDocument(const CString& strPath) override
    {
        const auto nResult = reinterpret_cast<INT_PTR>(::ShellExecuteW(
            nullptr, L"open", ToWide(strPath).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return nResult > 32;
    }

private:
    std::wstring m_lastFolder; // where the next chooser opens
};
} // namespace

CPromptHook* AfxGetWindowSystemPrompts()
{
    static CWindowSystemPrompts prompts;
    return &prompts;
}
