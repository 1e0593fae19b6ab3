/*
 * Exercises CTextFile on real files: reading lines, writing bytes, replacing a file on commit, and
 * reporting errors. Files are set up and read back with Save and Load, so what CTextFile did is
 * judged from the disk and not by CTextFile itself. A replacing file goes through OpenReplacing,
 * Write and then either Commit, which puts the new content in place, or Close, which drops it.
 * Writes are buffered, so the tests on /dev/full expect failure at the flush or commit and not at
 * the first write.
 */
#include "platform/text/TextFile.h"

#include "Scratch.h"

#include <unistd.h>
#include <vector>

namespace
{
class TextFileTest : public ScratchTest
{
protected:
    // Saves the bytes, then collects lines until ReadLine returns false; each keeps its newline,
    // so a last line without one can be told apart. The checks are EXPECT and not ASSERT because a
    // fatal assertion needs a function that returns void.
    std::vector<std::string> ReadAll(const std::string& bytes)
    {
        Save("in.dat", bytes);
        CTextFile file;
        EXPECT_TRUE(file.Open("in.dat", CTextFile::modeRead));
        std::vector<std::string> lines;
        CString line;
        while (file.ReadLine(line))
            lines.push_back(line.str());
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

TEST_F(TextFileTest, ReadsLinesAsWindowsTextModeDoes)
{
    const std::string a249(249, 'a'), a248(248, 'a'), a600(600, 'a');
    // Only the CR directly before an LF is dropped: "a\rb\r\r\n" loses one CR of three and comes
    // back as "a\rb\r\n". Long lines must come back whole, whatever their length, and an empty
    // file gives no line at all, not an empty one.
    const ReadCase cases[] = {
        {"CR LF is one newline", "uno\r\ndos\r\n", {"uno\n", "dos\n"}},
        {"LF alone ends a line too", "uno\ndos\n", {"uno\n", "dos\n"}},
        {"a lone CR is a character", "a\rb\r\r\n", {"a\rb\r\n"}},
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
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
}

TEST_F(TextFileTest, CrLfSplitAcrossTheReadBufferIsStillOneNewline)
{
    // The read buffer holds 64 KiB: put the CR as its last byte and the LF as the next one.
    std::string first(64 * 1024 - 1, 'x');
    // Breaks the run into lines of 200 characters and a newline. The last newline falls at 200 +
    // 325 * 201 = 65525, so nine characters remain before the CR at offset 65535, and the line
    // under test is the last but one.
    for (size_t i = 200; i < first.size(); i += 201)
        first[i] = '\n';
    std::vector<std::string> lines = ReadAll(first + "\r\nfin\n");
    // Must be fatal: with fewer than two lines the index size() - 2 below would wrap around.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].back(), '\n');
    EXPECT_EQ(lines[lines.size() - 2].find('\r'), std::string::npos);
    EXPECT_EQ(lines.back(), "fin\n");
}

TEST_F(TextFileTest, PathsAreWindows1252AndOpenTheUtf8Name)
{
    Save("Ca\xC3\xB1\xC3\xB3n.dat", "dato\n"); // the UTF-8 name on disk
    CTextFile file;
    // \xF1 and \xF3 are ñ and ó in Windows-1252, one byte each, where the name saved above has two
    // bytes for each. Opening succeeds only if the path is converted first.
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
    // On Linux a folder can be opened for reading and fails only when read, so Open has to refuse
    // it itself.
    EXPECT_FALSE(file.Open("carpeta", CTextFile::modeRead));
    EXPECT_FALSE(file.Open("carpeta", CTextFile::modeWrite));
    EXPECT_FALSE(file.Open("falta/salida.dat", CTextFile::modeWrite));
}

TEST_F(TextFileTest, WritesBytesAsGivenAndEmptiesAnExistingFile)
{
    Save("out.dat", "contenido anterior, más largo\n");
    CTextFile file;
    ASSERT_TRUE(file.Open("out.dat", CTextFile::modeWrite));
    EXPECT_TRUE(file.Write("uno\n"));
    EXPECT_TRUE(file.Write(CString(std::string(100000, 'z'))));
    EXPECT_TRUE(file.Close());
    // The newline goes out as a single LF: reading drops a CR, but writing adds none.
    EXPECT_EQ(Load("out.dat"), "uno\n" + std::string(100000, 'z'));
}

TEST_F(TextFileTest, AReplacingFileTakesThePlaceOfItsFileOnlyOnCommit)
{
    struct Case
    {
        const char* name;
        const char* path;
        bool bCommit;
        // For nuevo.dat this stays the old content, because the commit goes to another file.
        std::string expected; // in destino.dat afterwards
    } cases[] = {
        {"committed over an existing file", "destino.dat", true, "nuevo\n"},
        {"abandoned over an existing file", "destino.dat", false, "anterior\n"},
        {"committed through a link", "enlace.dat", true, "nuevo\n"},
        {"abandoned through a link", "enlace.dat", false, "anterior\n"},
        {"committed as a new file", "nuevo.dat", true, "anterior\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Save("destino.dat", "anterior\n");
        // Set on each round to a mode that a new file would not usually have, so the check below
        // shows that the replacement took over the permissions of the old file.
        std::filesystem::permissions("destino.dat", std::filesystem::perms(0640));
        // create_symlink throws if the name exists, so the link of the previous round goes first;
        // remove deletes the link and not its target, and accepts a missing file.
        std::filesystem::remove("enlace.dat");
        std::filesystem::create_symlink("destino.dat", "enlace.dat");
        std::filesystem::remove("nuevo.dat");
        CTextFile file;
        ASSERT_TRUE(file.OpenReplacing(c.path));
        EXPECT_TRUE(file.Write("nuevo\n"));
        // Pushes the bytes out of the buffer, so that the next check would catch them if they were
        // going straight into destino.dat.
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(Load("destino.dat"), "anterior\n"); // nothing shows before the commit
        EXPECT_TRUE(c.bCommit ? file.Commit() : file.Close());
        EXPECT_EQ(Load("destino.dat"), c.expected);
        // The commit has to replace the file the link points to; renaming over the link itself
        // would leave a plain file in its place and the target unchanged.
        EXPECT_TRUE(std::filesystem::is_symlink("enlace.dat"));
        EXPECT_EQ(std::filesystem::status("destino.dat").permissions(),
                  std::filesystem::perms(0640));
        // Nothing else is left in the folder.
        size_t nFiles = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
            ++nFiles;
        const bool bNew = c.path == std::string("nuevo.dat");
        // destino.dat and its link make two, nuevo.dat a third; a working file left over after
        // Commit or Close would raise the count.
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
    // Devices are written directly: /dev/full takes the bytes into the buffer and fails on
    // the flush, and a failed file never commits.
    ASSERT_TRUE(file.OpenReplacing("/dev/full"));
    EXPECT_TRUE(file.Write("x\n"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(Load("destino.dat"), "anterior\n");
}

TEST_F(TextFileTest, AFileThatMayNotBeWrittenIsNotReplaced)
{
    Save("destino.dat", "anterior\n");
    // Replacing a file by rename asks for write permission on the folder, not on the file, so
    // OpenReplacing must look at the file's own permission or it would replace a read-only one.
    std::filesystem::permissions("destino.dat", std::filesystem::perms::owner_read);
    if (access("destino.dat", W_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user (root)";
    CTextFile file;
    EXPECT_FALSE(file.OpenReplacing("destino.dat"));
    EXPECT_EQ(Load("destino.dat"), "anterior\n");
}

TEST_F(TextFileTest, SameFileMeansSameDeviceAndInode)
{
    Save("in.dat", "x\n");
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("in.dat", "enlace.dat");
    std::filesystem::create_symlink(m_dir / "in.dat", "simbolico.dat");
    Save("otro.dat", "x\n");
    CTextFile file;
    ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
    // Different spellings, a hard link and a symbolic link all lead to the inode that is open.
    // otro.dat has the same content but its own inode, and a path that does not exist counts as
    // another file, not as an error.
    for (const char* same : {"in.dat", "./in.dat", "sub/../in.dat", "enlace.dat", "simbolico.dat"})
        EXPECT_TRUE(file.IsSameFile(same)) << same;
    for (const char* other : {"otro.dat", "no-existe.dat", "sub"})
        EXPECT_FALSE(file.IsSameFile(other)) << other;
}

TEST_F(TextFileTest, AWriteErrorShowsOnceAndStays)
{
    CTextFile file;
    ASSERT_TRUE(file.Open("/dev/full", CTextFile::modeWrite));
    EXPECT_TRUE(file.Write("buffered\n")); // still in the buffer
    EXPECT_FALSE(file.Flush());
    // The failure sticks: once a flush has failed, further writes are refused even though the
    // buffer could take them.
    EXPECT_FALSE(file.Write("more\n"));
    EXPECT_TRUE(file.Close()); // the lost bytes were already reported
}
} // namespace
