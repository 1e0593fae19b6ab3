#include "platform/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

// std::to_chars with a precision rounds the exact binary value, ties to even, as glibc's printf
// does; it leaves out nothing printf writes for finite values. Infinities and NaNs take printf
// itself, so their spelling ("inf", "-nan") stays the C library's.

char* FormatFixed(char* first, double value, int nDecimals)
{
    if (!std::isfinite(value))
        return first + std::snprintf(first, kNumberTextSize, "%.*f", nDecimals, value);
    return std::to_chars(first, first + kNumberTextSize, value, std::chars_format::fixed, nDecimals)
        .ptr;
}

char* FormatInt(char* first, int value)
{
    return std::to_chars(first, first + kNumberTextSize, value).ptr;
}

char* FormatSpaceInt(char* first, int value, int nWidth)
{
    char digits[16];
    char* p = digits;
    *p++ = value < 0 ? '-' : ' ';
    // The magnitude as unsigned, so INT_MIN has one.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    p = std::to_chars(p, digits + sizeof digits, magnitude).ptr;
    const int nLength = static_cast<int>(p - digits);
    for (int i = nLength; i < nWidth; ++i)
        *first++ = ' ';
    std::memcpy(first, digits, static_cast<size_t>(nLength));
    return first + nLength;
}

char* FormatDms(char* first, int nDegrees, int nMinutes, double dSeconds)
{
    first = FormatSpaceInt(first, nDegrees, 3);
    *first++ = ' ';
    first = FormatSpaceInt(first, nMinutes, 2);
    *first++ = ' ';
    // The width of 2 never pads: the shortest text with five decimals has seven characters.
    return FormatFixed(first, dSeconds, 5);
}
