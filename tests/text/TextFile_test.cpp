#include "platform/text/TextFile.h"

#include "tests/support/Scratch.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
class TextFileTest : public ScratchTest
{
protected:
    // Reads every line of bytes through file and line, which stay as the reading left them;
    // each line read has the next line number.
    std::vector<std::string> ReadAll(const std::string& bytes, CTextFile& file, CString& line)
    {
        Save("in.dat", bytes);
        EXPECT_TRUE(file.Open("in.dat", CTextFile::modeRead));
        std::vector<std::string> lines;
        while (file.ReadLine(line))
        {
            lines.push_back(line.str());
            EXPECT_EQ(file.GetLineNumber(), lines.size());
        }
        return lines;
    }
    std::vector<std::string> ReadAll(const std::string& bytes)
    {
        CTextFile file;
        CString line;
        std::vector<std::string> lines = ReadAll(bytes, file, line);
        EXPECT_FALSE(file.IsLineTooLong());
        EXPECT_TRUE(file.Close());
        return lines;
    }
};

struct ReadCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Line ends of every kind, and the lines they make.
std::vector<ReadCase> LineEndCases()
{
    const std::string a249(249, 'a'), a248(248, 'a'), a600(600, 'a');
    return {
        {"CR LF is one newline", "uno\r\ndos\r\n", {"uno\n", "dos\n"}},
        {"LF alone ends a line too", "uno\ndos\n", {"uno\n", "dos\n"}},
        {"a lone CR ends a line too", "uno\rdos\r", {"uno\n", "dos\n"}},
        {"LF, CR LF and CR mixed", "a\nb\r\nc\rd", {"a\n", "b\n", "c\n", "d"}},
        {"CR before CR LF is two line ends", "a\r\r\nb", {"a\n", "\n", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a\n", "\n", "b"}},
        {"empty lines ended by CR", "\r\r", {"\n", "\n"}},
        {"Ctrl-Z is a character, not the end", "a\x1A\nb\n", {"a\x1A\n", "b\n"}},
        {"last line without newline", "uno\ndos", {"uno\n", "dos"}},
        {"empty lines", "\n\r\n", {"\n", "\n"}},
        {"empty file", "", {}},
        {"260 characters are one line",
         std::string(260, 'x') + "\n",
         {std::string(260, 'x') + "\n"}},
        {"249 characters are one line", a249 + "\n", {a249 + "\n"}},
        {"CR LF after 248 characters", a248 + "\r\n", {a248 + "\n"}},
        {"long lines one after another",
         a600 + "\r\n" + a600 + "\r\n" + a600,
         {a600 + "\n", a600 + "\n", a600}},
    };
}

TEST_F(TextFileTest, ReadsLinesAsWindowsTextModeDoes)
{
    for (const ReadCase& c : LineEndCases())
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
}

// Line ends at the edge of the read buffer, and the last lines they make.
std::vector<ReadCase> BufferEdgeCases()
{
    // The read buffer holds 64 KiB: the CR is its last byte, and what follows it is the first
    // byte of the next load, or nothing at all.
    std::string first(64 * 1024 - 1, 'x');
    for (size_t i = 200; i < first.size(); i += 201)
        first[i] = '\n';
    const std::string last = first.substr(first.rfind('\n') + 1) + "\n";
    return {
        {"CR LF split across two loads", first + "\r\nfin\n", {last, "fin\n"}},
        {"a lone CR before the next load", first + "\rfin\n", {last, "fin\n"}},
        {"CR CR LF split after the first CR", first + "\r\r\nfin", {last, "\n", "fin"}},
        {"a CR that ends the file", first + "\r", {last}},
    };
}

TEST_F(TextFileTest, ALineEndAtTheEdgeOfTheReadBufferIsOneLineEnd)
{
    for (const ReadCase& c : BufferEdgeCases())
    {
        const std::vector<std::string> lines = ReadAll(c.bytes);
        ASSERT_GE(lines.size(), c.lines.size()) << c.name;
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.lines.size(), lines.end()), c.lines)
            << c.name;
    }
}

// Lines taken a run at a time are the lines AppendLine takes one by one: read with as many plain
// lines at once as AppendPlainLines gives, and AppendLine for each line it leaves, every case
// above (and headings and runs of plain lines between the other line ends) comes out as ReadAll
// reads it, whatever the limits; each run keeps to its limits and takes no heading.
TEST_F(TextFileTest, PlainLinesTakenAtOnceAreTheLinesReadOneByOne)
{
    std::vector<ReadCase> cases = LineEndCases();
    for (ReadCase& c : BufferEdgeCases())
        cases.push_back(std::move(c));
    cases.push_back({"headings among plain lines", "h uno\na\nb\nh dos\r\nc\r\nd\rhh\n\nh", {}});
    std::string plain;
    for (int i = 0; i < 5000; ++i)
        plain += std::to_string(i) + (i % 97 == 0 ? "\r\n" : i % 89 == 0 ? "\r" : "\n");
    cases.push_back({"plain lines over several loads, some ended otherwise", plain, {}});
    const struct
    {
        unsigned nMaxLines;
        size_t nMaxBytes;
    } limits[] = {{1, 1 << 20}, {2, 1}, {3, 10}, {4096, 256 * 1024}};
    for (const ReadCase& c : cases)
    {
        const std::vector<std::string> lines = ReadAll(c.bytes);
        std::string expected;
        for (const std::string& line : lines)
            expected += line;
        for (const auto& limit : limits)
        {
            Save("in.dat", c.bytes);
            CTextFile file;
            ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
            std::string text;
            for (;;)
            {
                const size_t nBefore = text.size();
                const unsigned long long nLine = file.GetLineNumber();
                const unsigned nTaken =
                    file.AppendPlainLines(text, limit.nMaxLines, nBefore + limit.nMaxBytes, 'h');
                ASSERT_LE(nTaken, limit.nMaxLines) << c.name;
                ASSERT_EQ(file.GetLineNumber(), nLine + nTaken) << c.name;
                size_t nStart = nBefore;
                for (unsigned i = 0; i < nTaken; ++i)
                {
                    ASSERT_LT(nStart - nBefore, limit.nMaxBytes) << c.name;
                    ASSERT_NE(text[nStart], 'h') << c.name;
                    nStart = text.find('\n', nStart) + 1;
                }
                ASSERT_EQ(nStart, text.size()) << c.name;
                if (nTaken == 0 && !file.AppendLine(text))
                    break;
            }
            EXPECT_EQ(text, expected) << c.name << ", " << limit.nMaxLines << " lines at most";
            EXPECT_EQ(file.GetLineNumber(), lines.size()) << c.name;
            EXPECT_TRUE(file.Close());
        }
    }
}

// A line longer than the limit is never held whole: reading stops there, says so and names
// the line, and reads nothing more.
TEST_F(TextFileTest, ALineOverTheLimitStopsTheReading)
{
    const size_t nMax = CTextFile::kMaxLineLength;
    const std::string full(nMax, '7');
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines; // read before the reading stops, or all of them
        bool bTooLong;
    } cases[] = {
        {"a line at the limit, then another",
         "a\n" + full + "\r\nb\n",
         {"a\n", full + "\n", "b\n"},
         false},
        {"a line at the limit ends the file", full, {full}, false},
        {"one character over, ended by LF", "a\nb\n" + full + "7\nc\n", {"a\n", "b\n"}, true},
        {"one character over, ended by CR", full + "7\rc\r", {}, true},
        {"one character over without a line end", "a\r" + full + "7", {"a\n"}, true},
        {"many buffer loads over, no line end", std::string(3 * nMax, '\0'), {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTextFile file;
        CString line;
        const std::vector<std::string> lines = ReadAll(c.bytes, file, line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(file.IsLineTooLong(), c.bTooLong);
        EXPECT_FALSE(file.HasReadFailed());
        EXPECT_EQ(file.GetLineNumber(), lines.size() + (c.bTooLong ? 1 : 0));
        EXPECT_LE(line.str().capacity(), 2 * nMax + 2); // never grown past the limit
        EXPECT_FALSE(file.ReadLine(line));              // and no line after it
    }
}

TEST_F(TextFileTest, PathsAreWindows1252AndOpenTheUtf8Name)
{
    Save(u8"Ca\u00F1\u00F3n.dat", "dato\n"); // as the file system spells it (UTF-8, UTF-16)
    CTextFile file;
    ASSERT_TRUE(file.Open(CString("Ca\xF1\xF3n.dat"), CTextFile::modeRead));
    CString line;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "dato\n");
}

TEST_F(TextFileTest, OpeningFailsForMissingFilesAndFolders)
{
    CTextFile file;
    EXPECT_FALSE(file.Open("no-existe.dat", CTextFile::modeRead));
    std::filesystem::create_directory("carpeta");
    EXPECT_FALSE(file.Open("carpeta", CTextFile::modeRead));
    EXPECT_FALSE(file.Open("carpeta", CTextFile::modeWrite));
    EXPECT_FALSE(file.Open("falta/salida.dat", CTextFile::modeWrite));
}

TEST_F(TextFileTest, WritesLineEndsOfThePlatformAndEmptiesAnExistingFile)
{
    Save("out.dat", "contenido anterior, más largo\n");
    CTextFile file;
    ASSERT_TRUE(file.Open("out.dat", CTextFile::modeWrite));
    EXPECT_TRUE(file.Write("uno\n"));
    EXPECT_TRUE(file.Write(CString(std::string(100000, 'z'))));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Load("out.dat"), OnDisk("uno\n") + std::string(100000, 'z'));
}

// Lines put straight into the buffer and lines written through Write, mixed as a file run
// mixes them near the buffer's end, reach the file whole and in order across every flush; the
// buffer offers no room it lacks, nor any to a file that is not open for writing.
TEST_F(TextFileTest, LinesPutInTheBufferAndWrittenKeepTheirOrder)
{
    CTextFile file;
    ASSERT_TRUE(file.Open("out.dat", CTextFile::modeWrite));
    std::string expected;
    int nInPlace = 0, nWritten = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const std::string text = "l\xednea " + std::to_string(i) + std::string(i % 37, 'x');
        // Asks for more room than the line takes, as the longest line of its kind would.
        if (char* first = file.BeginWrite(text.size() + CTextFile::kLineEnd.size() + i % 300))
        {
            char* end = std::copy(text.begin(), text.end(), first);
            file.EndWrite(std::copy(CTextFile::kLineEnd.begin(), CTextFile::kLineEnd.end(), end));
            ++nInPlace;
        }
        else
        {
            ASSERT_TRUE(file.Write(text + "\n"));
            ++nWritten;
        }
        expected += text + "\n";
    }
    EXPECT_EQ(file.BeginWrite(std::size_t(1) << 20), nullptr);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.BeginWrite(1), nullptr);
    EXPECT_EQ(Load("out.dat"), OnDisk(expected));
    EXPECT_GT(nWritten, 0);
    EXPECT_GT(nInPlace, nWritten);

    CTextFile input;
    ASSERT_TRUE(input.Open("out.dat", CTextFile::modeRead));
    EXPECT_EQ(input.BeginWrite(1), nullptr);
}

TEST_F(TextFileTest, AReplacingFileTakesThePlaceOfItsFileOnlyOnCommit)
{
    struct Case
    {
        const char* name;
        const char* path;
        bool bCommit;
        std::string expected; // in destino.dat afterwards
    } cases[] = {
        {"committed over an existing file", "destino.dat", true, "nuevo\n"},
        {"abandoned over an existing file", "destino.dat", false, "anterior\n"},
        {"committed through a link", "enlace.dat", true, "nuevo\n"},
        {"abandoned through a link", "enlace.dat", false, "anterior\n"},
        {"committed as a new file", "nuevo.dat", true, "anterior\n"},
    };
    SKIP_ON_WINDOWS("symbolic links and POSIX permissions; WindowsFileCases covers replacing");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Save("destino.dat", "anterior\n");
        std::filesystem::permissions("destino.dat", std::filesystem::perms(0640));
        std::filesystem::remove("enlace.dat");
        std::filesystem::create_symlink("destino.dat", "enlace.dat");
        std::filesystem::remove("nuevo.dat");
        CTextFile file;
        ASSERT_TRUE(file.OpenReplacing(c.path));
        EXPECT_TRUE(file.Write("nuevo\n"));
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(Load("destino.dat"), "anterior\n"); // nothing shows before the commit
        EXPECT_TRUE(c.bCommit ? file.Commit() : file.Close());
        EXPECT_EQ(Load("destino.dat"), c.expected);
        EXPECT_TRUE(std::filesystem::is_symlink("enlace.dat"));
        EXPECT_EQ(std::filesystem::status("destino.dat").permissions(),
                  std::filesystem::perms(0640));
        // Nothing else is left in the folder.
        size_t nFiles = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
            ++nFiles;
        const bool bNew = c.path == std::string("nuevo.dat");
        EXPECT_EQ(nFiles, bNew ? 3u : 2u);
        if (bNew)
        {
            EXPECT_EQ(Load("nuevo.dat"), "nuevo\n");
            // A new file gets the permissions any new file gets here.
            const mode_t mask = umask(0);
            umask(mask);
            EXPECT_EQ(static_cast<mode_t>(std::filesystem::status("nuevo.dat").permissions()),
                      0666 & ~mask);
        }
    }
}

TEST_F(TextFileTest, AReplacingFileThatCannotBeWrittenIsNoCommit)
{
    Save("destino.dat", "anterior\n");
    CTextFile file;
    EXPECT_FALSE(file.OpenReplacing("falta/salida.dat"));
    EXPECT_FALSE(file.OpenReplacing("."));
    SKIP_ON_WINDOWS("no file-size limit to stand in for a full disk");
#ifndef _WIN32
    // The temporary file takes the bytes into the buffer and fails on the flush, on a disk
    // with no room left, and a failed file never commits.
    const std::string failure = InChildWithFileSizeLimit(
        0,
        []() -> std::string
        {
            CTextFile full;
            if (!full.OpenReplacing("destino.dat") || !full.Write("x\n"))
                return "the buffered write failed";
            return full.Commit() ? "a file that could not be written was committed" : "";
        });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Load("destino.dat"), "anterior\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
#endif
}

TEST_F(TextFileTest, AFileThatMayNotBeWrittenIsNotReplaced)
{
    SKIP_ON_WINDOWS("POSIX permissions; WindowsFileCases refuses a read-only file");
#ifndef _WIN32
    // The folder may be written by anyone, so only the check of the file itself refuses it; run
    // as nobody, for whom the permissions bind even when the suite runs as root.
    Save("destino.dat", "anterior\n");
    std::filesystem::permissions("destino.dat", std::filesystem::perms(0444));
    std::filesystem::permissions(m_dir, std::filesystem::perms(0777));
    EXPECT_TRUE(InChild(
        []
        {
            CTextFile file;
            return !file.OpenReplacing("destino.dat") && file.GetOpenError() == EACCES;
        },
        RLIM_INFINITY, true));
    EXPECT_EQ(Load("destino.dat"), "anterior\n");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
#endif
}

// What the new file is once it has taken the old one's place: its permissions without the bits
// that would hand the new owner's rights to whoever runs it, and, as root, the old owner.
TEST_F(TextFileTest, AReplacedFileKeepsWhatItWas)
{
    SKIP_ON_WINDOWS("POSIX modes and owners; WindowsReplacementKeepsAttributes covers Windows");
#ifndef _WIN32
    struct Case
    {
        mode_t nBefore;
        mode_t nAfter;
    } cases[] = {
        {0640, 0640}, {0604, 0604}, {04751, 0751}, {02755, 0755}, {01666, 0666}, {07777, 0777},
    };
    // Root gives the new file the old one's owner; anyone else owns what it writes.
    const bool bRoot = geteuid() == 0;
    const uid_t nOwner = bRoot ? 65534 : geteuid();
    const gid_t nGroup = bRoot ? 65534 : getegid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBefore);
        Save("destino.dat", "anterior\n");
        ASSERT_EQ(chown("destino.dat", nOwner, nGroup), 0);
        ASSERT_EQ(chmod("destino.dat", c.nBefore), 0);
        CTextFile file;
        ASSERT_TRUE(file.OpenReplacing("destino.dat"));
        EXPECT_TRUE(file.Write("nuevo\n"));
        EXPECT_TRUE(file.Commit());
        EXPECT_EQ(Load("destino.dat"), "nuevo\n");
        struct stat st;
        ASSERT_EQ(stat("destino.dat", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.nAfter);
        EXPECT_EQ(st.st_uid, nOwner);
        EXPECT_EQ(st.st_gid, nGroup);
    }
#endif
}

// A link to a file that is not there yet stays a link: the file it names is made, and only by
// a commit.
TEST_F(TextFileTest, ALinkToNoFileYetStaysALink)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege");
    std::filesystem::create_directory("sub");
    struct Case
    {
        const char* link;
        const char* target; // as the link holds it
        const char* made;   // the file the commit makes
    } cases[] = {
        {"enlace.dat", "nuevo.dat", "nuevo.dat"},
        {"sub/enlace.dat", "nuevo.dat", "sub/nuevo.dat"},
        {"sub/arriba.dat", "../arriba-nuevo.dat", "arriba-nuevo.dat"},
        {"cadena.dat", "sub/enlace2.dat", "sub/fin.dat"}, // a link to a link to no file
    };
    std::filesystem::create_symlink("fin.dat", "sub/enlace2.dat");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        std::filesystem::create_symlink(c.target, c.link);
        for (bool bCommit : {false, true})
        {
            CTextFile file;
            ASSERT_TRUE(file.OpenReplacing(c.link));
            EXPECT_TRUE(file.Write("nuevo\n"));
            EXPECT_TRUE(file.Flush());
            EXPECT_FALSE(std::filesystem::exists(c.made)); // nothing shows before the commit
            EXPECT_TRUE(bCommit ? file.Commit() : file.Close());
            EXPECT_TRUE(std::filesystem::is_symlink(c.link));
            EXPECT_EQ(std::filesystem::exists(c.made), bCommit);
        }
        EXPECT_EQ(Load(c.made), "nuevo\n");
    }
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// A temporary file whose write failed never takes its file's place, whether the failure came
// at a write part way or at the commit's own last flush.
TEST_F(TextFileTest, ATemporaryFileThatFailedAWriteIsNoCommit)
{
    SKIP_ON_WINDOWS("no file size limit (RLIMIT_FSIZE) to stop a write part way");
#ifndef _WIN32
    for (size_t nBytes : {size_t(500), size_t(200000)}) // within the buffer, far beyond it
    {
        SCOPED_TRACE(nBytes);
        Save("destino.dat", "anterior\n");
        EXPECT_TRUE(InChild(
            [nBytes]
            {
                CTextFile file;
                return file.OpenReplacing("destino.dat") &&
                       file.Write(std::string(nBytes, 'x').c_str(), nBytes) == (nBytes < 1000) &&
                       !file.Commit() && file.GetCommitError() == EFBIG;
            },
            100));
        EXPECT_EQ(Load("destino.dat"), "anterior\n");
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    }
#endif
}

TEST_F(TextFileTest, SameFileMeansSameDeviceAndInode)
{
    SKIP_ON_WINDOWS("symbolic links need a privilege; WindowsFileCases covers hard links");
    Save("in.dat", "x\n");
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("in.dat", "enlace.dat");
    std::filesystem::create_symlink(m_dir / "in.dat", "simbolico.dat");
    Save("otro.dat", "x\n");
    CTextFile file;
    ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
    for (const char* same : {"in.dat", "./in.dat", "sub/../in.dat", "enlace.dat", "simbolico.dat"})
        EXPECT_TRUE(file.IsSameFile(same)) << same;
    for (const char* other : {"otro.dat", "no-existe.dat", "sub"})
        EXPECT_FALSE(file.IsSameFile(other)) << other;
}

TEST_F(TextFileTest, AWriteErrorShowsOnceAndStays)
{
    SKIP_ON_WINDOWS("no file-size limit to stand in for a full disk");
#ifndef _WIN32
    const std::string failure = InChildWithFileSizeLimit(
        0,
        []() -> std::string
        {
            CTextFile file;
            if (!file.Open("lleno.dat", CTextFile::modeWrite))
                return "the file did not open";
            if (!file.Write("buffered\n"))
                return "a write into the buffer failed";
            if (file.Flush())
                return "the flush onto a full disk succeeded";
            if (file.Write("more\n"))
                return "a write after the error succeeded";
            // The lost bytes were already reported.
            return file.Close() ? "" : "the close reported the error again";
        });
    EXPECT_EQ(failure, "");
#endif
}

#ifdef _WIN32
// What Windows' file system does its own way: CR LF written, drive letters and '\' in names, a
// name beyond the ANSI code page's reach, the read-only attribute, and one file by two names.
TEST_F(TextFileTest, WindowsFileCases)
{
    std::filesystem::create_directory("sub");
    Save("solo-lectura.dat", "anterior\n");
    ASSERT_TRUE(::SetFileAttributesW(L"solo-lectura.dat", FILE_ATTRIBUTE_READONLY));
    const std::string drive = m_dir.root_name().string(); // "C:"
    struct Case
    {
        const char* what;
        CString path;               // as the program names it, in Windows-1252
        std::filesystem::path disk; // the file that shows the result
        int nErrno;                 // 0: written and committed
    } cases[] = {
        {"CR LF line ends", "crlf.dat", "crlf.dat", 0},
        {"a drive-letter path", (m_dir / "unidad.dat").string().c_str(), "unidad.dat", 0},
        {"a drive and no folder", (drive + "relativo.dat").c_str(), "relativo.dat", 0},
        {"backslashes and slashes", "sub\\..\\sub/barra.dat", "sub/barra.dat", 0},
        {"a name with \xF1", "a\xF1o.dat", u8"a\u00F1o.dat", 0},
        {"the read-only attribute", "solo-lectura.dat", "solo-lectura.dat", EACCES},
        {"a missing folder", "falta\\x.dat", "falta", ENOENT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTextFile file;
        errno = 0;
        if (c.nErrno != 0)
        {
            EXPECT_FALSE(file.OpenReplacing(c.path));
            EXPECT_EQ(errno, c.nErrno);
            EXPECT_FALSE(file.Open(c.path, CTextFile::modeWrite));
            EXPECT_EQ(errno, c.nErrno);
            continue;
        }
        ASSERT_TRUE(file.OpenReplacing(c.path));
        EXPECT_TRUE(file.Write("uno\ndos\n"));
        EXPECT_TRUE(file.Commit());
        EXPECT_EQ(Load(c.disk), "uno\r\ndos\r\n");
        ASSERT_TRUE(file.Open(c.path, CTextFile::modeRead));
        CString line;
        EXPECT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, "uno\n");
    }
    EXPECT_EQ(Load("solo-lectura.dat"), "anterior\n");
    ::SetFileAttributesW(L"solo-lectura.dat", FILE_ATTRIBUTE_NORMAL);
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind(".rumbex-", 0), std::string::npos)
            << entry.path();

    // One file by two names: the volume serial number and file index tell.
    Save("in.dat", "x\n");
    Save("otro.dat", "x\n");
    std::filesystem::create_hard_link("in.dat", "enlace.dat");
    CTextFile file;
    ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
    const std::string absolute = (m_dir / "in.dat").string();
    for (const char* same : {"in.dat", "IN.DAT", "sub\\..\\in.dat", absolute.c_str(), "enlace.dat"})
        EXPECT_TRUE(file.IsSameFile(same)) << same;
    for (const char* other : {"otro.dat", "no-existe.dat", "sub"})
        EXPECT_FALSE(file.IsSameFile(other)) << other;
    errno = 0;
    EXPECT_FALSE(file.Open("no-existe.dat", CTextFile::modeRead));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(file.Open("sub", CTextFile::modeRead));
    EXPECT_EQ(errno, EISDIR);
}

// A replaced file stays what it was: hidden and system stay set, as a user or an administrator
// set them.
TEST_F(TextFileTest, WindowsReplacementKeepsAttributes)
{
    const DWORD nKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    Save("oculto.dat", "anterior\n");
    ASSERT_TRUE(::SetFileAttributesW(L"oculto.dat", nKept));
    CTextFile file;
    ASSERT_TRUE(file.OpenReplacing("oculto.dat"));
    EXPECT_TRUE(file.Write("nuevo\n"));
    EXPECT_TRUE(file.Commit()) << file.GetCommitError();
    EXPECT_EQ(::GetFileAttributesW(L"oculto.dat") & nKept, nKept);
    ::SetFileAttributesW(L"oculto.dat", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Load("oculto.dat"), "nuevo\r\n");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}
#endif
} // namespace
