// Line reading copies whole runs out of its buffer; it must hand out the very lines a reader
// taking one byte at a time would, wherever a CR or an LF falls against the edges of the buffer
// loads, and lines longer than a whole load come out whole.

#include "platform/text/TextFile.h"
#include "tests/support/TextModeLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
TEST(ReadLine, SameLinesAsByteByByteReadingAcrossBufferLoads)
{
    // Lines of every length up to a few hundred, and now and then one longer than a buffer load,
    // ended by LF, CR LF, or lone CRs inside, over several buffer loads, so line ends and CR LF
    // pairs straddle the load edges many times.
    std::mt19937 random(5);
    std::string bytes;
    while (bytes.size() < 600 * 1024)
    {
        const size_t length = random() % 100 == 0 ? 70000 + random() % 70000 : random() % 300;
        for (size_t i = 0; i < length; ++i)
            bytes += random() % 40 == 0 ? '\r' : static_cast<char>('a' + random() % 26);
        bytes += random() % 2 ? "\r\n" : "\n";
    }
    bytes += "tail\r";

    char path[] = "/tmp/rumbex-readline-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path, std::ios::binary) << bytes;

    CTextFile file;
    ASSERT_TRUE(file.Open(path, CTextFile::modeRead));
    std::vector<std::string> lines;
    CString line;
    while (file.ReadLine(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, TextModeLines(bytes));
    std::remove(path);
}
} // namespace
