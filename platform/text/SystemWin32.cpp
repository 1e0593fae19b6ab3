/*
 * Carries text between the program's encodings and the wide system calls, with UTF-8 as the middle
 * step: CString text goes from Windows-1252 to UTF-8 to UTF-16, and back the same way.
 * WriteIfConsole builds on the same conversion. The rest turns Windows error codes into errno
 * values and quotes arguments for a command line. Nothing is kept between calls but errno itself.
 */
#include "platform/text/SystemWin32.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <windows.h>

std::wstring Utf8ToWide(std::string_view utf8)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text never reaches it.
    if (utf8.empty())
        return {};
    const int nSize = static_cast<int>(utf8.size());
    // The first call only measures. With an explicit length no terminating null is counted, so the
    // string gets exactly the converted units.
    std::wstring wide(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nSize, nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nSize, wide.data(),
                          static_cast<int>(wide.size()));
    return wide;
}

std::string WideToUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int nSize = static_cast<int>(wide.size());
    // Measured first here too, as one UTF-16 unit can take up to three bytes in UTF-8.
    std::string utf8(
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), nSize, nullptr, 0, nullptr, nullptr), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), nSize, utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring ToWide(const CString& str)
{
    return Utf8ToWide(Cp1252ToUtf8(str.str()));
}

CString FromWide(std::wstring_view wide)
{
    return CString(Utf8ToCp1252(WideToUtf8(wide)));
}

bool WriteIfConsole(void* hStream, std::string_view utf8, bool& bWritten)
{
    DWORD nMode;
    // GetConsoleMode fails for a file or a pipe, which makes it the test; bWritten is then left
    // untouched.
    if (!::GetConsoleMode(hStream, &nMode))
        return false;
    const std::wstring wide = Utf8ToWide(utf8);
    // Pieces of moderate size: older consoles refuse one call of much more.
    constexpr size_t kPiece = 8192;
    bWritten = true;
    for (size_t nDone = 0; bWritten && nDone < wide.size();)
    {
        DWORD nWritten = 0;
        // 20000 units go out as 8192, 8192 and 3616 when each call takes its whole piece.
        const DWORD nCount = static_cast<DWORD>(std::min(kPiece, wide.size() - nDone));
        // A call that succeeds but takes nothing counts as a failure, or the loop would never end.
        bWritten = ::WriteConsoleW(hStream, wide.data() + nDone, nCount, &nWritten, nullptr) &&
                   nWritten > 0;
        nDone += nWritten;
    }
    return true;
}

int ErrnoFromWindowsError(unsigned long nError)
{
    switch (nError)
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    // Held open by another program that shares it not, or has locked it: the file is in use,
    // not forbidden. A replacement that cannot remove the old file meets the same.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return EBUSY;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return EIO;
    }
}

void SetErrnoFromLastError()
{
    // Call this straight after the failed call, before another one replaces the thread's last
    // error.
    errno = ErrnoFromWindowsError(::GetLastError());
}

std::wstring QuotedCommandLineArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    // Backslashes are held back until the next character shows whether they must be doubled.
    size_t nBackslashes = 0;
    for (wchar_t ch : arg)
    {
        if (ch == L'\\')
        {
            ++nBackslashes;
            continue;
        }
        // One backslash before a quote becomes three: two for itself and one to escape the quote.
        // Before any other character the count stays as it was.
        quoted.append(ch == L'"' ? nBackslashes * 2 + 1 : nBackslashes, L'\\');
        nBackslashes = 0;
        quoted += ch;
    }
    // A trailing backslash, as in "C:\my dir\", is doubled so that it does not escape the closing
    // quote.
    quoted.append(nBackslashes * 2, L'\\');
    return quoted + L"\"";
}
