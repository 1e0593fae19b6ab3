#pragma once
// A scratch folder per test, and whole-file reads and writes for fixtures.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#ifndef _WIN32
#include <grp.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/Platform.h"

#include <gtest/gtest.h>

class ScratchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("rumbex-");
        ASSERT_FALSE(m_dir.empty());
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    static void Save(const std::filesystem::path& name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Load(const std::filesystem::path& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

#ifndef _WIN32
    // Runs body in a child process whose files may grow to nBytes and no further (a write past
    // that fails, SIGXFSZ being ignored, as on a full disk), and, when bUnprivileged and this
    // process is root, as the user and group nobody (65534), for whom permissions bind. True
    // when body returned true; the folder it worked in is the test's to look at afterwards.
    static bool InChild(const std::function<bool()>& body, rlim_t nBytes = RLIM_INFINITY,
                        bool bUnprivileged = false)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{nBytes, nBytes};
            bool bReady = nBytes == RLIM_INFINITY || setrlimit(RLIMIT_FSIZE, &limit) == 0;
            if (bUnprivileged && geteuid() == 0)
                bReady = bReady && setgroups(0, nullptr) == 0 && setgid(65534) == 0 &&
                         setuid(65534) == 0;
            _exit(bReady && body() ? 0 : 1);
        }
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
#endif

    // The names in the folder that a run leaves behind unfinished.
    static std::vector<std::string> TemporaryFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            if (entry.path().filename().string().rfind(".rumbex-", 0) == 0)
                names.push_back(entry.path().string());
        return names;
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};
