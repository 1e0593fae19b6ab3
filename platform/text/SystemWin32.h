#pragma once
// What the Windows halves of platform/text share: UTF-8 inside the program against UTF-16 at the
// system calls, and the system's error codes told as errno values, so that a caller reads why a
// file could not be opened the same way on both platforms. Windows only.

#include "platform/text/CString.h"

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
// The program's text (Windows-1252: its messages, controls and file names) as the system's wide
// calls take it, and back. The five bytes Windows-1252 leaves undefined become U+FFFD, as at
// every border of the program (the system's own MultiByteToWideChar(1252) keeps them as control
// characters), and a character Windows-1252 lacks comes back as '?'. A null pointer, which
// CString takes as empty, is the empty text.
std::wstring ToWide(const CString& str);
CString FromWide(std::wstring_view wide);

// Writes UTF-8 text to a console through the wide console call, so that its characters show
// whatever the console's code page. False, with nothing written, when hStream is no console;
// true when it is one, with bWritten saying whether all of the text went out.
bool WriteIfConsole(void* hStream, std::string_view utf8, bool& bWritten);

// One argument of a command line as the started program's C runtime splits it again: quoted
// when it is empty or holds a blank or a quote, a quote escaped, and the backslashes before a
// quote (or the closing one) doubled.
std::wstring QuotedCommandLineArgument(const std::wstring& arg);

// The errno value that says what a GetLastError code says (EIO for one without a match): a
// sharing or lock violation is EBUSY, a name the system refuses EINVAL.
int ErrnoFromWindowsError(unsigned long nError);
// Sets errno from GetLastError, after a system call failed.
void SetErrnoFromLastError();
