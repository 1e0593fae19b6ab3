// The Windows system calls of CTextFile. Files are opened in binary by the system, through the
// wide calls, and handed to the C runtime as binary descriptors: our own logic reads the line ends
// and writes them, so a file reads alike on both platforms and no Ctrl-Z ends it early.

#include "platform/text/TextFile.h"

#include "platform/text/WindowsText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace
{
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A descriptor of the C runtime, in binary, over a handle the system gave; -1 (the handle
// closed) when the runtime has none left.
int DescriptorOf(HANDLE hFile, bool bRead)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(hFile), bRead ? _O_RDONLY : 0);
    if (fd < 0)
    {
        ::CloseHandle(hFile);
        errno = EMFILE;
        return -1;
    }
    ::_setmode(fd, _O_BINARY);
    return fd;
}

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The volume serial number and file index of a file on disk; false for anything else (a pipe,
// a console, a device).
bool IdentifyHandle(HANDLE hFile, unsigned long long& nDevice, unsigned long long& nInode)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (hFile == INVALID_HANDLE_VALUE || ::GetFileType(hFile) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(hFile, &info))
        return false;
    nDevice = info.dwVolumeSerialNumber;
    nInode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

// Opens a name only to look at it (no access asked, so it opens whatever the sharing).
HANDLE OpenToLook(const std::wstring& name)
{
    return ::CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Whether an existing name is a file on disk rather than a device such as NUL or CON.
bool IsDiskFile(const std::wstring& name)
{
    HANDLE hFile = OpenToLook(name);
    if (hFile == INVALID_HANDLE_VALUE)
        return true;
    const bool bDisk = ::GetFileType(hFile) == FILE_TYPE_DISK;
    ::CloseHandle(hFile);
    return bDisk;
}

// The file a link leads to, links within links followed; false for a link that leads to no
// file yet.
bool FollowLink(std::wstring& name)
{
    HANDLE hFile = OpenToLook(name);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    std::wstring target(MAX_PATH, L'\0');
    DWORD nLength = ::GetFinalPathNameByHandleW(hFile, target.data(), target.size(), 0);
    if (nLength >= target.size())
    {
        target.resize(nLength);
        nLength = ::GetFinalPathNameByHandleW(hFile, target.data(), target.size(), 0);
    }
    ::CloseHandle(hFile);
    if (nLength == 0 || nLength >= target.size())
        return false;
    target.resize(nLength);
    name = target;
    return true;
}

// The folder part of a name, its separator kept: '\' and '/' both end a folder, and "C:" alone
// is the current folder of drive C.
std::wstring FolderOf(const std::wstring& name)
{
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        return name.substr(0, slash + 1);
    if (name.size() >= 2 && name[1] == L':')
        return name.substr(0, 2);
    return {};
}

// Creates a new file with a name of its own in folder; its name comes back in temporary.
HANDLE CreateTemporary(const std::wstring& folder, std::wstring& temporary)
{
    static unsigned s_nCounter = 0;
    const unsigned long long nSeed =
        ::GetTickCount64() ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 20);
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        wchar_t szSuffix[16];
        ::wsprintfW(szSuffix, L"%06x",
                    static_cast<unsigned>((nSeed + ++s_nCounter * 7919u) & 0xFFFFFF));
        temporary = folder + L".rumbex-" + szSuffix;
        HANDLE hFile = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return hFile;
    }
    return INVALID_HANDLE_VALUE;
}
} // namespace

bool CTextFile::Open(const CString& path, Mode mode)
{
    Close();
    const std::wstring name = WideFileName(path);
    const DWORD nAttributes = ::GetFileAttributesW(name.c_str());
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        errno = EISDIR;
        return OpenFailed(errno);
    }
    const bool bRead = mode == modeRead;
    // The system refuses to write a read-only file; said here too, so that it binds alike for
    // every user (Wine run by root would write it).
    if (!bRead && nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_READONLY))
    {
        errno = EACCES;
        return OpenFailed(errno);
    }
    HANDLE hFile =
        ::CreateFileW(name.c_str(), bRead ? GENERIC_READ : GENERIC_WRITE, kShareAll, nullptr,
                      bRead ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetErrnoFromLastError();
        return OpenFailed(errno);
    }
    // Emptied as a new file would be; a device has nothing to empty.
    if (!bRead && ::GetFileType(hFile) == FILE_TYPE_DISK && !::SetEndOfFile(hFile))
    {
        SetErrnoFromLastError();
        ::CloseHandle(hFile);
        return OpenFailed(errno);
    }
    const int fd = DescriptorOf(hFile, bRead);
    if (fd < 0)
        return OpenFailed(errno);
    return OpenDescriptor(fd, mode);
}

bool CTextFile::OpenReplacing(const CString& path)
{
    Close();
    std::wstring name = WideFileName(path);
    DWORD nAttributes = ::GetFileAttributesW(name.c_str());
    // A link that leads nowhere yet is written through, which creates the file it names.
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    {
        if (!FollowLink(name))
            return Open(path, modeWrite);
        nAttributes = ::GetFileAttributesW(name.c_str());
    }
    const bool bExists = nAttributes != INVALID_FILE_ATTRIBUTES;
    if (bExists && ((nAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsDiskFile(name)))
        return Open(path, modeWrite);
    // A read-only file is not replaced either, though its folder may be written.
    if (bExists && (nAttributes & FILE_ATTRIBUTE_READONLY))
    {
        errno = EACCES;
        return OpenFailed(errno);
    }
    // The temporary file lies in the target's folder, so the move never crosses volumes.
    std::wstring temporary;
    HANDLE hFile = CreateTemporary(FolderOf(name), temporary);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetErrnoFromLastError();
        return OpenFailed(errno);
    }
    const int fd = DescriptorOf(hFile, false);
    if (fd < 0 || !OpenDescriptor(fd, modeWrite))
    {
        ::DeleteFileW(temporary.c_str());
        return OpenFailed(errno);
    }
    m_strTemporary = WideToUtf8(temporary);
    m_strTarget = WideToUtf8(name);
    return true;
}

// Takes fd over; a folder is refused and closed.
bool CTextFile::OpenDescriptor(int fd, Mode mode)
{
    unsigned long long nDevice = 0, nInode = 0;
    HANDLE hFile = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(hFile) == FILE_TYPE_DISK && ::GetFileInformationByHandle(hFile, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        ::_close(fd);
        errno = EISDIR;
        return OpenFailed(errno);
    }
    IdentifyHandle(hFile, nDevice, nInode);
    Attach(fd, true, mode, nDevice, nInode);
    return true;
}

bool CTextFile::OpenStandard(Mode mode)
{
    Close();
    const int fd = mode == modeRead ? 0 : 1;
    // Our own logic reads and writes the line ends; the runtime's text mode would do it twice.
    ::_setmode(fd, _O_BINARY);
    // A stream redirected from or to a data file is that file; a console or a pipe is no file.
    unsigned long long nDevice = 0, nInode = 0;
    IdentifyHandle(HandleOf(fd), nDevice, nInode);
    Attach(fd, false, mode, nDevice, nInode);
    return true;
}

unsigned long long CTextFile::GetLength() const
{
    LARGE_INTEGER size;
    if (m_nFd < 0)
        return 0;
    HANDLE hFile = HandleOf(m_nFd);
    if (::GetFileType(hFile) != FILE_TYPE_DISK || !::GetFileSizeEx(hFile, &size))
        return 0;
    return static_cast<unsigned long long>(size.QuadPart);
}

long CTextFile::ReadDescriptor(int fd, char* pch, size_t nCount)
{
    return ::_read(fd, pch, static_cast<unsigned>(nCount));
}

long CTextFile::WriteDescriptor(int fd, const char* pch, size_t nCount)
{
    return ::_write(fd, pch, static_cast<unsigned>(nCount));
}

bool CTextFile::CloseDescriptor(int fd)
{
    return ::_close(fd) == 0;
}

void CTextFile::RemoveFile(const std::string& name)
{
    ::DeleteFileW(Utf8ToWide(name).c_str());
}

bool CTextFile::MoveIntoPlace(const std::string& temporary, const std::string& target)
{
    if (::MoveFileExW(Utf8ToWide(temporary).c_str(), Utf8ToWide(target).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetErrnoFromLastError();
    return false;
}

bool CTextFile::GetFileIdentity(const CString& path, unsigned long long& nDevice,
                                unsigned long long& nInode)
{
    HANDLE hFile = OpenToLook(WideFileName(path));
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const bool bOk = IdentifyHandle(hFile, nDevice, nInode);
    ::CloseHandle(hFile);
    return bOk;
}
