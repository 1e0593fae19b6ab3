#pragma once
// A disk that fills, for a test: a forked child in which no file may grow past a limit. POSIX
// only; Windows has no such limit.

#ifndef _WIN32
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a forked child in which no file grows past nLimit bytes: with SIGXFSZ ignored, a
// write past the limit fails (EFBIG) as a write to a full disk does, and the test's own process
// keeps its limits. body returns what it found wrong, an empty text when everything held; that
// comes back here, with a word added when the child did not end normally.
inline std::string InChildWithFileSizeLimit(rlim_t nLimit, const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe to the child";
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{nLimit, nLimit};
        const std::string failure =
            ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : "the limit could not be set";
        // A pipe knows no file-size limit.
        const bool bSent =
            ::write(fds[1], failure.data(), failure.size()) == static_cast<ssize_t>(failure.size());
        ::_exit(bSent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string failure = pid < 0 ? "no child" : "";
    char chunk[512];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
        failure.append(chunk, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 &&
        (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        failure += " (the child did not end normally)";
    return failure;
}
#endif
