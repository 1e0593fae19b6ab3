#include "platform/win32/WinExec.h"
#include "platform/win32/WinExecSystem.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

// unistd.h declares it only under _GNU_SOURCE.
extern char** environ; // NOLINT(readability-redundant-declaration)

namespace
{
bool IsProgramFile(const std::string& strPath)
{
    struct stat st = {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(strPath.c_str(), X_OK) == 0;
}
} // namespace

char PathListSeparator()
{
    return ':';
}

bool HasFolderPart(const std::string& strWord)
{
    return strWord.find('/') != std::string::npos;
}

bool IsAbsoluteFolder(const std::string& strFolder)
{
    return !strFolder.empty() && strFolder[0] == '/';
}

std::string JoinPath(const std::string& strFolder, const std::string& strName)
{
    return strFolder + "/" + strName;
}

// The program as written, then without ".exe".
std::string ProgramFileFor(const std::string& strPath)
{
    if (IsProgramFile(strPath))
        return strPath;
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

bool FolderOfPathMissing(const std::string& strPath)
{
    const std::filesystem::path path(strPath);
    std::error_code ec;
    return path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec);
}

bool PathExists(const std::string& strPath)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(strPath), ec);
}

UINT StartProgram(const std::string& strProgram, const std::vector<std::string>& words)
{
    std::vector<std::string> args = words;
    args[0] = strProgram;
    std::vector<char*> argv;
    for (std::string& w : args)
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
