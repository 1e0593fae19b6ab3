// What both platforms share: the buffer, line reading, writing, closing and committing. The
// system calls are in TextFilePosix.cpp and TextFileWin32.cpp.

#include "platform/text/TextFile.h"

#include <cerrno>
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

void CTextFile::Attach(int fd, bool bOwned, Mode mode, const CIdentity& identity)
{
    m_nFd = fd;
    m_nOpenError = 0;
    m_bOwned = bOwned;
    m_mode = mode;
    m_identity = identity;
    m_bEnd = m_bError = m_bLineTooLong = false;
    m_nLine = 0;
    m_nPos = m_nLength = 0;
    m_nFilled = m_nHanded = m_nWrittenBack = 0;
    m_nWriteError = 0;
    // Only what is read can change under the run; a stream that is no regular file has no
    // stamp and never counts as changed.
    m_bStamped = mode == modeRead && GetStamp(fd, m_stamp);
    if (!m_pBuffer)
        // Left as the system gives it: only what is read or written is ever looked at, and the
        // pages a small file never reaches are never touched (a point call writes a line).
        m_pBuffer.reset(new char[kBufferSize]);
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
    line.str().clear();
    return AppendLine(line.str());
}

bool CTextFile::AppendLine(std::string& text)
{
    const size_t nStart = text.size();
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
        // The line's end is its first LF or CR; the C library's memchr finds each a block of
        // bytes at a time, the CR only before the LF.
        const auto size = static_cast<size_t>(last - first);
        const char* p = static_cast<const char*>(std::memchr(first, '\n', size));
        if (!p)
            p = last;
        if (const void* cr = std::memchr(first, '\r', static_cast<size_t>(p - first)))
            p = static_cast<const char*>(cr);
        // Checked before the run is taken: the string never grows past the limit.
        if (text.size() - nStart + static_cast<size_t>(p - first) > kMaxLineLength)
        {
            m_bLineTooLong = true;
            ++m_nLine;
            text.resize(nStart);
            return false;
        }
        if (p != last && *p == '\n')
        {
            // The common line end, taken with the line in the same copy.
            text.append(first, p + 1);
            m_nPos += static_cast<size_t>(p + 1 - first);
            break;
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
    if (text.size() == nStart)
        return false;
    ++m_nLine;
    return true;
}

unsigned CTextFile::AppendPlainLines(std::string& text, unsigned nMaxLines, size_t nMaxBytes,
                                     char cStop)
{
    if (m_nFd < 0 || m_mode != modeRead || m_bLineTooLong || nMaxLines == 0)
        return 0;
    if (m_nPos == m_nLength && !Fill())
        return 0;
    const char* const buffer = m_pBuffer.get();
    const char* const last = buffer + m_nLength;
    // Lines from run on are appended together once their end is known; a CR LF line end, which
    // becomes an LF, appends the run before it.
    const char* run = buffer + m_nPos;
    const char* p = run;
    const auto nextCr = [last](const char* from)
    {
        const void* cr = std::memchr(from, '\r', static_cast<size_t>(last - from));
        return cr ? static_cast<const char*>(cr) : last;
    };
    const char* cr = nextCr(p);
    size_t nSize = text.size();
    unsigned nLines = 0;
    while (nLines < nMaxLines && nSize < nMaxBytes && p < last && *p != cStop)
    {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(last - p));
        // A line that the read-ahead ends, or that may be too long, is AppendLine's.
        if (!found || static_cast<size_t>(static_cast<const char*>(found) - p) > kMaxLineLength)
            break;
        const char* const lf = static_cast<const char*>(found);
        if (cr < lf)
        {
            // A CR anywhere but right before the LF ends its line there, as AppendLine reads it.
            if (cr + 1 != lf)
                break;
            text.append(run, cr);
            text.push_back('\n');
            run = lf + 1;
            cr = nextCr(run);
            nSize += static_cast<size_t>(lf - p);
        }
        else
        {
            nSize += static_cast<size_t>(lf + 1 - p);
        }
        p = lf + 1;
        ++nLines;
    }
    text.append(run, p);
    m_nPos = static_cast<size_t>(p - buffer);
    m_nLine += nLines;
    return nLines;
}

bool CTextFile::WriteAll(const char* pch, size_t nCount)
{
    while (nCount > 0)
    {
        const long n = WriteDescriptor(m_nFd, pch, nCount);
        if (n <= 0)
        {
            // A write that takes nothing and says nothing is a full disk.
            m_nWriteError = n < 0 ? errno : ENOSPC;
            return false;
        }
        pch += n;
        nCount -= static_cast<size_t>(n);
        m_nHanded += static_cast<unsigned long long>(n);
    }
    // A file that Commit will sync has its data start for the disk as they come, a few MiB at a
    // time, so that the sync at the end waits on the last of them only.
    constexpr unsigned long long kWritebackBytes = 4 * 1024 * 1024;
    if (!m_strTemporary.empty() && m_nHanded - m_nWrittenBack >= kWritebackBytes)
    {
        StartWriteback(m_nFd, m_nWrittenBack, m_nHanded - m_nWrittenBack);
        m_nWrittenBack = m_nHanded;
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
        ForgetTemporary();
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
    m_nCommitError = 0;
    if (m_nFd < 0 || m_strTemporary.empty())
        return Close();
    const std::string temporary = std::move(m_strTemporary);
    const std::string target = std::move(m_strTarget);
    m_strTemporary.clear();
    m_strTarget.clear();
    // A write error already dropped bytes; such a file never takes the target's place. The data
    // reach the disk before the name points at them, or a power cut could leave the name on an
    // empty file.
    bool bOk = !m_bError && Flush() && SyncDescriptor(m_nFd);
    if (!bOk)
        m_nCommitError = m_nWriteError != 0 ? m_nWriteError : errno;
    if (!Close() && bOk)
    {
        m_nCommitError = errno;
        bOk = false;
    }
    if (bOk && !MoveIntoPlace(temporary, target))
    {
        m_nCommitError = errno;
        bOk = false;
    }
    if (!bOk)
        RemoveFile(temporary);
    ForgetTemporary();
    if (!bOk && m_nCommitError == 0)
        m_nCommitError = EIO;
    return bOk;
}

bool CTextFile::HasChangedSinceOpen() const
{
    CStamp now;
    if (m_nFd < 0 || !m_bStamped)
        return false;
    if (!GetStamp(m_nFd, now) || now.nSize != m_stamp.nSize || now.nTime != m_stamp.nTime)
        return true;
    // A file this object opened is read from its start: at its end all of it was read. (A
    // standard input may have been read part way by the program before.)
    return m_bOwned && m_bEnd && m_nFilled != m_stamp.nSize;
}

bool CTextFile::CIdentity::Matches(const CIdentity& other) const
{
    auto agree = [](unsigned long long a, unsigned long long b)
    { return a == b || a == kUnknown || b == kUnknown; };
    return bFile && other.bFile && agree(nDevice, other.nDevice) && agree(nInode, other.nInode);
}

bool CTextFile::IsSameFile(const CString& path) const
{
    CIdentity identity;
    return m_nFd >= 0 && m_identity.bFile && GetFileIdentity(path, identity) &&
           m_identity.Matches(identity);
}

bool CTextFile::IsSameFile(const CTextFile& other) const
{
    return m_nFd >= 0 && other.m_nFd >= 0 && m_identity.Matches(other.m_identity);
}
