#pragma once
// Starts the built rumbex-cli as a script would and waits for it: posix_spawn here, CreateProcess
// on Windows. A suite that uses it defines RUMBEX_CLI, the program's path, and depends on the
// rumbex-cli target.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#ifdef _WIN32
#include "platform/text/SystemWin32.h"

#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <gtest/gtest.h>

// What one of the child's standard streams is: a file opened by name in the working folder, a
// descriptor of ours, or closed (fd kCliClosed).
constexpr int kCliClosed = -2;
struct CCliStream
{
    std::string path;
    int flags = O_RDONLY;
    int fd = -1;
};

struct CCliOutcome
{
    bool bExited = false; // false: killed by a signal or cut off as hung
    int status = -1;      // the exit status, or minus the signal
    std::string err;      // standard error, as written
};

// Runs rumbex-cli with args in folder. Standard error is captured through the file "errores"
// there, or closed when bErrorClosed. A run that takes more than a minute is a hang: it is
// killed and the test fails.
#ifdef _WIN32
namespace cli_detail
{
// The handle a child stream gets: a file opened by name in folder ("/dev/null" is NUL), a
// descriptor of ours, or none for a closed stream. Inheritable; the caller closes it.
inline HANDLE StreamHandle(const std::filesystem::path& folder, const CCliStream& stream)
{
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    if (stream.fd == kCliClosed)
        return nullptr;
    HANDLE hStream = INVALID_HANDLE_VALUE;
    if (stream.fd >= 0)
    {
        DuplicateHandle(GetCurrentProcess(), HANDLE(_get_osfhandle(stream.fd)), GetCurrentProcess(),
                        &hStream, 0, TRUE, DUPLICATE_SAME_ACCESS);
        return hStream;
    }
    const std::wstring name =
        stream.path == "/dev/null" ? L"NUL" : (folder / Utf8ToWide(stream.path)).wstring();
    const bool bWrite = (stream.flags & (O_WRONLY | O_RDWR)) != 0;
    const DWORD nCreate = (stream.flags & O_CREAT)
                              ? ((stream.flags & O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS)
                              : OPEN_EXISTING;
    return CreateFileW(name.c_str(), bWrite ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, nCreate,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
} // namespace cli_detail

inline CCliOutcome RunCli(const std::filesystem::path& folder, const std::vector<std::string>& args,
                          const CCliStream& in, const CCliStream& out, bool bErrorClosed = false)
{
    using namespace cli_detail;
    std::wstring commandLine = QuotedCommandLineArgument(Utf8ToWide(RUMBEX_CLI));
    for (const std::string& arg : args)
        commandLine += L" " + QuotedCommandLineArgument(Utf8ToWide(arg));
    CCliStream err{"errores", O_WRONLY | O_CREAT | O_TRUNC};
    if (bErrorClosed)
        err.fd = kCliClosed;
    HANDLE streams[3] = {StreamHandle(folder, in), StreamHandle(folder, out),
                         StreamHandle(folder, err)};
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = streams[0];
    startup.hStdOutput = streams[1];
    startup.hStdError = streams[2];
    PROCESS_INFORMATION process{};
    CCliOutcome outcome;
    // Wine, with a dozen suites starting programs at once, now and then refuses a start that
    // goes through a moment later; a start refused three times is a failure, with its reason.
    BOOL bStarted = FALSE;
    DWORD nStartError = 0;
    for (int nTry = 0; nTry < 3 && !bStarted; ++nTry)
    {
        if (nTry > 0)
            Sleep(200);
        bStarted = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  folder.wstring().c_str(), &startup, &process);
        nStartError = bStarted ? 0 : GetLastError();
        if (!bStarted)
            std::fprintf(stderr, "RunCli: CreateProcessW refused (system error %lu), try %d\n",
                         static_cast<unsigned long>(nStartError), nTry + 1);
    }
    for (HANDLE hStream : streams)
        if (hStream != nullptr && hStream != INVALID_HANDLE_VALUE)
            CloseHandle(hStream);
    EXPECT_TRUE(bStarted) << "CreateProcessW failed with system error " << nStartError << " in "
                          << folder.string();
    if (!bStarted)
        return outcome;
    CloseHandle(process.hThread);
    if (WaitForSingleObject(process.hProcess, 60 * 1000) != WAIT_OBJECT_0)
    {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        ADD_FAILURE() << "rumbex-cli hung and was killed";
        return outcome;
    }
    DWORD nStatus = 0;
    GetExitCodeProcess(process.hProcess, &nStatus);
    CloseHandle(process.hProcess);
    outcome.bExited = true;
    outcome.status = static_cast<int>(nStatus);
    std::ifstream errors(folder / "errores", std::ios::binary);
    outcome.err.assign(std::istreambuf_iterator<char>(errors), {});
    return outcome;
}
#else
inline CCliOutcome RunCli(const std::filesystem::path& folder, const std::vector<std::string>& args,
                          const CCliStream& in, const CCliStream& out, bool bErrorClosed = false)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    for (auto [stream, target] : {std::pair{&in, 0}, std::pair{&out, 1}})
    {
        if (stream->fd == kCliClosed)
            posix_spawn_file_actions_addclose(&actions, target);
        else if (stream->fd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stream->fd, target);
        else
            posix_spawn_file_actions_addopen(&actions, target, stream->path.c_str(), stream->flags,
                                             0666);
    }
    if (bErrorClosed)
        posix_spawn_file_actions_addclose(&actions, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "errores", O_WRONLY | O_CREAT | O_TRUNC,
                                         0666);
    std::vector<char*> argv{const_cast<char*>(RUMBEX_CLI)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    CCliOutcome outcome;
    int rc = posix_spawn(&pid, RUMBEX_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0);
    if (rc != 0)
        return outcome;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "rumbex-cli hung and was killed";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.bExited = WIFEXITED(status);
    outcome.status = outcome.bExited ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::ifstream err(folder / "errores", std::ios::binary);
    outcome.err.assign(std::istreambuf_iterator<char>(err), {});
    return outcome;
}
#endif
