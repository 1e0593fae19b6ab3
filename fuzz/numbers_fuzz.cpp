// The number readers against the C library they stand in for: ReadInt must give what strtol
// gives, held to the int range, and ReadDouble exactly what strtod gives in the "C" locale.

#include "fuzz/FuzzSupport.h"
#include "platform/text/Numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The C functions read up to the first NUL; so does the reference copy.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* psz = text.c_str();

    errno = 0;
    long nExpected = std::strtol(psz, nullptr, 10);
    if (nExpected > INT_MAX)
        nExpected = INT_MAX;
    if (nExpected < INT_MIN)
        nExpected = INT_MIN;
    FUZZ_REQUIRE(ReadInt(psz) == nExpected);
    FUZZ_REQUIRE(ReadInt(std::string_view(text)) == nExpected);

    const double dExpected = std::strtod(psz, nullptr);
    const double d = ReadDouble(psz);
    const double dView = ReadDouble(std::string_view(text));
    if (std::isnan(dExpected))
    {
        FUZZ_REQUIRE(std::isnan(d) && std::isnan(dView));
        FUZZ_REQUIRE(std::signbit(d) == std::signbit(dExpected));
    }
    else
    {
        FUZZ_REQUIRE(std::memcmp(&d, &dExpected, sizeof d) == 0);
        FUZZ_REQUIRE(std::memcmp(&dView, &dExpected, sizeof d) == 0);
    }
    return 0;
}
