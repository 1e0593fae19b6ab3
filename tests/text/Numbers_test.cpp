#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
struct IntCase
{
    const char* name;
    const char* text;
    int expected;
};

const IntCase kIntCases[] = {
    {"empty", "", 0},
    {"plain", "14", 14},
    {"leading C white space", " \t\n\v\f\r14", 14},
    {"plus sign", "+14", 14},
    {"minus sign", "-14", -14},
    {"stops at a point", "14.9", 14},
    {"stops at a letter", "14abc", 14},
    {"stops at an inner space", "1 4", 1},
    {"no digits", "abc", 0},
    {"zeros", "000", 0},
    {"two signs", "+-5", 0},
    {"space after the sign", "- 5", 0},
    {"no-break space is not white space",
     "\xA0"
     "5",
     0},
    {"largest int", "2147483647", INT_MAX},
    {"smallest int", "-2147483648", INT_MIN},
};

// Where atoi's result is undefined (and in practice wraps), the reading saturates.
const IntCase kOverflowCases[] = {
    {"one above the largest", "2147483648", INT_MAX},
    {"one below the smallest", "-2147483649", INT_MIN},
    {"2^32 + 14 does not come back as 14", "4294967310", INT_MAX},
    {"far beyond 64 bits", "99999999999999999999999999999", INT_MAX},
    {"many leading zeros are no overflow", "0000000000000000000000014", 14},
};
} // namespace

TEST(ReadInt, ReadsAsAtoi)
{
    for (const IntCase& c : kIntCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadInt(c.text), c.expected);
        EXPECT_EQ(ReadInt(c.text), std::atoi(c.text)); // the C library agrees within range
        EXPECT_EQ(ReadInt(std::string_view(c.text)), c.expected);
    }
}

TEST(ReadInt, SaturatesOutsideThe32BitRange)
{
    for (const IntCase& c : kOverflowCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadInt(c.text), c.expected);
    }
}

TEST(ReadInt, ReadsOnlyTheViewAndToleratesNull)
{
    EXPECT_EQ(ReadInt(std::string_view("12345", 2)), 12);
    EXPECT_EQ(ReadInt(static_cast<const char*>(nullptr)), 0);
}

namespace
{
struct DoubleCase
{
    const char* name;
    const char* text;
    double expected;
};

const DoubleCase kDoubleCases[] = {
    {"empty", "", 0.0},
    {"white space only", " \t ", 0.0},
    {"metres with white space around", "  2154321.75 ", 2154321.75},
    {"lone point", ".", 0.0},
    {"stops before a second point", "12.5.3", 12.5},
    {"point first", ".5", 0.5},
    {"point last", "5.", 5.0},
    {"signs", "-5", -5.0},
    {"plus and point", "+.25", 0.25},
    {"two signs", "+-1", 0.0},
    {"comma is no decimal point", "1,5", 1.0},
    {"exponent", "1.5e3", 1500.0},
    {"exponent with sign", "15E-1", 1.5},
    {"letter e without digits", "1e", 1.0},
    {"exponent sign without digits", "1e+", 1.0},
    {"hexadecimal", "0x1.8p1", 3.0},
    {"hexadecimal without exponent", "0XfF", 255.0},
    {"hexadecimal prefix alone", "0x", 0.0},
    {"hexadecimal prefix before a non-digit", "0xg", 0.0},
    {"hexadecimal exponent with two signs", "0x8p+-1", 8.0},
    {"hexadecimal, two signs before a huge exponent", "0xap+-2000", 10.0},
    {"infinity", "inf", HUGE_VAL},
    {"long infinity any case", "-InFiNiTy", -HUGE_VAL},
    {"too large", "1e400", HUGE_VAL},
    {"too large negative", "-1e400", -HUGE_VAL},
    {"hexadecimal too large", "0x1p99999", HUGE_VAL},
    {"hexadecimal too small", "0x0.0001p-1080", 0.0},
    {"too small", "1e-400", 0.0},
    {"too small after zeros", "0.0000000001e-320", 0.0},
    {"large mantissa, small value", "100000000000000000000e-400", 0.0},
    {"subnormal survives", "4e-320", 4e-320},
    {"huge exponent text", "1e99999999999999999999", HUGE_VAL},
};
} // namespace

TEST(ReadDouble, ReadsAsAtof)
{
    for (const DoubleCase& c : kDoubleCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadDouble(c.text), c.expected);
        // The C library, in the "C" locale this test runs in, is the reference.
        EXPECT_EQ(ReadDouble(c.text), std::strtod(c.text, nullptr));
    }
}

TEST(ReadDouble, SaturatesLongDigitTexts)
{
    const std::string large = "1" + std::string(400, '0');
    const std::string small = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ReadDouble(large), HUGE_VAL);
    EXPECT_EQ(ReadDouble(small), 0.0);
    EXPECT_EQ(ReadDouble(small + "e400"), 1e-1);
    // Leading zeros carry no magnitude: this is 1e-401, not a number above the range.
    EXPECT_EQ(ReadDouble(std::string(500, '0') + small.substr(1)), 0.0);
}

TEST(ReadDouble, ReadsNotANumber)
{
    EXPECT_TRUE(std::isnan(ReadDouble("nan")));
    EXPECT_TRUE(std::isnan(ReadDouble(" NaN(1234)x")));
    EXPECT_TRUE(std::signbit(ReadDouble("-nan")));
}

TEST(ReadDouble, KeepsZeroSigns)
{
    EXPECT_TRUE(std::signbit(ReadDouble("-0")));
    EXPECT_FALSE(std::signbit(ReadDouble("-x"))); // nothing read is a plain zero
}

TEST(ReadDouble, ReadsOnlyTheViewAndToleratesNull)
{
    EXPECT_EQ(ReadDouble(std::string_view("2.75", 3)), 2.7);
    EXPECT_EQ(ReadDouble(static_cast<const char*>(nullptr)), 0.0);
}

TEST(ReadDouble, IgnoresTheLocaleDecimalComma)
{
    const char* commaLocales[] = {"es_MX.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name))
        {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const double point = ReadDouble("12.5");
    const double comma = ReadDouble("12,5");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(point, 12.5);
    EXPECT_EQ(comma, 12.0);
}
