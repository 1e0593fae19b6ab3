#include "platform/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

// std::to_chars with a precision rounds the exact binary value, ties to even, as glibc's printf
// does; it leaves out nothing printf writes for finite values. Infinities and NaNs take printf
// itself, so their spelling ("inf", "-nan") stays the C library's.

namespace
{
// "00" to "99", two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// The largest magnitude whose scaled value stays below 4e15 for each count of decimals, worked
// out once by the compiler (which rounds its division as the processor would).
constexpr double kScaledLimits[] = {
    4.0e15 / 1e0,  4.0e15 / 1e1,  4.0e15 / 1e2,  4.0e15 / 1e3,  4.0e15 / 1e4,  4.0e15 / 1e5,
    4.0e15 / 1e6,  4.0e15 / 1e7,  4.0e15 / 1e8,  4.0e15 / 1e9,  4.0e15 / 1e10, 4.0e15 / 1e11,
    4.0e15 / 1e12, 4.0e15 / 1e13, 4.0e15 / 1e14, 4.0e15 / 1e15, 4.0e15 / 1e16, 4.0e15 / 1e17};

// Veltkamp's split: hi holds the upper 26 bits of x, lo the rest, and hi + lo == x exactly.
void SplitHalves(double x, double& hi, double& lo)
{
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const double c = kSplitter * x;
    hi = c - (c - x);
    lo = x - hi;
}

// The exact error a * b - fl(a * b) by Dekker's product, the value fma(a, b, -product) gives,
// without an fma: the processors the program is built for have none, and the library's stands
// in for it at the cost of a call. Exact whenever nothing overflows and the product is far from
// the subnormals, as RoundScaled's range ensures.
// The factors, then their rounded product, as the product is written.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
double ProductError(double a, double b, double product)
{
    double aHi = 0.0, aLo = 0.0, bHi = 0.0, bLo = 0.0;
    SplitHalves(a, aHi, aLo);
    SplitHalves(b, bHi, bLo);
    return ((aHi * bHi - product) + aHi * bLo + aLo * bHi) + aLo * bLo;
}

// The common case of metres and seconds: |value| scaled by 10^nDecimals stays below 2^52, so the
// scaled value, its whole part and the distance to the next half are exact doubles. The product
// is rounded once; its exact error, and the sign of (distance to the half + error), settle the
// rounding exactly, ties to even. False when the magnitude is outside that range.
// Magnitude, then decimals, as every formatter here; the tests hold each to printf over its range.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
inline bool RoundScaled(double magnitude, int nDecimals, unsigned long long& units)
{
    const double scale = kPowersOfTen[nDecimals];
    if (!(magnitude < kScaledLimits[nDecimals]) || (magnitude != 0.0 && magnitude < 1.0e-200))
        return false;
    const double scaled = magnitude * scale;
    const double error = ProductError(magnitude, scale, scaled); // magnitude * scale - scaled
    // The scaled value is neither negative nor as large as 2^53: its integer part is its floor,
    // and that integer is exact as a double again.
    units = static_cast<unsigned long long>(scaled);
    const auto whole = static_cast<double>(units);
    const double aboveHalf = (scaled - whole - 0.5) + error; // its sign is exact
    if (aboveHalf > 0.0 || (aboveHalf == 0.0 && (units & 1) != 0))
        ++units;
    return true;
}

// Value, then decimals, as every formatter here: an int, or a count built in as an
// std::integral_constant, for which the compiler lays out the loops below once and for all.
template <typename TDecimals> bool FormatFixedShort(char*& first, double value, TDecimals decimals)
{
    const int nDecimals = decimals;
    unsigned long long units = 0;
    if (!RoundScaled(std::fabs(value), nDecimals, units))
        return false;

    // Written from the last digit back, two at a time: the decimals (zeros too, so units below
    // 10^nDecimals read "0.0..."), the point, the whole digits (at least one), the sign. Units stay
    // below 4e15, sixteen digits at most.
    char text[32];
    char* p = text + sizeof text;
    int nLeft = nDecimals;
    for (; nLeft >= 2; nLeft -= 2)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (units % 100), 2);
        units /= 100;
    }
    if (nLeft == 1)
    {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (nDecimals > 0)
        *--p = '.';
    for (; units >= 100; units /= 100)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (units % 100), 2);
    }
    if (units >= 10)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * units, 2);
    }
    else
        *--p = static_cast<char>('0' + units);
    if (std::signbit(value))
        *--p = '-';
    const auto nLength = static_cast<size_t>(text + sizeof text - p);
    std::memcpy(first, p, nLength);
    first += nLength;
    return true;
}
} // namespace

char* FormatFixed(char* first, double value, int nDecimals)
{
    if (!std::isfinite(value))
        return first + std::snprintf(first, kNumberTextSize, "%.*f", nDecimals, value);
    // Metres, three decimals, are most of what a file run writes.
    if (nDecimals == 3
            ? FormatFixedShort(first, value, std::integral_constant<int, 3>{})
            : nDecimals >= 0 && nDecimals <= 17 && FormatFixedShort(first, value, nDecimals))
        return first;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, first + kNumberTextSize, value, std::chars_format::fixed, nDecimals)
        .ptr;
#else
    // A library without to_chars for double (the web page's, emscripten's libc++) has printf,
    // musl's, which also rounds the exact binary value, ties to even.
    return first + std::snprintf(first, kNumberTextSize, "%.*f", nDecimals, value);
#endif
}

char* FormatInt(char* first, int value)
{
    return std::to_chars(first, first + kNumberTextSize, value).ptr;
}

// Value, then width, as every formatter here; the tests hold each to printf over its range.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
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

namespace
{
char* WritePair(char* first, unsigned value)
{
    std::memcpy(first, kDigitPairs + 2 * value, 2);
    return first + 2;
}

// "% 3d" of whole degrees from 0 to 999: the space of the sign flag, then the digits,
// right-aligned in three.
char* FormatDegrees(char* first, unsigned value)
{
    *first++ = ' ';
    if (value < 10)
    {
        first[0] = ' ';
        first[1] = static_cast<char>('0' + value);
        return first + 2;
    }
    if (value < 100)
        return WritePair(first, value);
    *first++ = static_cast<char>('0' + value / 100);
    return WritePair(first, value % 100);
}

// "% 2d" of minutes from 0 to 99.
char* FormatMinutes(char* first, unsigned value)
{
    *first++ = ' ';
    if (value < 10)
    {
        *first++ = static_cast<char>('0' + value);
        return first;
    }
    return WritePair(first, value);
}
} // namespace

// The parts in the order the text writes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
char* FormatDmsUnits(char* first, unsigned nDegrees, unsigned nMinutes, unsigned nSecondUnits)
{
    first = FormatDegrees(first, nDegrees);
    *first++ = ' ';
    first = FormatMinutes(first, nMinutes);
    *first++ = ' ';
    // Below 60 seconds, at most 6000000 units: one or two whole digits, never padded.
    const unsigned whole = nSecondUnits / 100000;
    const unsigned fraction = nSecondUnits % 100000;
    if (whole >= 10)
        first = WritePair(first, whole);
    else
        *first++ = static_cast<char>('0' + whole);
    *first++ = '.';
    first = WritePair(first, fraction / 1000);
    first = WritePair(first, fraction / 10 % 100);
    *first++ = static_cast<char>('0' + fraction % 10);
    return first;
}

bool RoundHundredThousandths(double magnitude, unsigned long long& units)
{
    // Below the reach of RoundScaled the scaled value stays under 2^52: its whole part, its
    // fraction and every whole number and a half are exact doubles. Rounding keeps order, so the
    // rounded product lies on the same side of the half as the exact one, or on the half itself;
    // only there does the product's exact error decide.
    if (magnitude >= 0.0 && magnitude < kScaledLimits[5])
    {
        const double scaled = magnitude * kPowersOfTen[5];
        units = static_cast<unsigned long long>(scaled);
        const double fraction = scaled - static_cast<double>(units);
        if (fraction != 0.5)
        {
            units += fraction > 0.5 ? 1 : 0;
            return true;
        }
    }
    return RoundScaled(magnitude, 5, units);
}

// The parts in the order "% 3d % 2d %02.5lf" writes them; the tests hold it to printf.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
char* FormatDms(char* first, int nDegrees, int nMinutes, double dSeconds)
{
    // The parts of an angle as SplitDms leaves them, whole degrees below 1000, minutes below 100
    // and seconds below 60, are written from integers: the seconds scaled to hundred-thousandths
    // and rounded once, exactly and ties to even as printf rounds them. Any other parts take the
    // general writers.
    unsigned long long units = 0;
    if (nDegrees >= 0 && nDegrees < 1000 && nMinutes >= 0 && nMinutes < 100 &&
        !std::signbit(dSeconds) && dSeconds < 60.0 && RoundScaled(dSeconds, 5, units))
        return FormatDmsUnits(first, static_cast<unsigned>(nDegrees),
                              static_cast<unsigned>(nMinutes), static_cast<unsigned>(units));
    first = FormatSpaceInt(first, nDegrees, 3);
    *first++ = ' ';
    first = FormatSpaceInt(first, nMinutes, 2);
    *first++ = ' ';
    // The width of 2 never pads: the shortest text with five decimals has seven characters.
    return FormatFixed(first, dSeconds, 5);
}
