// The number writers against the printf conversions they stand in for, byte for byte: FormatFixed
// as "%.*f", FormatInt as "%d", FormatSpaceInt as "% *d" and FormatDms as "% 3d % 2d %02.5lf".
// The input is read as a double's bits, two ints, a count of decimals and a width; a second
// double made from an int and a power of two lands on exact ties and on the metres and seconds
// the program writes every day, which raw bit patterns seldom reach.

#include "fuzz/FuzzSupport.h"
#include "platform/text/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Reads the next sizeof(T) bytes as a T; missing bytes read as zero.
template <typename T> T Take(const uint8_t*& data, size_t& size)
{
    unsigned char bytes[sizeof(T)] = {};
    const size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(bytes, data, n);
    data += n;
    size -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

std::string Reference(const char* pszFormat, auto... args)
{
    char text[kNumberTextSize + 64];
    const int n = std::snprintf(text, sizeof text, pszFormat, args...);
    FUZZ_REQUIRE(n >= 0 && static_cast<size_t>(n) < sizeof text);
    return std::string(text, static_cast<size_t>(n));
}

// The text a writer produced; the guard bytes past kNumberTextSize must stay untouched.
template <typename Write> std::string Written(Write write)
{
    char text[kNumberTextSize + 16];
    std::memset(text, '#', sizeof text);
    char* end = write(text);
    FUZZ_REQUIRE(end >= text && end <= text + kNumberTextSize);
    for (size_t i = kNumberTextSize; i < sizeof text; ++i)
        FUZZ_REQUIRE(text[i] == '#');
    return std::string(text, end);
}

void CheckDouble(double value, int nDecimals, int nDegrees, int nMinutes)
{
    FUZZ_REQUIRE(Written([&](char* p) { return FormatFixed(p, value, nDecimals); }) ==
                 Reference("%.*f", nDecimals, value));
    FUZZ_REQUIRE(Written([&](char* p) { return FormatFixed(p, value, 3); }) ==
                 Reference("%0.3lf", value));
    FUZZ_REQUIRE(Written([&](char* p) { return FormatDms(p, nDegrees, nMinutes, value); }) ==
                 Reference("% 3d % 2d %02.5lf", nDegrees, nMinutes, value));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bits = Take<uint64_t>(data, size);
    const auto nFirst = Take<int32_t>(data, size);
    const auto nSecond = Take<int32_t>(data, size);
    const auto byDecimals = Take<uint8_t>(data, size);
    const auto byWidth = Take<uint8_t>(data, size);

    double value;
    std::memcpy(&value, &bits, sizeof value);
    const int nDecimals = byDecimals % 18;
    // Widths a caller could ask for within the buffer; the program itself uses 2 and 3.
    const int nWidth = byWidth % 64;

    CheckDouble(value, nDecimals, nFirst, nSecond);
    // nFirst / 2^k: exact dyadic values, ties at every number of decimals, either sign of zero.
    const double dyadic = std::ldexp(static_cast<double>(nFirst), -(byWidth % 80));
    CheckDouble(bits & 1 ? -dyadic : dyadic, nDecimals, nSecond, nFirst);

    FUZZ_REQUIRE(Written([&](char* p) { return FormatInt(p, nFirst); }) == Reference("%d", nFirst));
    FUZZ_REQUIRE(Written([&](char* p) { return FormatSpaceInt(p, nSecond, nWidth); }) ==
                 Reference("% *d", nWidth, nSecond));
    return 0;
}
