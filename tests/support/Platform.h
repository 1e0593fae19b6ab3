#pragma once
// What a suite needs to run on both platforms: a skip, with its reason, for what Windows lacks,
// the bytes a text written by the program has on disk, and a scratch folder.

#include "platform/text/TextFile.h"

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#ifdef _WIN32
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

// Skips the rest of a test on Windows, saying why; on POSIX it does nothing.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << "Windows: " << why
#else
#define SKIP_ON_WINDOWS(why) static_cast<void>(0)
#endif

// text as the program writes it to a file: each "\n" as the platform's line end.
inline std::string OnDisk(const std::string& text)
{
    std::string bytes;
    for (char ch : text)
    {
        if (ch == '\n')
            bytes += CTextFile::kLineEnd;
        else
            bytes += ch;
    }
    return bytes;
}

// The bytes the program wrote, as text with "\n" line ends: on Windows every line end must be
// CR LF (a bare LF fails the test), and is read back as "\n".
inline std::string FromDisk(const std::string& bytes)
{
    if (CTextFile::kLineEnd == "\n")
        return bytes;
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            ADD_FAILURE() << "a line ends in LF alone at byte " << i;
        text += bytes[i];
    }
    return text;
}

// A new folder of a name of its own in the system's temporary folder (mkdtemp is POSIX only);
// empty when none could be made.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix)
{
    std::random_device random;
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        auto folder = std::filesystem::temp_directory_path() /
                      (prefix + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
    return {};
}
