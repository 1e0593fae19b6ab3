#include "platform/text/TextFile.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CTextFile::~CTextFile()
{
    Close();
}

namespace
{
// Where a link leads, links within links followed; name itself when it is no link. False for a
// link that leads to no file yet.
bool FollowLinks(std::string& name)
{
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true;
    char* pszTarget = ::realpath(name.c_str(), nullptr);
    if (pszTarget == nullptr)
        return false;
    name = pszTarget;
    std::free(pszTarget);
    return true;
}

// The permissions a file created with 0666 gets under the process's umask.
mode_t NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

bool CTextFile::Open(const CString& path, Mode mode)
{
    Close();
    std::string name = Cp1252ToUtf8(path.str());
    int flags = mode == modeRead ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return OpenFailed(errno);
    return OpenDescriptor(fd, mode);
}

bool CTextFile::OpenFailed(int nError)
{
    m_nOpenError = nError;
    return false;
}

bool CTextFile::OpenReplacing(const CString& path)
{
    Close();
    std::string name = Cp1252ToUtf8(path.str());
    struct stat st;
    // A link that leads nowhere yet is written through, which creates the file it names.
    if (!FollowLinks(name))
        return Open(path, modeWrite);
    const bool bExists = ::stat(name.c_str(), &st) == 0;
    if (bExists && !S_ISREG(st.st_mode))
        return Open(path, modeWrite);
    // A file that may not be written is not replaced either, though its folder may be written.
    if (bExists && ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)
        return OpenFailed(errno);
    // The temporary file lies in the target's folder, so the rename never crosses file systems.
    std::string temporary = name.substr(0, name.rfind('/') + 1) + ".rumbex-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return OpenFailed(errno);
    // Best effort: some file systems (FAT) keep no permissions and refuse to change them.
    ::fchmod(fd, bExists ? st.st_mode & 07777 : NewFilePermissions());
    if (!OpenDescriptor(fd, modeWrite))
    {
        ::unlink(temporary.c_str());
        return false;
    }
    m_strTemporary = std::move(temporary);
    m_strTarget = std::move(name);
    return true;
}

// Takes fd over; a folder is refused and closed.
bool CTextFile::OpenDescriptor(int fd, Mode mode)
{
    struct stat st;
    const bool bStat = ::fstat(fd, &st) == 0;
    if (!bStat || S_ISDIR(st.st_mode))
    {
        const int nError = bStat ? EISDIR : errno;
        ::close(fd);
        return OpenFailed(nError);
    }
    Attach(fd, true, mode, st.st_dev, st.st_ino);
    return true;
}

bool CTextFile::OpenStandard(Mode mode)
{
    Close();
    const int fd = mode == modeRead ? STDIN_FILENO : STDOUT_FILENO;
    // A stream redirected from or to a data file is that file; a terminal or a pipe is no file
    // (both ends of a filter may well be the same terminal).
    struct stat st;
    bool bFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    Attach(fd, false, mode, bFile ? st.st_dev : 0, bFile ? st.st_ino : 0);
    return true;
}

void CTextFile::Attach(int fd, bool bOwned, Mode mode, unsigned long long nDevice,
                       unsigned long long nInode)
{
    m_nFd = fd;
    m_nOpenError = 0;
    m_bOwned = bOwned;
    m_mode = mode;
    m_nDevice = nDevice;
    m_nInode = nInode;
    m_bEnd = m_bError = false;
    m_nPos = m_nLength = 0;
    m_nFilled = 0;
    if (!m_pBuffer)
        m_pBuffer = std::make_unique<char[]>(kBufferSize);
}

bool CTextFile::Fill()
{
    if (m_bEnd || m_bError)
        return false;
    ssize_t n;
    do
        n = ::read(m_nFd, m_pBuffer.get(), kBufferSize);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
    {
        (n == 0 ? m_bEnd : m_bError) = true;
        return false;
    }
    m_nPos = 0;
    m_nLength = static_cast<size_t>(n);
    m_nFilled += m_nLength;
    return true;
}

int CTextFile::GetByte()
{
    if (m_nPos == m_nLength && !Fill())
        return -1;
    return static_cast<unsigned char>(m_pBuffer[m_nPos++]);
}

int CTextFile::PeekByte()
{
    if (m_nPos == m_nLength && !Fill())
        return -1;
    return static_cast<unsigned char>(m_pBuffer[m_nPos]);
}

bool CTextFile::ReadLine(CString& line)
{
    std::string& text = line.str();
    text.clear();
    if (m_nFd < 0 || m_mode != modeRead)
        return false;
    // Whole runs of ordinary characters are copied at once; only a CR needs a look at the byte
    // after it, which may lie in the next buffer load.
    for (;;)
    {
        if (m_nPos == m_nLength && !Fill())
            break;
        const char* first = m_pBuffer.get() + m_nPos;
        const char* last = m_pBuffer.get() + m_nLength;
        const char* p = first;
        while (p != last && *p != '\n' && *p != '\r')
            ++p;
        text.append(first, p);
        m_nPos += static_cast<size_t>(p - first);
        if (p == last)
            continue;
        int ch = GetByte();
        if (ch == '\r' && PeekByte() == '\n')
            ch = GetByte();
        text.push_back(static_cast<char>(ch));
        if (ch == '\n')
            break;
    }
    return !text.empty();
}

bool CTextFile::WriteAll(const char* pch, size_t nCount)
{
    while (nCount > 0)
    {
        ssize_t n = ::write(m_nFd, pch, nCount);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        pch += n;
        nCount -= static_cast<size_t>(n);
    }
    return true;
}

bool CTextFile::Write(const char* pch, size_t nCount)
{
    if (m_nFd < 0 || m_mode != modeWrite || m_bError)
        return false;
    if (m_nLength + nCount > kBufferSize)
    {
        if (!Flush())
            return false;
        if (nCount > kBufferSize)
        {
            m_bError = !WriteAll(pch, nCount);
            return !m_bError;
        }
    }
    std::memcpy(m_pBuffer.get() + m_nLength, pch, nCount);
    m_nLength += nCount;
    return true;
}

bool CTextFile::Flush()
{
    if (m_nFd < 0 || m_mode != modeWrite || m_bError)
        return false;
    bool bOk = WriteAll(m_pBuffer.get(), m_nLength);
    m_nLength = 0;
    m_bError = !bOk;
    return bOk;
}

bool CTextFile::Close()
{
    if (m_nFd < 0)
        return true;
    bool bOk = true;
    if (!m_strTemporary.empty())
    {
        // Abandoned: the file it was to replace stays as it was.
        ::close(m_nFd);
        ::unlink(m_strTemporary.c_str());
        m_strTemporary.clear();
        m_strTarget.clear();
    }
    else
    {
        if (m_mode == modeWrite && !m_bError)
            bOk = Flush();
        if (m_bOwned && ::close(m_nFd) != 0)
            bOk = false;
    }
    m_nFd = -1;
    m_nPos = m_nLength = 0;
    return bOk;
}

unsigned long long CTextFile::GetLength() const
{
    struct stat st;
    if (m_nFd < 0 || ::fstat(m_nFd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<unsigned long long>(st.st_size);
}

bool CTextFile::Commit()
{
    if (m_nFd < 0 || m_strTemporary.empty())
        return Close();
    const std::string temporary = std::move(m_strTemporary);
    const std::string target = std::move(m_strTarget);
    m_strTemporary.clear();
    m_strTarget.clear();
    // A write error already dropped bytes; such a file never takes the target's place.
    bool bOk = !m_bError;
    bOk = Close() && bOk && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!bOk)
        ::unlink(temporary.c_str());
    return bOk;
}

bool CTextFile::IsSameFile(const CString& path) const
{
    if (m_nFd < 0 || (!m_bOwned && m_nInode == 0))
        return false;
    struct stat st;
    std::string name = Cp1252ToUtf8(path.str());
    return ::stat(name.c_str(), &st) == 0 && st.st_dev == m_nDevice && st.st_ino == m_nInode;
}

bool CTextFile::IsSameFile(const CTextFile& other) const
{
    if (m_nFd < 0 || other.m_nFd < 0 || (!m_bOwned && m_nInode == 0) ||
        (!other.m_bOwned && other.m_nInode == 0))
        return false;
    return m_nDevice == other.m_nDevice && m_nInode == other.m_nInode;
}
