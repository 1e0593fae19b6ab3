// WinExec on Windows: the program is looked for as the header says and started with
// CreateProcessW; names are UTF-8 inside the program and UTF-16 at the system.

#include "platform/win32/WinExec.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

WinExecHook& Hook()
{
    static WinExecHook hook;
    return hook;
}

std::wstring Wide(const std::string& s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Utf8(const std::wstring& w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

bool IsProgramFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The program as written, then with ".exe" added when the name has no extension.
std::string FindIn(const std::string& strFolder, const std::string& strName)
{
    const std::filesystem::path path = std::filesystem::path(Wide(strFolder)) / Wide(strName);
    if (IsProgramFile(path))
        return Utf8(path.wstring());
    if (!path.has_extension() && IsProgramFile(path.wstring() + L".exe"))
        return Utf8(path.wstring() + L".exe");
    return {};
}

std::string OwnFolder()
{
    wchar_t szPath[MAX_PATH * 4] = {};
    const DWORD n = GetModuleFileNameW(nullptr, szPath, MAX_PATH * 4);
    if (n == 0 || n >= MAX_PATH * 4)
        return {};
    return Utf8(std::filesystem::path(szPath).parent_path().wstring());
}

bool IsAbsolute(const std::string& s)
{
    return std::filesystem::path(Wide(s)).is_absolute();
}

// The first word of a command line (double quotes group blanks) and where the rest begins.
std::string FirstWord(const std::string& s, size_t& nRest)
{
    std::string word;
    bool bQuoted = false;
    size_t i = s.find_first_not_of(" \t");
    for (; i != std::string::npos && i < s.size(); ++i)
    {
        if (s[i] == '"')
            bQuoted = !bQuoted;
        else if ((s[i] == ' ' || s[i] == '\t') && !bQuoted)
            break;
        else
            word += s[i];
    }
    nRest = i == std::string::npos ? s.size() : i;
    return word;
}

} // namespace

std::string FindProgram(const std::string& strName, const std::string& strOwnFolder,
                        const std::string& strPath)
{
    // The own folder, then the absolute folders of the list: a relative one would mean the
    // current folder, where anyone may have left a program.
    std::vector<std::string> folders = {strOwnFolder};
    for (size_t nStart = 0, nEnd = 0; nStart <= strPath.size(); nStart = nEnd + 1)
    {
        nEnd = std::min(strPath.find(';', nStart), strPath.size());
        folders.push_back(strPath.substr(nStart, nEnd - nStart));
    }
    for (const std::string& strFolder : folders)
        if (!strName.empty() && IsAbsolute(strFolder))
            if (std::string found = FindIn(strFolder, strName); !found.empty())
                return found;
    return {};
}

UINT WinExec(const char* pszCmdLine, UINT uCmdShow)
{
    if (Hook())
        return Hook()(pszCmdLine, uCmdShow);
    const std::string strLine = pszCmdLine ? pszCmdLine : "";
    size_t nRest = 0;
    const std::string strWord = FirstWord(strLine, nRest);
    if (strWord.empty())
        return WINEXEC_FILE_NOT_FOUND;

    std::string strProgram;
    if (strWord.find_first_of("/\\:") != std::string::npos)
    {
        const std::filesystem::path path(Wide(strWord));
        std::error_code ec;
        if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
            return WINEXEC_PATH_NOT_FOUND;
        if (IsProgramFile(path))
            strProgram = strWord;
    }
    else
    {
        const wchar_t* pszPath = _wgetenv(L"PATH");
        strProgram = FindProgram(strWord, OwnFolder(), pszPath ? Utf8(pszPath) : std::string());
    }
    if (strProgram.empty())
        return WINEXEC_FILE_NOT_FOUND;

    // The program's own path, quoted, then the rest of the line as it was written.
    std::wstring commandLine = L"\"" + Wide(strProgram) + L"\"" + Wide(strLine.substr(nRest));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(Wide(strProgram).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
    {
        const DWORD dwError = GetLastError();
        return dwError == ERROR_FILE_NOT_FOUND   ? WINEXEC_FILE_NOT_FOUND
               : dwError == ERROR_PATH_NOT_FOUND ? WINEXEC_PATH_NOT_FOUND
               : dwError == ERROR_BAD_EXE_FORMAT ? WINEXEC_BAD_FORMAT
                                                 : WINEXEC_OUT_OF_RESOURCES;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WINEXEC_STARTED;
}

void SetWinExecHook(WinExecHook hook)
{
    Hook() = std::move(hook);
}
