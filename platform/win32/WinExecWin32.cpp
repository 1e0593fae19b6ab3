#include "platform/win32/WinExec.h"
#include "platform/win32/WinExecSystem.h"

#include "platform/text/SystemWin32.h"

namespace
{
bool IsFile(const std::string& strPath)
{
    const DWORD dwAttributes = GetFileAttributesW(ToWide(strPath).c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& strPath)
{
    const DWORD dwAttributes = GetFileAttributesW(ToWide(strPath).c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The name part of a path: what follows its last separator.
std::string::size_type NameStart(const std::string& strPath)
{
    const auto nSeparator = strPath.find_last_of("\\/:");
    return nSeparator == std::string::npos ? 0 : nSeparator + 1;
}

} // namespace

char PathListSeparator()
{
    return ';';
}

bool HasFolderPart(const std::string& strWord)
{
    return strWord.find_first_of("\\/:") != std::string::npos;
}

// "C:\..." or "\\server\share\...".
bool IsAbsoluteFolder(const std::string& strFolder)
{
    if (strFolder.size() >= 3 && strFolder[1] == ':' &&
        (strFolder[2] == '\\' || strFolder[2] == '/'))
        return true;
    return strFolder.size() >= 2 && (strFolder[0] == '\\' || strFolder[0] == '/') &&
           strFolder[1] == strFolder[0];
}

std::string JoinPath(const std::string& strFolder, const std::string& strName)
{
    if (!strFolder.empty() && (strFolder.back() == '\\' || strFolder.back() == '/'))
        return strFolder + strName;
    return strFolder + "\\" + strName;
}

// The program as written; a name without an extension is also found with ".exe", as the
// system finds it.
std::string ProgramFileFor(const std::string& strPath)
{
    if (IsFile(strPath))
        return strPath;
    if (strPath.find('.', NameStart(strPath)) == std::string::npos && IsFile(strPath + ".exe"))
        return strPath + ".exe";
    return {};
}

std::string OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD nLength =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (nLength == 0)
            return {};
        if (nLength < path.size())
        {
            path.resize(nLength);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string strPath = FromWide(path).str();
    const auto nStart = NameStart(strPath);
    return nStart == 0 ? std::string() : strPath.substr(0, nStart - 1);
}

bool FolderOfPathMissing(const std::string& strPath)
{
    const auto nStart = NameStart(strPath);
    if (nStart == 0)
        return false;
    const std::string strFolder = strPath.substr(0, nStart);
    return !IsFolder(strFolder);
}

bool PathExists(const std::string& strPath)
{
    return GetFileAttributesW(ToWide(strPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

UINT StartProgram(const std::string& strProgram, const std::vector<std::string>& words)
{
    const std::wstring program = ToWide(strProgram);
    std::wstring commandLine = QuotedCommandLineArgument(program);
    for (size_t i = 1; i < words.size(); ++i)
        commandLine += L" " + QuotedCommandLineArgument(ToWide(words[i]));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Not waited for, and on its own: it keeps running when the caller ends.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS, nullptr, nullptr, &startup, &process))
    {
        switch (GetLastError())
        {
        case ERROR_FILE_NOT_FOUND:
            return WINEXEC_FILE_NOT_FOUND;
        case ERROR_PATH_NOT_FOUND:
            return WINEXEC_PATH_NOT_FOUND;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_ACCESS_DENIED:
            return WINEXEC_BAD_FORMAT;
        default:
            return WINEXEC_OUT_OF_RESOURCES;
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return WINEXEC_STARTED;
}
