#pragma once
// CTextFile: a data file read and written the way the program's text-mode files behave.
//
// Reading: LF, CR LF and a lone CR (the line end of old Mac files) each end a line, and a line
// is handed out whole up to kMaxLineLength characters; a longer one stops the reading. Writing:
// each "\n" goes out as the platform's line end (kLineEnd: LF here, CR LF on Windows, as the
// platform's text mode writes it, and in the web page); every other byte as given. Paths are
// CStrings in Windows-1252 and become the file system's names when the file is opened (UTF-8 here,
// UTF-16 on Windows). The system calls live in TextFilePosix.cpp and TextFileWin32.cpp; the build
// takes the platform's one. A failed open leaves errno saying why, on Windows too.
//
// Both directions go through one buffer of the object's own; a line read grows only the string
// it is read into, and never past kMaxLineLength, so memory stays bounded whatever the file.
// A write error is sticky: the data still buffered is dropped and every later write fails, so a
// failure shows once at the write that met it, not again when the file is closed.

#include "platform/text/CString.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CTextFile
{
public:
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    // The web page writes the files a Windows user gets from rumbex-cli.exe.
    static constexpr std::string_view kLineEnd = "\r\n";
#else
    static constexpr std::string_view kLineEnd = "\n";
#endif

    enum Mode
    {
        modeRead,
        modeWrite
    };

    // Why an open failed when the system has no error number for it; errno's numbers are all
    // positive, so GetOpenError tells these apart from them.
    static constexpr int kErrorDevice = -1;       // a device other than a terminal, a socket
    static constexpr int kErrorReservedName = -2; // a name Windows keeps for a device
    // Standard input or output that was closed when the program started (WasClosedAtStart).
    static constexpr int kErrorClosedStream = -3;

    CTextFile() = default;
    ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // modeRead opens an existing file that is not a folder; modeWrite creates the file or
    // empties an existing one. Only a regular file, a pipe (a FIFO) or a terminal (a console)
    // opens: a device that would swallow or invent data (/dev/null, /dev/zero, NUL, COM1), a
    // socket and a name Windows keeps for a device are refused. False when the file cannot be
    // opened.
    bool Open(const CString& path, Mode mode);
    // Why path cannot name a data file here, told from the name alone before anything is
    // opened: kErrorReservedName on Windows for a name it keeps for a device (CON, PRN, AUX,
    // NUL, COM1 to COM9, LPT1 to LPT9) in any case, with any extension, with trailing dots or
    // blanks, as the last part of a path too; 0 for any other name, and always on POSIX.
    static int CheckName(const CString& path);
    // Opens path for writing so that it changes only when Commit succeeds: a regular file, new or
    // existing, is written as a temporary file in its folder, with the existing file's
    // permissions (without set-user-id, set-group-id and sticky) and, where the process may set
    // them, its owner and group; Commit renames it over the file, and Close without Commit
    // removes it. A link is followed to the file it names, or is to name once it exists. Anything
    // else (a FIFO, a device) is written directly, as Open does. What would stop the commit is
    // found here, before a byte is written: a name the system refuses, a folder that is missing
    // or may not be written, a file that may not be written or (on Windows) is held open by
    // another program. False when the file cannot be opened.
    bool OpenReplacing(const CString& path);
    // Standard input (modeRead) or standard output (modeWrite); Close leaves the stream open.
    // False, with kErrorClosedStream, for a stream that was closed when the program started:
    // the null device that stands in for it would swallow the data or give none. Written to a
    // console on Windows, the data goes through the wide console call, so that its Windows-1252
    // characters show as themselves whatever the console's code page.
    bool OpenStandard(Mode mode);
    bool IsOpen() const
    {
        return m_nFd >= 0;
    }
    // Why the last Open, OpenReplacing or OpenStandard failed: the system's error number
    // (errno), EISDIR for a folder opened for reading, or one of the kError numbers above; 0
    // once one succeeds. On Windows a file held open by another program without sharing is
    // EBUSY, and a name with a character the system refuses EINVAL.
    int GetOpenError() const
    {
        return m_nOpenError;
    }
    // Why the last Commit failed, as an errno value; 0 when it succeeded.
    int GetCommitError() const
    {
        return m_nCommitError;
    }

    // The longest line ReadLine hands out, its newline not counted: no line of a data file
    // comes near it, and a file without line ends (a device, a binary file) stops there.
    static constexpr size_t kMaxLineLength = 1024 * 1024;

    // Reads the next line into line, its line end kept as one "\n" (LF, CR LF or CR alike).
    // False when the file is at its end and nothing was read, when reading fails, or when the
    // line is longer than kMaxLineLength: then line is empty, IsLineTooLong says so and every
    // later ReadLine gives false too.
    bool ReadLine(CString& line);
    // ReadLine's line appended to text, which keeps what it held before; when it gives false,
    // text is as it was.
    bool AppendLine(std::string& text);
    // Lines that lie whole in what is read ahead appended to text at once, each as AppendLine
    // would append it (a CR LF line end as an LF): at most nMaxLines, each only while text is
    // shorter than nMaxBytes. Stops before a line that starts with cStop, that a CR alone ends or
    // holds, or that crosses the end of the read-ahead: AppendLine takes such a line. The number
    // of lines appended; GetLineNumber counts them.
    unsigned AppendPlainLines(std::string& text, unsigned nMaxLines, size_t nMaxBytes, char cStop);
    // Whether reading stopped at a line longer than kMaxLineLength.
    bool IsLineTooLong() const
    {
        return m_bLineTooLong;
    }
    // The number of the line ReadLine read last, or stopped at for its length; 1 for the first
    // line of the file, 0 before any.
    unsigned long long GetLineNumber() const
    {
        return m_nLine;
    }

    // True when every byte was taken; false after any write error.
    bool Write(const char* pch, size_t nCount);
    bool Write(const CString& text)
    {
        return Write(text.GetString(), text.str().size());
    }
    // Every byte as given, newlines too: for formats whose line end is their own, the same on
    // every platform (CSV's CR LF).
    bool WriteExact(std::string_view bytes)
    {
        return WriteBytes(bytes.data(), bytes.size());
    }
    // Room for a text of at most nMost bytes at the end of the write buffer, for a writer that
    // puts its bytes there itself (its newlines already kLineEnd's bytes) and then hands the end
    // of what it wrote to EndWrite. Null when the buffer lacks that room, or the file cannot be
    // written: then the text goes through Write, which flushes or fails as it must.
    char* BeginWrite(size_t nMost)
    {
        if (m_nFd < 0 || m_mode != modeWrite || m_bError || nMost > kBufferSize - m_nLength)
            return nullptr;
        return m_pBuffer.get() + m_nLength;
    }
    void EndWrite(const char* end)
    {
        m_nLength = static_cast<size_t>(end - m_pBuffer.get());
    }
    // Hands the buffered bytes to the system; false on a write error.
    bool Flush();
    // Flushes and closes; false when either fails. Closing a closed file succeeds. A temporary
    // file of OpenReplacing is removed unflushed, and the file it was to replace stays as it was.
    bool Close();
    // Flushes, has the system put the data on the disk, closes, then puts the temporary file of
    // OpenReplacing in place of its file; false when any step fails or a write failed before,
    // and then the temporary file is removed. For a file written directly it is Close.
    bool Commit();

    // From now on an interrupted program removes the temporary files of OpenReplacing before
    // it ends as the interruption would end it: SIGINT, SIGTERM and SIGHUP here (a signal the
    // program was started ignoring stays ignored), Ctrl+C, Ctrl+Break and the console's closing
    // on Windows. Call it once, early in main.
    static void RemoveTemporaryFilesWhenInterrupted();

    // Whether path names this open file on disk: the same device and inode (on Windows the
    // volume serial number and file index), so links and other spellings of the name count. A
    // standard stream counts when it is a regular file. What the system will not tell of a
    // file on disk (Wine gives no volume for a stream it was handed) matches anything: a file
    // that cannot be told apart from the other counts as the same one.
    bool IsSameFile(const CString& path) const;
    // Whether the two open files are one file on disk (standard streams as above).
    bool IsSameFile(const CTextFile& other) const;
    // Whether a read failed (rather than met the end of the file); ReadLine gives false for both.
    bool HasReadFailed() const
    {
        return m_mode == modeRead && m_bError;
    }
    // Whether a regular file being read is no longer the one that was opened: its size or its
    // time of last change differ from what they were then, or its end came before the size it
    // had then. Another program wrote it, emptied it or cut it while it was read.
    bool HasChangedSinceOpen() const;

    // Bytes of the file that reading has taken so far, and the file's size in bytes when it is
    // a regular file (0 otherwise, as for a pipe): together they tell how far a read has come.
    unsigned long long GetPosition() const
    {
        return m_mode == modeRead ? m_nFilled - (m_nLength - m_nPos) : 0;
    }
    unsigned long long GetLength() const;

private:
    // Which file an open descriptor or a name is. A part the system would not tell is kUnknown.
    struct CIdentity
    {
        static constexpr unsigned long long kUnknown = ~0ULL;
        bool bFile = false; // false for what is no file on disk (a pipe, a terminal)
        unsigned long long nDevice = kUnknown;
        unsigned long long nInode = kUnknown;
        // Both files, and every part that both know agrees.
        bool Matches(const CIdentity& other) const;
    };

    bool OpenDescriptor(int fd, Mode mode);
    // Keeps the reason of a failed open, an errno value or a kError number; returns false.
    bool OpenFailed(int nError);
    // Starts reading or writing fd from its beginning, as the file identity names.
    void Attach(int fd, bool bOwned, Mode mode, const CIdentity& identity);
    bool Fill();
    int GetByte();
    int PeekByte();
    bool WriteBytes(const char* pch, size_t nCount);
    bool WriteAll(const char* pch, size_t nCount);
    // Keeps the name of the temporary file where an interruption finds it, or forgets it.
    void KeepTemporary(const std::string& name);
    void ForgetTemporary();

    // The platform's own calls. Read gives the bytes read, 0 at the end, -1 on an error.
    static long ReadDescriptor(int fd, char* pch, size_t nCount);
    static long WriteDescriptor(int fd, const char* pch, size_t nCount);
    static bool CloseDescriptor(int fd);
    // Has the system write what it holds of fd to the disk.
    static bool SyncDescriptor(int fd);
    // Has the system start writing nCount bytes of fd from nOffset to the disk, and returns at
    // once; where the system has no such call, it does nothing.
    static void StartWriteback(int fd, unsigned long long nOffset, unsigned long long nCount);
    static void RemoveFile(const std::string& name);
    // Puts the finished temporary file in the place of target, keeping what target is (its
    // attributes and security on Windows), and has the folder's new entry reach the disk; false
    // with errno set when it cannot.
    static bool MoveIntoPlace(const std::string& temporary, const std::string& target);
    // What tells whether a regular file changed while it was read: its size in bytes and the
    // time of its last change.
    struct CStamp
    {
        unsigned long long nSize = 0;
        unsigned long long nTime = 0;
    };
    // The stamp of the regular file fd; false for anything else.
    static bool GetStamp(int fd, CStamp& stamp);
    // The device and inode (volume and file index) of the file a name in Windows-1252 names;
    // false when it names nothing.
    static bool GetFileIdentity(const CString& path, CIdentity& identity);

    static constexpr size_t kBufferSize = 64 * 1024;

    int m_nFd = -1;
    int m_nOpenError = 0;
    int m_nCommitError = 0;
    int m_nWriteError = 0; // errno of the write that failed
    bool m_bOwned = false;
    Mode m_mode = modeRead;
    bool m_bEnd = false;
    bool m_bError = false;
    CIdentity m_identity;
    bool m_bLineTooLong = false;
    unsigned long long m_nLine = 0;
    // The temporary file being written and the file it replaces on Commit; empty when the file
    // is written directly.
    std::string m_strTemporary;
    std::string m_strTarget;
    int m_nTemporarySlot = -1; // where an interruption finds the temporary file's name
    // The stamp of a regular file opened for reading, as it was then.
    bool m_bStamped = false;
    CStamp m_stamp;
    std::unique_ptr<char[]> m_pBuffer;
    size_t m_nPos = 0;
    size_t m_nLength = 0;
    unsigned long long m_nFilled = 0; // bytes read from the file into the buffer so far
    // Bytes handed to the system for writing so far, and how many of them it was asked to start
    // writing to the disk (StartWriteback).
    unsigned long long m_nHanded = 0;
    unsigned long long m_nWrittenBack = 0;
};
