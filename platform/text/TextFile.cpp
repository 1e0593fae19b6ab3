#include "platform/text/TextFile.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::Open(const CString& path, Mode mode)
{
    Close();
    std::string name = Cp1252ToUtf8(path.str());
    int flags = mode == modeRead ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
    {
        ::close(fd);
        return false;
    }
    m_nFd = fd;
    m_bOwned = true;
    m_mode = mode;
    m_nDevice = st.st_dev;
    m_nInode = st.st_ino;
    m_bEnd = m_bError = false;
    m_nPos = m_nLength = 0;
    m_nFilled = 0;
    if (!m_pBuffer)
        m_pBuffer = std::make_unique<char[]>(kBufferSize);
    return true;
}

bool CTextFile::OpenStandard(Mode mode)
{
    Close();
    m_nFd = mode == modeRead ? STDIN_FILENO : STDOUT_FILENO;
    m_bOwned = false;
    m_mode = mode;
    // A stream redirected from or to a data file is that file; a terminal or a pipe is no file
    // (both ends of a filter may well be the same terminal).
    struct stat st;
    bool bFile = ::fstat(m_nFd, &st) == 0 && S_ISREG(st.st_mode);
    m_nDevice = bFile ? st.st_dev : 0;
    m_nInode = bFile ? st.st_ino : 0;
    m_bEnd = m_bError = false;
    m_nPos = m_nLength = 0;
    m_nFilled = 0;
    if (!m_pBuffer)
        m_pBuffer = std::make_unique<char[]>(kBufferSize);
    return true;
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

bool CTextFile::ReadLine(CString& line, int nBudget)
{
    std::string& text = line.str();
    text.clear();
    if (m_nFd < 0 || m_mode != modeRead)
        return false;
    // Whole runs of ordinary characters are copied at once; only a CR needs a look at the byte
    // after it, which may lie in the next buffer load.
    size_t nRoom = nBudget > 0 ? static_cast<size_t>(nBudget) : 0;
    while (nRoom > 0)
    {
        if (m_nPos == m_nLength && !Fill())
            break;
        const char* first = m_pBuffer.get() + m_nPos;
        const char* last = first + std::min(nRoom, m_nLength - m_nPos);
        const char* p = first;
        while (p != last && *p != '\n' && *p != '\r')
            ++p;
        text.append(first, p);
        nRoom -= static_cast<size_t>(p - first);
        m_nPos += static_cast<size_t>(p - first);
        if (p == last)
            continue;
        int ch = GetByte();
        if (ch == '\r' && PeekByte() == '\n')
            ch = GetByte();
        text.push_back(static_cast<char>(ch));
        --nRoom;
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
    if (m_mode == modeWrite && !m_bError)
        bOk = Flush();
    if (m_bOwned && ::close(m_nFd) != 0)
        bOk = false;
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
