#include "platform/text/StandardStreams.h"

#include "platform/text/TextFile.h"

namespace
{
// A process has one set of standard streams, so this is the process's: which were closed when
// it started.
bool s_bClosedAtStart[3] = {};
} // namespace

void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        s_bClosedAtStart[fd] = OpenNullDeviceIfClosed(fd);
}

bool WasClosedAtStart(int fd)
{
    return fd >= 0 && fd <= 2 && s_bClosedAtStart[fd];
}

bool WriteStandardOutput(std::string_view text)
{
    CTextFile output;
    if (!output.OpenStandard(CTextFile::modeWrite))
        return false;
    bool bOk = output.Write(text.data(), text.size());
    return output.Close() && bOk;
}
