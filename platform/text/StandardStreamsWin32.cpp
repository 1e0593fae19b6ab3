/*
 * Keeps text in UTF-8 on Windows: arguments are rebuilt from the wide command line, and output
 * gets CR LF line ends, then goes to the console's wide call or, for a file or pipe, to the
 * descriptor as raw bytes.
 */
#include "platform/text/StandardStreams.h"

#include "platform/text/SystemWin32.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

bool OpenNullDeviceIfClosed(int fd)
{
    // Negative covers both -1, a bad descriptor, and -2, one with no stream attached.
    const bool bClosed = ::_get_osfhandle(fd) < 0;
    if (bClosed)
    {
        const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
        if (opened >= 0 && opened != fd)
        {
            ::_dup2(opened, fd);
            ::_close(opened);
        }
    }
    // Our own logic writes the line ends; the runtime's text mode would add a second CR.
    ::_setmode(fd, _O_BINARY);
    return bClosed;
}

bool WriteUtf8Text(int nStream, std::string_view text)
{
    if (WasClosedAtStart(nStream))
        return false;
    std::string lines; // "\n" as the platform's line end
    lines.reserve(text.size() + text.size() / 32);
    for (char ch : text)
    {
        // Each LF gains a CR, so text should come with bare LFs: "a\n" becomes three bytes.
        if (ch == '\n')
            lines += '\r';
        lines += ch;
    }
    bool bWritten = false;
    // Once the stream proves to be a console, its result is final, even after a partial write.
    if (WriteIfConsole(reinterpret_cast<HANDLE>(::_get_osfhandle(nStream)), lines, bWritten))
        return bWritten;
    ::_setmode(nStream, _O_BINARY);
    // _write may take less than it was given; the loop sends what is left.
    for (std::string_view rest = lines; !rest.empty();)
    {
        const int n = ::_write(nStream, rest.data(), static_cast<unsigned>(rest.size()));
        if (n <= 0)
            return false;
        rest.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::vector<std::string> GetUtf8Arguments(int argc, char** argv)
{
    int nCount = 0;
    wchar_t** ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nCount);
    if (ppArgs == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < nCount; ++i)
        args.push_back(WideToUtf8(ppArgs[i]));
    ::LocalFree(ppArgs);
    return args;
}
