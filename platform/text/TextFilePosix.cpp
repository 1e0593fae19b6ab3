// The POSIX system calls of CTextFile.

#include "platform/text/TextFile.h"

#include "platform/text/CodePage.h"
#include "platform/text/TemporaryNames.h"
#include "platform/text/StandardStreams.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
CTemporaryNames<char, PATH_MAX> g_temporaryNames;

// The folder part of a name, its '/' kept; empty for a name in the current folder.
std::string FolderOf(const std::string& name)
{
    return name.substr(0, name.rfind('/') + 1);
}

// Where a link leads, links within links followed; name itself when it is no link. A link
// that leads to no file yet gives the name that file is to have. False when the links go round
// or one cannot be read.
bool FollowLinks(std::string& name)
{
    // As many links as the system itself would follow before it gives up with ELOOP.
    for (int nLinks = 0; nLinks < 40; ++nLinks)
    {
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        if (char* pszTarget = ::realpath(name.c_str(), nullptr))
        {
            name = pszTarget;
            std::free(pszTarget);
            return true;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t nLength = ::readlink(name.c_str(), target.data(), target.size());
        if (nLength <= 0 || static_cast<size_t>(nLength) >= target.size())
            return false;
        target.resize(static_cast<size_t>(nLength));
        name = target[0] == '/' ? target : FolderOf(name) + target;
    }
    errno = ELOOP;
    return false;
}

// Whether the last part of name fits the file system of its folder, which would refuse it
// only at the rename, after the whole run.
bool FitsItsFolder(const std::string& name)
{
    const std::string folder = FolderOf(name);
    const long nMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return nMax < 0 || name.size() - folder.size() <= static_cast<size_t>(nMax);
}

// Gives the new file of fd the owner and the group of st where the process may: root may give
// any, a user only a group of its own; neither is an error, as neither is on a file system
// that keeps no owners.
void KeepOwner(int fd, const struct stat& st)
{
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), st.st_gid));
}

// Has a folder's entries reach the disk. Best effort: some file systems cannot sync a folder.
void SyncFolder(const std::string& name)
{
    const std::string folder = FolderOf(name);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

extern "C" void RemoveTemporaryFilesAndEnd(int nSignal)
{
    // Only async-signal-safe calls: unlink of names prepared before, then the signal once more,
    // now with its default action (SA_RESETHAND restored it), so the program ends as it would
    // have ended without us.
    g_temporaryNames.RemoveAll([](const char* pszName) { ::unlink(pszName); });
    ::raise(nSignal);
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
    if (!FollowLinks(name))
        return Open(path, modeWrite);
    const bool bExists = ::stat(name.c_str(), &st) == 0;
    if (bExists && !S_ISREG(st.st_mode))
        return Open(path, modeWrite);
    // A file that may not be written is not replaced either, though its folder may be written.
    if (bExists && ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)
        return OpenFailed(errno);
    if (!bExists && !FitsItsFolder(name))
        return OpenFailed(ENAMETOOLONG);
    // The temporary file lies in the target's folder, so the rename never crosses file systems;
    // making it proves the folder is there and may be written.
    std::string temporary = FolderOf(name) + ".rumbex-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return OpenFailed(errno);
    KeepTemporary(temporary);
    if (bExists)
        KeepOwner(fd, st);
    // The permissions, never set-user-id, set-group-id or sticky: the new file may belong to
    // someone else than the old one did. Best effort: some file systems (FAT) keep no
    // permissions and refuse to change them.
    ::fchmod(fd, bExists ? st.st_mode & 0777 : NewFilePermissions());
    if (!OpenDescriptor(fd, modeWrite))
    {
        ::unlink(temporary.c_str());
        ForgetTemporary();
        return false;
    }
    m_strTemporary = std::move(temporary);
    m_strTarget = std::move(name);
    return true;
}

void CTextFile::KeepTemporary(const std::string& name)
{
    m_nTemporarySlot = g_temporaryNames.Add(name.c_str(), name.size());
}

void CTextFile::ForgetTemporary()
{
    g_temporaryNames.Remove(m_nTemporarySlot);
    m_nTemporarySlot = -1;
}

void CTextFile::RemoveTemporaryFilesWhenInterrupted()
{
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP})
    {
        struct sigaction action = {};
        if (::sigaction(nSignal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = RemoveTemporaryFilesAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(nSignal, &action, nullptr);
    }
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

bool CTextFile::SyncDescriptor(int fd)
{
    int nResult;
    do
        nResult = ::fsync(fd);
    while (nResult != 0 && errno == EINTR);
    return nResult == 0;
}

void CTextFile::StartWriteback(int fd, unsigned long long nOffset, unsigned long long nCount)
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Only asks: a failure here is the final sync's to find and report.
    (void)::sync_file_range(fd, static_cast<off_t>(nOffset), static_cast<off_t>(nCount),
                            SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)nOffset;
    (void)nCount;
#endif
}

bool CTextFile::GetStamp(int fd, CStamp& stamp)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.nSize = static_cast<unsigned long long>(st.st_size);
    stamp.nTime = static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                  static_cast<unsigned long long>(st.st_mtim.tv_nsec);
    return true;
}

void CTextFile::RemoveFile(const std::string& name)
{
    ::unlink(name.c_str());
}

bool CTextFile::MoveIntoPlace(const std::string& temporary, const std::string& target)
{
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    SyncFolder(target);
    return true;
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
