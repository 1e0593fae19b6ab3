#pragma once
// CTextFile: a data file read and written the way the program's text-mode files behave.
//
// Reading: LF, CR LF and a lone CR (the line end of old Mac files) each end a line, and a line
// is handed out whole up to kMaxLineLength characters; a longer one stops the reading. Writing:
// each "\n" goes out as the platform's line end (kLineEnd: LF here, CR LF on Windows, as the
// platform's text mode writes it); every other byte as given. Paths are CStrings in Windows-1252
// and become the file system's names when the file is opened (UTF-8 here, UTF-16 on Windows). The
// system calls live in TextFilePosix.cpp and TextFileWindows.cpp; the build takes the platform's
// one. A failed open leaves errno saying why, on Windows too.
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
#ifdef _WIN32
    static constexpr std::string_view kLineEnd = "\r\n";
#else
    static constexpr std::string_view kLineEnd = "\n";
#endif

    enum Mode
    {
        modeRead,
        modeWrite
    };

    CTextFile() = default;
    ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // modeRead opens an existing file that is not a folder; modeWrite creates the file or
    // empties an existing one. False when the file cannot be opened.
    bool Open(const CString& path, Mode mode);
    // Opens path for writing so that it changes only when Commit succeeds: a regular file, new or
    // existing, is written as a temporary file in its folder, with the existing file's
    // permissions; Commit renames it over the file, and Close without Commit removes it. A link
    // is followed to the file it names. Anything else (a FIFO, a device) is written directly,
    // as Open does. False when the file cannot be opened.
    bool OpenReplacing(const CString& path);
    // Standard input (modeRead) or standard output (modeWrite); Close leaves the stream open.
    bool OpenStandard(Mode mode);
    bool IsOpen() const { return m_nFd >= 0; }
    // Why the last Open or OpenReplacing failed: the system's error number (errno), EISDIR for
    // a folder opened for reading; 0 once one succeeds.
    int GetOpenError() const { return m_nOpenError; }

    // The longest line ReadLine hands out, its newline not counted: no line of a data file
    // comes near it, and a file without line ends (a device, a binary file) stops there.
    static constexpr size_t kMaxLineLength = 1024 * 1024;

    // Reads the next line into line, its line end kept as one "\n" (LF, CR LF or CR alike).
    // False when the file is at its end and nothing was read, when reading fails, or when the
    // line is longer than kMaxLineLength: then line is empty, IsLineTooLong says so and every
    // later ReadLine gives false too.
    bool ReadLine(CString& line);
    // Whether reading stopped at a line longer than kMaxLineLength.
    bool IsLineTooLong() const { return m_bLineTooLong; }
    // The number of the line ReadLine read last, or stopped at for its length; 1 for the first
    // line of the file, 0 before any.
    unsigned long long GetLineNumber() const { return m_nLine; }

    // True when every byte was taken; false after any write error.
    bool Write(const char* pch, size_t nCount);
    bool Write(const CString& text) { return Write(text.GetString(), text.str().size()); }
    // Hands the buffered bytes to the system; false on a write error.
    bool Flush();
    // Flushes and closes; false when either fails. Closing a closed file succeeds. A temporary
    // file of OpenReplacing is removed unflushed, and the file it was to replace stays as it was.
    bool Close();
    // Flushes and closes, then puts the temporary file of OpenReplacing in place of its file;
    // false when any step fails, and then the temporary file is removed. For a file written
    // directly it is Close.
    bool Commit();

    // Whether path names this open file on disk: the same device and inode (on Windows the
    // volume serial number and file index), so links and other spellings of the name count. A
    // standard stream counts when it is a regular file.
    bool IsSameFile(const CString& path) const;
    // Whether the two open files are one file on disk (standard streams as above).
    bool IsSameFile(const CTextFile& other) const;
    // Whether a read failed (rather than met the end of the file); ReadLine gives false for both.
    bool HasReadFailed() const { return m_mode == modeRead && m_bError; }

    // Bytes of the file that reading has taken so far, and the file's size in bytes when it is
    // a regular file (0 otherwise, as for a pipe): together they tell how far a read has come.
    unsigned long long GetPosition() const
    {
        return m_mode == modeRead ? m_nFilled - (m_nLength - m_nPos) : 0;
    }
    unsigned long long GetLength() const;

private:
    bool OpenDescriptor(int fd, Mode mode);
    // Keeps the reason of a failed open, an errno value; returns false.
    bool OpenFailed(int nError);
    // Starts reading or writing fd from its beginning, with the file's device and inode (0 when
    // it is no file on disk).
    void Attach(int fd, bool bOwned, Mode mode, unsigned long long nDevice,
                unsigned long long nInode);
    bool Fill();
    int GetByte();
    int PeekByte();
    bool WriteBytes(const char* pch, size_t nCount);
    bool WriteAll(const char* pch, size_t nCount);

    // The platform's own calls. Read gives the bytes read, 0 at the end, -1 on an error.
    static long ReadDescriptor(int fd, char* pch, size_t nCount);
    static long WriteDescriptor(int fd, const char* pch, size_t nCount);
    static bool CloseDescriptor(int fd);
    static void RemoveFile(const std::string& name);
    // Puts the finished temporary file in the place of target.
    static bool MoveIntoPlace(const std::string& temporary, const std::string& target);
    // The device and inode (volume and file index) of the file a name in Windows-1252 names.
    static bool GetFileIdentity(const CString& path, unsigned long long& nDevice,
                                unsigned long long& nInode);

    static constexpr size_t kBufferSize = 64 * 1024;

    int m_nFd = -1;
    int m_nOpenError = 0;
    bool m_bOwned = false;
    Mode m_mode = modeRead;
    bool m_bEnd = false;
    bool m_bError = false;
    bool m_bLineTooLong = false;
    unsigned long long m_nLine = 0;
    unsigned long long m_nDevice = 0;
    unsigned long long m_nInode = 0;
    // The temporary file being written and the file it replaces on Commit; empty when the file
    // is written directly.
    std::string m_strTemporary;
    std::string m_strTarget;
    std::unique_ptr<char[]> m_pBuffer;
    size_t m_nPos = 0;
    size_t m_nLength = 0;
    unsigned long long m_nFilled = 0; // bytes read from the file into the buffer so far
};
