#include "platform/text/StandardStreams.h"

#include "platform/text/TextFile.h"

bool WriteStandardOutput(std::string_view text)
{
    CTextFile output;
    output.OpenStandard(CTextFile::modeWrite);
    bool bOk = output.Write(text.data(), text.size());
    return output.Close() && bOk;
}
