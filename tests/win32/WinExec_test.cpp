// WinExec with real programs in temporary folders: where it looks, in which order, and what it
// returns when nothing is found.

#include "platform/win32/WinExec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class WinExecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() /
                 ("winexec-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const char* psz : {"own", "path1", "path2", "cwd"})
            fs::create_directories(m_root / psz);
        m_oldCwd = fs::current_path();
        const char* pszPath = std::getenv("PATH");
        m_strOldPath = pszPath ? pszPath : "";
    }
    void TearDown() override
    {
        fs::current_path(m_oldCwd);
        setenv("PATH", m_strOldPath.c_str(), 1);
        fs::remove_all(m_root);
    }
    // A program that records its arguments in a file beside itself.
    fs::path MakeProgram(const char* pszFolder, const char* pszName)
    {
        fs::path p = m_root / pszFolder / pszName;
        // The record is written aside and renamed, so it appears whole or not at all.
        std::ofstream(p) << "#!/bin/sh\necho \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.ran\"\n";
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    std::string Dir(const char* psz) const { return (m_root / psz).string(); }

    fs::path m_root, m_oldCwd;
    std::string m_strOldPath;
};

TEST_F(WinExecTest, SearchesItsOwnFolderThenPathNeverTheCurrentFolder)
{
    const std::string strPath = Dir("path1") + ":" + Dir("path2");
    MakeProgram("cwd", "tool");
    fs::current_path(m_root / "cwd");
    // Only in the current folder, even with "." and an empty entry on the list: not found.
    EXPECT_EQ(FindProgram("tool", {Dir("own"), ".::cwd:" + strPath}), "");

    MakeProgram("path2", "tool");
    EXPECT_EQ(FindProgram("tool", {Dir("own"), strPath}), Dir("path2") + "/tool");
    MakeProgram("path1", "tool");
    EXPECT_EQ(FindProgram("tool", {Dir("own"), strPath}), Dir("path1") + "/tool");
    MakeProgram("own", "tool");
    EXPECT_EQ(FindProgram("tool", {Dir("own"), strPath}), Dir("own") + "/tool");
}

TEST_F(WinExecTest, ANameEndingInExeIsFoundWithoutIt)
{
    MakeProgram("path1", "conv");
    EXPECT_EQ(FindProgram("conv.exe", {Dir("own"), Dir("path1")}), Dir("path1") + "/conv");
    EXPECT_EQ(FindProgram("CONV.EXE", {Dir("own"), Dir("path1")}), "")
        << "file names keep their case";
    // As written comes first; a folder earlier in the order wins over the exact name later.
    MakeProgram("path1", "conv.exe");
    EXPECT_EQ(FindProgram("conv.exe", {Dir("own"), Dir("path1")}), Dir("path1") + "/conv.exe");
    MakeProgram("own", "conv");
    EXPECT_EQ(FindProgram("conv.exe", {Dir("own"), Dir("path1")}), Dir("own") + "/conv");
}

TEST_F(WinExecTest, FilesThatCannotRunAreSkipped)
{
    std::ofstream(m_root / "path1" / "tool") << "data\n"; // not executable
    fs::create_directories(m_root / "path1" / "dir");
    MakeProgram("path2", "tool");
    EXPECT_EQ(FindProgram("tool", {"", Dir("path1") + ":" + Dir("path2")}), Dir("path2") + "/tool");
    EXPECT_EQ(FindProgram("dir", {"", Dir("path1")}), "");
}

TEST_F(WinExecTest, StartsTheProgramWithItsArguments)
{
    const fs::path program = MakeProgram("path1", "conv");
    setenv("PATH", (Dir("path1") + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_GT(WinExec("conv.exe first \"two words\"", SW_HIDE), 31u);
    // The program runs on its own; wait for its record, as long as a loaded machine may take.
    const fs::path record = program.string() + ".ran";
    for (int i = 0; i < 3000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string strLine;
    std::getline(std::ifstream(record), strLine);
    EXPECT_EQ(strLine, "first two words");
}

TEST_F(WinExecTest, AMissingProgramReturnsAnErrorAndStartsNothing)
{
    MakeProgram("cwd", "conv");
    fs::current_path(m_root / "cwd");
    setenv("PATH", Dir("path1").c_str(), 1);
    EXPECT_EQ(WinExec("conv.exe", SW_HIDE), WINEXEC_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("", SW_HIDE), WINEXEC_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec((Dir("nowhere") + "/conv").c_str(), SW_HIDE), WINEXEC_PATH_NOT_FOUND);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(m_root / "cwd" / "conv.ran"));
}

TEST_F(WinExecTest, TheHookReplacesTheStart)
{
    std::string strSeen;
    SetWinExecHook(
        [&](const char* psz, UINT)
        {
            strSeen = psz;
            return 42u;
        });
    EXPECT_EQ(WinExec("anything", SW_HIDE), 42u);
    SetWinExecHook({});
    EXPECT_EQ(strSeen, "anything");
    EXPECT_EQ(WinExec("surely-not-a-program-here", SW_HIDE), WINEXEC_FILE_NOT_FOUND);
}

} // namespace
