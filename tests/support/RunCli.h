#pragma once
// Starts the built rumbex-cli as a script would and waits for it. A suite that uses it defines
// RUMBEX_CLI, the program's path, and depends on the rumbex-cli target.

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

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
