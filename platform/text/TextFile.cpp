// What both platforms share: the buffer, line reading, writing, closing and committing. The
// system calls are in TextFilePosix.cpp and TextFileWindows.cpp.

#include "platform/text/TextFile.h"

#include <cstring>

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::OpenFailed(int nError)
{
    m_nOpenError = nError;
    return false;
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
    m_bEnd = m_bError = m_bLineTooLong = false;
    m_nLine = 0;
    m_nPos = m_nLength = 0;
    m_nFilled = 0;
    if (!m_pBuffer)
        m_pBuffer = std::make_unique<char[]>(kBufferSize);
}

bool CTextFile::Fill()
{
    if (m_bEnd || m_bError)
        return false;
    const long n = ReadDescriptor(m_nFd, m_pBuffer.get(), kBufferSize);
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
    if (m_nFd < 0 || m_mode != modeRead || m_bLineTooLong)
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
        // Checked before the run is taken: the string never grows past the limit.
        if (text.size() + static_cast<size_t>(p - first) > kMaxLineLength)
        {
            m_bLineTooLong = true;
            ++m_nLine;
            text.clear();
            return false;
        }
        text.append(first, p);
        m_nPos += static_cast<size_t>(p - first);
        if (p == last)
            continue;
        if (GetByte() == '\r' && PeekByte() == '\n')
            GetByte();
        text.push_back('\n');
        break;
    }
    if (text.empty())
        return false;
    ++m_nLine;
    return true;
}

bool CTextFile::WriteAll(const char* pch, size_t nCount)
{
    while (nCount > 0)
    {
        const long n = WriteDescriptor(m_nFd, pch, nCount);
        if (n <= 0)
            return false;
        pch += n;
        nCount -= static_cast<size_t>(n);
    }
    return true;
}

bool CTextFile::Write(const char* pch, size_t nCount)
{
    if constexpr (kLineEnd != "\n")
    {
        // Each newline goes out as the platform's line end, as its text mode writes it.
        const char* last = pch + nCount;
        for (const char* p; (p = static_cast<const char*>(std::memchr(pch, '\n', last - pch)));)
        {
            if (!WriteBytes(pch, p - pch) || !WriteBytes(kLineEnd.data(), kLineEnd.size()))
                return false;
            pch = p + 1;
        }
        nCount = last - pch;
    }
    return WriteBytes(pch, nCount);
}

bool CTextFile::WriteBytes(const char* pch, size_t nCount)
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
        CloseDescriptor(m_nFd);
        RemoveFile(m_strTemporary);
        m_strTemporary.clear();
        m_strTarget.clear();
    }
    else
    {
        if (m_mode == modeWrite && !m_bError)
            bOk = Flush();
        if (m_bOwned && !CloseDescriptor(m_nFd))
            bOk = false;
    }
    m_nFd = -1;
    m_nPos = m_nLength = 0;
    return bOk;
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
    bOk = Close() && bOk && MoveIntoPlace(temporary, target);
    if (!bOk)
        RemoveFile(temporary);
    return bOk;
}

bool CTextFile::IsSameFile(const CString& path) const
{
    if (m_nFd < 0 || (!m_bOwned && m_nInode == 0))
        return false;
    unsigned long long nDevice = 0, nInode = 0;
    return GetFileIdentity(path, nDevice, nInode) && nDevice == m_nDevice && nInode == m_nInode;
}

bool CTextFile::IsSameFile(const CTextFile& other) const
{
    if (m_nFd < 0 || other.m_nFd < 0 || (!m_bOwned && m_nInode == 0) ||
        (!other.m_bOwned && other.m_nInode == 0))
        return false;
    return m_nDevice == other.m_nDevice && m_nInode == other.m_nInode;
}
