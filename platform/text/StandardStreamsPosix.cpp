#include "platform/text/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool OpenNullDeviceIfClosed(int fd)
{
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    // The lowest free number is taken, and the ones below fd are open by now.
    int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd)
    {
        ::dup2(opened, fd);
        ::close(opened);
    }
    return true;
}

bool WriteUtf8Text(int nStream, std::string_view text)
{
    if (nStream == STDOUT_FILENO)
        return WriteStandardOutput(text);
    if (WasClosedAtStart(nStream))
        return false;
    return std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
}

std::vector<std::string> GetUtf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
