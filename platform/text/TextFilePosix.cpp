// The POSIX system calls of CTextFile.

#include "platform/text/TextFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/StandardStreams.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int CTextFile::CheckName(const CString&)
{
    return 0;
}

bool CTextFile::Open(const CString& path, Mode mode)
{
    Close();
    std::string name = Cp1252ToUtf8(path.str());
    // A disk or a socket is refused unopened: opening either reads or writes no file. Any other
    // device must be opened to tell a terminal from the rest.
    struct stat st;
    if (::stat(name.c_str(), &st) == 0 && (S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode)))
        return OpenFailed(kErrorDevice);
    int flags = mode == modeRead ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return OpenFailed(errno);
    return OpenDescriptor(fd, mode);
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

// Takes fd over; a folder, and a device other than a terminal, are refused and closed.
bool CTextFile::OpenDescriptor(int fd, Mode mode)
{
    struct stat st;
    const bool bStat = ::fstat(fd, &st) == 0;
    // A device that swallows what is written (/dev/null) or makes up what is read (/dev/zero)
    // would let a run pass for done with no data file behind it.
    const bool bData = bStat && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) ||
                                 (S_ISCHR(st.st_mode) && ::isatty(fd)));
    if (!bData)
    {
        const int nError = !bStat ? errno : S_ISDIR(st.st_mode) ? EISDIR : kErrorDevice;
        ::close(fd);
        return OpenFailed(nError);
    }
    Attach(fd, true, mode, {true, st.st_dev, st.st_ino});
    return true;
}

bool CTextFile::OpenStandard(Mode mode)
{
    Close();
    const int fd = mode == modeRead ? STDIN_FILENO : STDOUT_FILENO;
    if (WasClosedAtStart(fd))
        return OpenFailed(kErrorClosedStream);
    // A stream redirected from or to a data file is that file; a terminal or a pipe is no file
    // (both ends of a filter may well be the same terminal).
    struct stat st;
    CIdentity identity;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        identity = {true, st.st_dev, st.st_ino};
    Attach(fd, false, mode, identity);
    return true;
}

unsigned long long CTextFile::GetLength() const
{
    struct stat st;
    if (m_nFd < 0 || ::fstat(m_nFd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<unsigned long long>(st.st_size);
}

long CTextFile::ReadDescriptor(int fd, char* pch, size_t nCount)
{
    ssize_t n;
    do
        n = ::read(fd, pch, nCount);
    while (n < 0 && errno == EINTR);
    return n;
}

long CTextFile::WriteDescriptor(int fd, const char* pch, size_t nCount)
{
    ssize_t n;
    do
        n = ::write(fd, pch, nCount);
    while (n < 0 && errno == EINTR);
    return n;
}

bool CTextFile::CloseDescriptor(int fd)
{
    return ::close(fd) == 0;
}

void CTextFile::RemoveFile(const std::string& name)
{
    ::unlink(name.c_str());
}

bool CTextFile::MoveIntoPlace(const std::string& temporary, const std::string& target)
{
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

bool CTextFile::GetFileIdentity(const CString& path, CIdentity& identity)
{
    struct stat st;
    std::string name = Cp1252ToUtf8(path.str());
    if (::stat(name.c_str(), &st) != 0)
        return false;
    identity = {true, st.st_dev, st.st_ino};
    return true;
}
