// The Windows system calls of CTextFile. Files are opened in binary by the system, through the
// wide calls, and handed to the C runtime as binary descriptors: our own logic reads the line ends
// and writes them, so a file reads alike on both platforms and no Ctrl-Z ends it early.

#include "platform/text/TextFile.h"

#include "platform/text/TemporaryNames.h"
#include "platform/text/CodePage.h"
#include "platform/text/StandardStreams.h"
#include "platform/text/SystemWin32.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace
{
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Longer names than this are beyond the system's wide calls without the "\\?\" prefix anyway.
CTemporaryNames<wchar_t, 4096> g_temporaryNames;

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

// Whether a handle is a file on disk (not a pipe, a console, a device), with its volume serial
// number and file index where the system tells them; nDevice and nInode keep what they held
// (unknown) where it does not. Wine tells neither through the plain call for a stream it was
// handed by a POSIX shell, only the file index, with no volume, through the newer one.
bool IdentifyHandle(HANDLE hFile, unsigned long long& nDevice, unsigned long long& nInode)
{
    if (hFile == INVALID_HANDLE_VALUE || ::GetFileType(hFile) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_ID_INFO id;
    if (::GetFileInformationByHandle(hFile, &info))
    {
        nDevice = info.dwVolumeSerialNumber;
        nInode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    else if (::GetFileInformationByHandleEx(hFile, FileIdInfo, &id, sizeof(id)))
    {
        // The low half of the 128-bit identifier is the file index that the plain call gives,
        // and the low half of the serial number its serial number.
        unsigned long long nIndex = 0;
        std::memcpy(&nIndex, id.FileId.Identifier, sizeof(nIndex));
        nInode = nIndex;
        if (id.VolumeSerialNumber != 0)
            nDevice = id.VolumeSerialNumber & 0xFFFFFFFFULL;
    }
    return true;
}

// Whether what a handle reaches can carry data: a file on disk, a pipe or a console. The null
// device, a serial port or a printer would swallow what is written or hang a read.
bool CarriesData(HANDLE hFile)
{
    DWORD nMode;
    switch (::GetFileType(hFile))
    {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
        return true;
    case FILE_TYPE_CHAR:
        return ::GetConsoleMode(hFile, &nMode) != 0;
    }
    return false;
}

// Whether the last part of a name (Windows-1252) is one that Windows keeps for a device,
// read the way Windows reads it: neither the case, nor an extension, nor dots and blanks at
// the end count, so "Aux.dat", "nul.tar.gz", "CON " and "com1." are all devices, while a
// folder of that name ("aux\obra.dat") is not. COM and LPT take the digits 1 to 9, the
// superscripts included.
bool IsReservedDeviceName(std::string_view name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == ':'))
        name.remove_suffix(1);
    const size_t slash = name.find_last_of("\\/:");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    char lower[4] = {};
    if (name.size() < 3 || name.size() > 4)
        return false;
    for (size_t i = 0; i < 3; ++i)
        lower[i] = static_cast<char>(name[i] >= 'A' && name[i] <= 'Z' ? name[i] + 32 : name[i]);
    const std::string_view stem(lower, 3);
    if (name.size() == 3)
        return stem == "con" || stem == "prn" || stem == "aux" || stem == "nul";
    const unsigned char digit = static_cast<unsigned char>(name[3]);
    const bool bDigit = (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 ||
                        digit == 0xB3; // ¹, ², ³
    return bDigit && (stem == "com" || stem == "lpt");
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

// The name with its folder spelt out from the drive down: Wine's ReplaceFileW makes its own
// temporary name in the replaced file's folder and finds none in a bare name.
std::wstring FullName(const std::wstring& name)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD nLength =
        ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (nLength >= full.size())
    {
        full.resize(nLength);
        nLength =
            ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (nLength == 0 || nLength >= full.size())
        return name;
    full.resize(nLength);
    return full;
}

// Whether the last part of a name holds none of the characters the system refuses in a file's
// name (a ':' there would name a stream of another file).
bool IsValidFileName(const std::wstring& name)
{
    const std::wstring last = name.substr(FolderOf(name).size());
    for (wchar_t ch : last)
        if (ch < 32 || std::wstring_view(L"<>:\"|?*").find(ch) != std::wstring_view::npos)
            return false;
    return true;
}

// Whether another program holds an existing file open without letting it be removed (as a
// spreadsheet holds the file it shows), so that replacing it would fail; errno says why.
bool MayBeReplaced(const std::wstring& name)
{
    HANDLE hFile = ::CreateFileW(name.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetErrnoFromLastError();
        return false;
    }
    ::CloseHandle(hFile);
    return true;
}

BOOL WINAPI RemoveTemporaryFiles(DWORD nEvent)
{
    if (nEvent == CTRL_C_EVENT || nEvent == CTRL_BREAK_EVENT || nEvent == CTRL_CLOSE_EVENT)
        g_temporaryNames.RemoveAll([](const wchar_t* pszName) { ::DeleteFileW(pszName); });
    // Not handled: the system's own handling follows and ends the program as it would have.
    return FALSE;
}

// Creates a new file with a name of its own in folder; its name comes back in temporary. It may
// be removed while open (by the console's handler), and goes once it is closed.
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
        HANDLE hFile =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return hFile;
    }
    return INVALID_HANDLE_VALUE;
}
} // namespace

int CTextFile::CheckName(const CString& path)
{
    return IsReservedDeviceName(path.str()) ? kErrorReservedName : 0;
}

bool CTextFile::Open(const CString& path, Mode mode)
{
    Close();
    if (const int nError = CheckName(path))
        return OpenFailed(nError);
    const std::wstring name = ToWide(path);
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
    if (!CarriesData(hFile))
    {
        ::CloseHandle(hFile);
        return OpenFailed(kErrorDevice);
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
    if (const int nError = CheckName(path))
        return OpenFailed(nError);
    std::wstring name = ToWide(path);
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
    // Found now, not after the whole run: a name the system refuses, and a file held open.
    if (!IsValidFileName(name))
        return OpenFailed(EINVAL);
    if (bExists && !MayBeReplaced(name))
        return OpenFailed(errno);
    // The temporary file lies in the target's folder, so the move never crosses volumes;
    // making it proves the folder is there and may be written.
    std::wstring temporary;
    HANDLE hFile = CreateTemporary(FolderOf(name), temporary);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetErrnoFromLastError();
        return OpenFailed(errno);
    }
    m_strTemporary = WideToUtf8(temporary);
    KeepTemporary(m_strTemporary);
    const int fd = DescriptorOf(hFile, false);
    if (fd < 0 || !OpenDescriptor(fd, modeWrite))
    {
        const int nError = errno;
        ::DeleteFileW(temporary.c_str());
        ForgetTemporary();
        m_strTemporary.clear();
        return OpenFailed(nError);
    }
    m_strTarget = WideToUtf8(name);
    return true;
}

void CTextFile::KeepTemporary(const std::string& name)
{
    const std::wstring wide = Utf8ToWide(name);
    m_nTemporarySlot = g_temporaryNames.Add(wide.c_str(), wide.size());
}

void CTextFile::ForgetTemporary()
{
    g_temporaryNames.Remove(m_nTemporarySlot);
    m_nTemporarySlot = -1;
}

void CTextFile::RemoveTemporaryFilesWhenInterrupted()
{
    ::SetConsoleCtrlHandler(RemoveTemporaryFiles, TRUE);
}

// Takes fd over; a folder is refused and closed.
bool CTextFile::OpenDescriptor(int fd, Mode mode)
{
    CIdentity identity;
    HANDLE hFile = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(hFile) == FILE_TYPE_DISK && ::GetFileInformationByHandle(hFile, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        ::_close(fd);
        errno = EISDIR;
        return OpenFailed(errno);
    }
    identity.bFile = IdentifyHandle(hFile, identity.nDevice, identity.nInode);
    Attach(fd, true, mode, identity);
    return true;
}

bool CTextFile::OpenStandard(Mode mode)
{
    Close();
    const int fd = mode == modeRead ? 0 : 1;
    if (WasClosedAtStart(fd))
        return OpenFailed(kErrorClosedStream);
    // Our own logic reads and writes the line ends; the runtime's text mode would do it twice.
    ::_setmode(fd, _O_BINARY);
    // A stream redirected from or to a data file is that file; a console or a pipe is no file.
    CIdentity identity;
    identity.bFile = IdentifyHandle(HandleOf(fd), identity.nDevice, identity.nInode);
    Attach(fd, false, mode, identity);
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
    // A console reads its bytes in its own code page (850 shows the ñ of "Peña" as ±); data
    // shown there goes out as the characters it holds. Anywhere else the bytes are the data.
    bool bWritten = false;
    if (WriteIfConsole(HandleOf(fd), Cp1252ToUtf8({pch, nCount}), bWritten))
        return bWritten ? static_cast<long>(nCount) : -1;
    return ::_write(fd, pch, static_cast<unsigned>(nCount));
}

bool CTextFile::CloseDescriptor(int fd)
{
    return ::_close(fd) == 0;
}

bool CTextFile::SyncDescriptor(int fd)
{
    if (::FlushFileBuffers(HandleOf(fd)))
        return true;
    SetErrnoFromLastError();
    return false;
}

// Windows starts writing a file's data to the disk on its own; FlushFileBuffers waits for it.
void CTextFile::StartWriteback(int /*fd*/, unsigned long long /*nOffset*/,
                               unsigned long long /*nCount*/)
{
}

bool CTextFile::GetStamp(int fd, CStamp& stamp)
{
    HANDLE hFile = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(hFile) != FILE_TYPE_DISK || !::GetFileInformationByHandle(hFile, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    stamp.nSize = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.nTime = (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                  info.ftLastWriteTime.dwLowDateTime;
    return true;
}

void CTextFile::RemoveFile(const std::string& name)
{
    ::DeleteFileW(Utf8ToWide(name).c_str());
}

bool CTextFile::MoveIntoPlace(const std::string& temporary, const std::string& target)
{
    const std::wstring from = FullName(Utf8ToWide(temporary)), to = FullName(Utf8ToWide(target));
    const DWORD nAttributes = ::GetFileAttributesW(to.c_str());
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        errno = EISDIR; // a folder took the name while the run went on
        return false;
    }
    // An existing file is replaced by the system's own replacement, which keeps what the file
    // is: its attributes (hidden, system) and its security (the ACL). A new one is the
    // temporary file renamed. The attributes are given to the new file beforehand too, since
    // Wine's replacement keeps none.
    const DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & kKept) != 0)
        ::SetFileAttributesW(from.c_str(), nAttributes & kKept);
    const bool bMoved = nAttributes != INVALID_FILE_ATTRIBUTES
                            ? ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : ::MoveFileExW(from.c_str(), to.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (bMoved)
        return true;
    SetErrnoFromLastError();
    return false;
}

bool CTextFile::GetFileIdentity(const CString& path, CIdentity& identity)
{
    HANDLE hFile = OpenToLook(ToWide(path));
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    identity.bFile = IdentifyHandle(hFile, identity.nDevice, identity.nInode);
    ::CloseHandle(hFile);
    return identity.bFile;
}
