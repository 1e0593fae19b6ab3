#pragma once
// What a suite needs to run on both platforms: a skip, with its reason, for what Windows lacks,
// and the bytes a text written by the program has on disk.

#include "platform/text/TextFile.h"

#include <string>

#include <gtest/gtest.h>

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
