// Every fast formatter must write what snprintf writes with the format it stands in for, byte for
// byte: checked on a large deterministic random sample plus the values where rounding is
// decided by a tie (exact halves at the last decimal) and the seconds that carry into minutes.

#include "platform/text/NumberFormat.h"
#include "tests/support/PrintfSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
std::string Fixed(double value, int nDecimals)
{
    char text[kNumberTextSize];
    return std::string(text, FormatFixed(text, value, nDecimals));
}

TEST(FormatFixed, MatchesPrintfWithThreeAndFiveDecimals)
{
    for (double value : SampleDoubles())
    {
        ASSERT_EQ(Fixed(value, 3), Printf("%0.3lf", value)) << std::hexfloat << value;
        ASSERT_EQ(Fixed(value, 5), Printf("%.5f", value)) << std::hexfloat << value;
    }
}

// Every count of decimals the formatter takes, the even and odd ones, none at all and the
// largest, on every tenth sample value: the digits are written two at a time from the last one.
TEST(FormatFixed, MatchesPrintfWithEveryCountOfDecimals)
{
    const std::vector<double> values = SampleDoubles();
    for (int nDecimals = 0; nDecimals <= 17; ++nDecimals)
        for (size_t i = 0; i < values.size(); i += 10)
            ASSERT_EQ(Fixed(values[i], nDecimals), Printf("%.*f", nDecimals, values[i]))
                << nDecimals << " decimals, " << std::hexfloat << values[i];
}

TEST(FormatFixed, ExactTiesRoundToEvenAsPrintfDoes)
{
    // The ties printf settles toward the even digit; a formatter that rounds half up fails here.
    EXPECT_EQ(Fixed(0.0625, 3), "0.062");
    EXPECT_EQ(Fixed(0.1875, 3), "0.188");
    EXPECT_EQ(Fixed(-2147874.0625, 3), "-2147874.062");
    EXPECT_EQ(Fixed(0.015625, 5), "0.01562");
}

TEST(FormatInt, MatchesPrintfPlainAndWithSpaceFlag)
{
    std::mt19937 random(7);
    std::vector<int> values = {0,
                               1,
                               -1,
                               9,
                               -9,
                               10,
                               -10,
                               99,
                               100,
                               -100,
                               999,
                               1000,
                               std::numeric_limits<int>::max(),
                               std::numeric_limits<int>::min()};
    for (int i = 0; i < 100000; ++i)
        values.push_back(static_cast<int>(random()) >> (i % 31));
    for (int value : values)
    {
        char text[kNumberTextSize];
        ASSERT_EQ(std::string(text, FormatInt(text, value)), Printf("%d", value)) << value;
        ASSERT_EQ(std::string(text, FormatSpaceInt(text, value, 3)), Printf("% 3d", value))
            << value;
        ASSERT_EQ(std::string(text, FormatSpaceInt(text, value, 2)), Printf("% 2d", value))
            << value;
    }
}

TEST(FormatDms, MatchesPrintfWhereTheSecondsAreWrittenFromIntegers)
{
    // The edges of the integer path: a tie at the fifth decimal (1/64), the carry of a rounding
    // into a second whole digit and into 60, the smallest seconds and the bounds of the parts
    // it takes (degrees to 999, minutes to 99, seconds below 60).
    const double seconds[] = {0.0,       1.0 / 64.0, 3.0 / 64.0, 9.999995,   9.9999949999,
                              59.999994, 59.9999949, 59.999995,  59.9999951, 59.99999999,
                              1e-200,    1e-201,     5e-324,     60.0,       -0.0};
    const int parts[][2] = {{0, 0}, {9, 9}, {10, 10}, {99, 59}, {100, 99}, {999, 99}, {1000, 100}};
    for (const double s : seconds)
        for (const auto& part : parts)
        {
            char text[kNumberTextSize + 32];
            ASSERT_EQ(std::string(text, FormatDms(text, part[0], part[1], s)),
                      Printf("% 3d % 2d %02.5lf", part[0], part[1], s))
                << part[0] << ' ' << part[1] << ' ' << std::hexfloat << s;
        }
}

TEST(FormatDms, MatchesPrintfOnAnyParts)
{
    std::mt19937_64 random(11);
    const std::vector<double> seconds = SampleDoubles();
    for (size_t i = 0; i < seconds.size(); i += 3)
    {
        const int nDegrees = static_cast<int>(random() % 400) - 200;
        const int nMinutes = static_cast<int>(random() % 70) - 5;
        char text[kNumberTextSize + 32];
        ASSERT_EQ(std::string(text, FormatDms(text, nDegrees, nMinutes, seconds[i])),
                  Printf("% 3d % 2d %02.5lf", nDegrees, nMinutes, seconds[i]))
            << nDegrees << ' ' << nMinutes << ' ' << std::hexfloat << seconds[i];
    }
}
// The rounding to hundred-thousandths against printf's fifth decimal: the sample doubles it
// takes, exact ties (odd multiples of 1/64), which the product's exact error decides, and the
// decimal near-ties (a 5 in the sixth decimal, never exact in binary, whose product may round
// onto the half), each with a few ulps either side, up to its reach of 4e10.
TEST(RoundHundredThousandths, MatchesPrintfsFifthDecimal)
{
    std::vector<double> values;
    for (double value : SampleDoubles())
        if (!std::signbit(value) && value < 4.0e10)
            values.push_back(value);
    std::vector<double> centres = {0.000005,           0.000015,       1.0 / 64.0,
                                   59.999995,          9999999.999995, 1.0e7,
                                   1.0e7 + 1.0 / 64.0, 3.0e10 + 0.5,   3.9999e10 + 0.25};
    for (double whole = 1.0; whole < 1.0e7; whole *= 7.0)
        centres.insert(centres.end(), {whole + 3.0 / 64.0, whole + 0.123455, whole + 0.000005});
    AddUlpsAround(values, centres, 5);
    for (double value : values)
    {
        unsigned long long units = 0;
        ASSERT_TRUE(RoundHundredThousandths(value, units)) << std::hexfloat << value;
        const std::string text = Printf("%.5f", value);
        const std::string digits = text.substr(0, text.size() - 6) + text.substr(text.size() - 5);
        ASSERT_EQ(units, std::stoull(digits)) << std::hexfloat << value;
    }
    unsigned long long units = 0;
    for (double refused : {-1.0, -0.000005, 4.0e10, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(RoundHundredThousandths(refused, units)) << refused;
}
} // namespace
