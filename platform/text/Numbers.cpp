#include "platform/text/Numbers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// ReadDouble leans on std::from_chars, which is locale-free and does not allocate, and adds
// what strtod accepts and from_chars does not: leading white space, a '+' sign, the "0x" prefix
// of hexadecimal numbers and a saturated result when the value is out of range.

namespace
{
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsHexDigit(char ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Skips white space and one sign; returns true when the sign was '-'.
bool SkipSpaceAndSign(const char*& p, const char* end)
{
    while (p != end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
    }
    return negative;
}

// Where strtod ends a hexadecimal number (its digits after the "0x"): the digits, a point and
// more digits, then a binary exponent only when a digit follows its 'p' and at most one sign.
// from_chars reads further and takes "8p+-1" for 8 times 2 to the -1.
const char* HexNumberEnd(const char* p, const char* end)
{
    while (p != end && IsHexDigit(*p))
        ++p;
    if (p != end && *p == '.')
        for (++p; p != end && IsHexDigit(*p); ++p)
            ;
    if (p == end || (*p != 'p' && *p != 'P'))
        return p;
    const char* exponent = p + 1;
    if (exponent != end && (*exponent == '+' || *exponent == '-'))
        ++exponent;
    return exponent != end && IsDigit(*exponent) ? end : p;
}

// For a number that from_chars matched but could not represent: true when it lies above the
// double range, false when below. Only the sign of its order of magnitude matters: the count of
// significant integer digits, or minus the zeros after the point, plus the exponent (scaled to
// the same base for hexadecimal numbers, where a digit is four bits and the exponent counts
// bits).
bool IsOverflow(const char* p, const char* end, bool hex)
{
    auto isDigit = hex ? IsHexDigit : IsDigit;
    const int digitWeight = hex ? 4 : 1;
    int64_t magnitude = 0;
    bool significant = false;
    while (p != end && isDigit(*p))
    {
        if (*p != '0')
            significant = true;
        if (significant && magnitude < INT32_MAX)
            magnitude += digitWeight;
        ++p;
    }
    if (p != end && *p == '.')
    {
        ++p;
        while (!significant && p != end && *p == '0')
        {
            if (magnitude > INT32_MIN)
                magnitude -= digitWeight;
            ++p;
        }
        while (p != end && isDigit(*p))
            ++p;
    }
    if (p != end && (*p == (hex ? 'p' : 'e') || *p == (hex ? 'P' : 'E')))
    {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *(p++) == '-';
        int64_t exponent = 0;
        while (p != end && IsDigit(*p))
        {
            if (exponent < INT32_MAX)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

// The number in [p, end) as from_chars reads it: hex digits without their "0x" when hex, and
// no sign or white space before it. A standard library without from_chars for double (the
// web page's, emscripten's libc++) has strtod read a copy of it: that strtod (musl's) rounds
// correctly too, its locale is always "C" there, and ERANGE with 0 or infinity is from_chars'
// result_out_of_range.
std::from_chars_result ReadNumber(const char* p, const char* end, bool hex, double& value)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return hex ? std::from_chars(p, HexNumberEnd(p, end), value, std::chars_format::hex)
               : std::from_chars(p, end, value, std::chars_format::general);
#else
    const std::string number = (hex ? "0x" : "") + std::string(p, hex ? HexNumberEnd(p, end) : end);
    char* pszEnd = nullptr;
    errno = 0;
    const double read = std::strtod(number.c_str(), &pszEnd);
    const size_t nTaken = static_cast<size_t>(pszEnd - number.c_str());
    // strtod takes "0x" alone as 0 and stops after the "0"; from_chars takes no such number.
    if (nTaken == 0 || (hex && nTaken <= 2))
        return {p, std::errc::invalid_argument};
    const char* ptr = p + (nTaken - (hex ? 2 : 0));
    if (errno == ERANGE && (read == 0.0 || std::isinf(read)))
        return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
#endif
}
} // namespace

int ReadInt(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    // Accumulated as a magnitude; INT_MIN's magnitude is one more than INT_MAX's.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (; p != end && IsDigit(*p); ++p)
    {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude >= limit)
        {
            magnitude = limit;
            break;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ReadInt(const char* psz)
{
    return ReadInt(std::string_view(psz ? psz : ""));
}

double ReadDouble(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    // from_chars takes a '-' of its own; a second sign ends the number here, as in strtod.
    if (p != end && (*p == '+' || *p == '-'))
        return 0.0;

    bool hex = false;
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    {
        const char* digits = p + 2;
        // "0x" alone, or before something that is no hexadecimal number, is the number 0.
        if (digits != end &&
            (IsHexDigit(*digits) || (*digits == '.' && digits + 1 != end && IsHexDigit(digits[1]))))
        {
            hex = true;
            p = digits;
        }
    }

    double value = 0.0;
    const auto result = ReadNumber(p, end, hex, value);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        value = IsOverflow(p, result.ptr, hex) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

double ReadDouble(const char* psz)
{
    return ReadDouble(std::string_view(psz ? psz : ""));
}
