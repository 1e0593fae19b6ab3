// The header reader over any bytes, for every conversion kind; a header it accepts is written
// out again and must read back the same.

#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/DataFile.h"

#include <cstdint>

namespace
{
// A kind that reads what kind writes.
const CKindInfo& KindReadingBack(const CKindInfo& kind)
{
    int nReader = 0;
    while (g_kinds[nReader].inputProjection != kind.outputProjection)
        ++nReader;
    return g_kinds[nReader];
}

bool HasNewline(const CString& text)
{
    return text.Find('\n') >= 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CMemFile input("header-in"), output("header-out");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    input.Store(bytes);

    for (const CKindInfo& kind : g_kinds)
    {
        CTextFile file;
        FUZZ_REQUIRE(file.Open(input.Path(), CTextFile::modeRead));
        CString strProject = "x", strDate = "x";
        FileProjection projection = static_cast<FileProjection>(0);
        CString message = ReadHeader(file, kind, strProject, strDate, projection);
        if (!message.IsEmpty())
        {
            FUZZ_REQUIRE(HeaderMessages().count(message.str()) == 1);
            continue;
        }
        FUZZ_REQUIRE(projection == kind.inputProjection);
        // Each value is a piece of one line, read whole: it stands in the input as it is.
        FUZZ_REQUIRE(bytes.find(strProject.str()) != std::string::npos);
        FUZZ_REQUIRE(bytes.find(strDate.str()) != std::string::npos);
        FUZZ_REQUIRE(!HasNewline(strProject) && !HasNewline(strDate));

        CTextFile out;
        FUZZ_REQUIRE(out.Open(output.Path(), CTextFile::modeWrite));
        FUZZ_REQUIRE(WriteHeader(out, kind, strProject, strDate, "in.dat").IsEmpty());
        FUZZ_REQUIRE(out.Close());

        CTextFile back;
        FUZZ_REQUIRE(back.Open(output.Path(), CTextFile::modeRead));
        CString strProjectBack, strDateBack;
        FileProjection projectionBack = static_cast<FileProjection>(0);
        FUZZ_REQUIRE(
            ReadHeader(back, KindReadingBack(kind), strProjectBack, strDateBack, projectionBack)
                .IsEmpty());
        FUZZ_REQUIRE(strProjectBack == strProject);
        FUZZ_REQUIRE(strDateBack == strDate);
    }
    return 0;
}
