#include "platform/win32/WinExec.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// unistd.h declares it only under _GNU_SOURCE.
extern char** environ; // NOLINT(readability-redundant-declaration)

namespace
{

WinExecHook& Hook()
{
    static WinExecHook hook;
    return hook;
}

bool IsProgramFile(const std::string& strPath)
{
    struct stat st = {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(strPath.c_str(), X_OK) == 0;
}

bool EndsWithExe(const std::string& s)
{
    if (s.size() <= 4)
        return false;
    std::string ext = s.substr(s.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return ext == ".exe";
}

// The program as written, then without ".exe".
std::string FindIn(const std::string& strFolder, const std::string& strName)
{
    const std::string strPath = strFolder + "/" + strName;
    if (IsProgramFile(strPath))
        return strPath; // NOLINT(performance-no-automatic-move): one short path per lookup
    if (EndsWithExe(strPath) && IsProgramFile(strPath.substr(0, strPath.size() - 4)))
        return strPath.substr(0, strPath.size() - 4);
    return {};
}

std::string OwnFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// Words separated by blanks; double quotes group blanks into a word and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& s)
{
    std::vector<std::string> words;
    std::string word;
    bool bInWord = false, bQuoted = false;
    for (char c : s)
    {
        if (c == '"')
        {
            bQuoted = !bQuoted;
            bInWord = true;
        }
        else if ((c == ' ' || c == '\t') && !bQuoted)
        {
            if (bInWord)
                words.push_back(word);
            word.clear();
            bInWord = false;
        }
        else
        {
            word += c;
            bInWord = true;
        }
    }
    if (bInWord)
        words.push_back(word);
    return words;
}

} // namespace

std::string FindProgram(const std::string& strName, const std::string& strOwnFolder,
                        const std::string& strPath)
{
    if (strName.empty())
        return {};
    if (!strOwnFolder.empty())
        if (std::string found = FindIn(strOwnFolder, strName); !found.empty())
            return found;
    size_t nStart = 0;
    while (nStart <= strPath.size())
    {
        size_t nEnd = strPath.find(':', nStart);
        if (nEnd == std::string::npos)
            nEnd = strPath.size();
        const std::string strFolder = strPath.substr(nStart, nEnd - nStart);
        // An empty or relative entry would mean the current folder, where anyone may have left
        // a program of the same name.
        if (!strFolder.empty() && strFolder[0] == '/')
            if (std::string found = FindIn(strFolder, strName); !found.empty())
                return found;
        nStart = nEnd + 1;
    }
    return {};
}

UINT WinExec(const char* pszCmdLine, UINT uCmdShow)
{
    if (Hook())
        return Hook()(pszCmdLine, uCmdShow);
    if (!pszCmdLine)
        return WINEXEC_FILE_NOT_FOUND;
    std::vector<std::string> words = SplitCommandLine(pszCmdLine);
    if (words.empty())
        return WINEXEC_FILE_NOT_FOUND;

    std::string strProgram;
    if (words[0].find('/') != std::string::npos)
    {
        // A path is taken as written, with the same ".exe" rule.
        const std::filesystem::path path(words[0]);
        std::error_code ec;
        if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
            return WINEXEC_PATH_NOT_FOUND;
        strProgram = IsProgramFile(words[0]) ? words[0] : std::string();
        if (strProgram.empty() && EndsWithExe(words[0]) &&
            IsProgramFile(words[0].substr(0, words[0].size() - 4)))
            strProgram = words[0].substr(0, words[0].size() - 4);
        if (strProgram.empty())
        {
            if (std::filesystem::exists(path, ec))
                return WINEXEC_BAD_FORMAT;
            return WINEXEC_FILE_NOT_FOUND;
        }
    }
    else
    {
        const char* pszPath = std::getenv("PATH");
        strProgram = FindProgram(words[0], OwnFolder(), pszPath ? pszPath : "");
        if (strProgram.empty())
            return WINEXEC_FILE_NOT_FOUND;
    }

    std::vector<char*> argv;
    words[0] = strProgram;
    for (std::string& w : words)
        argv.push_back(w.data()); // NOLINT(performance-inefficient-vector-operation): few words
    argv.push_back(nullptr);

    // A session of its own, so the program outlives the caller and its terminal.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int nError = posix_spawn(&pid, strProgram.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    switch (nError)
    {
    case 0:
        return WINEXEC_STARTED;
    case ENOENT:
        return WINEXEC_FILE_NOT_FOUND;
    case ENOEXEC:
    case EACCES:
        return WINEXEC_BAD_FORMAT;
    default:
        return WINEXEC_OUT_OF_RESOURCES;
    }
}

void SetWinExecHook(WinExecHook hook)
{
    Hook() = std::move(hook);
}
