/*
 * Gives a test its own empty folder as the current directory, so fixtures can use bare file names.
 * The current directory belongs to the whole process, so such tests cannot share one process in
 * parallel.
 */
#pragma once
// A scratch folder per test, and whole-file reads and writes for fixtures.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
        // Leaves the folder before deleting it, as Windows refuses to remove a current directory.
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    static void Save(const std::filesystem::path& name, const std::string& bytes)
    {
        // Binary mode keeps CR and LF as given.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Load(const std::filesystem::path& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};
