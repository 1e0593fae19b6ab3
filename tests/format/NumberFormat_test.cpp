// Every fast formatter must write what snprintf writes with the format it stands in for, byte for
// byte: checked on a large deterministic random sample plus the values where rounding is
// decided by a tie (exact halves at the last decimal) and the seconds that carry into minutes.

#include "platform/text/NumberFormat.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/DataFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
std::string Printf(const char* format, auto... args)
{
    char text[kNumberTextSize + 64];
    int n = std::snprintf(text, sizeof text, format, args...);
    return std::string(text, static_cast<size_t>(n));
}

std::string Fixed(double value, int nDecimals)
{
    char text[kNumberTextSize];
    return std::string(text, FormatFixed(text, value, nDecimals));
}

// Doubles of every kind: any bit pattern (so every exponent, subnormals, infinities and NaNs),
// survey-sized metres, and exact ties at the third and fifth decimals (odd multiples of 1/16 and
// 1/64 on top of whole metres), with both signs.
std::vector<double> SampleDoubles()
{
    std::mt19937_64 random(20021203);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0005,
                                  0.0015,
                                  0.0625,
                                  2.5,
                                  0.9995,
                                  999999.9995,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::uniform_real_distribution<double> metres(-1.0e7, 1.0e7);
    std::uniform_int_distribution<int64_t> whole(0, 10000000);
    for (int i = 0; i < 200000; ++i)
    {
        const double sign = i % 2 ? -1.0 : 1.0;
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(metres(random));
        values.push_back(sign * (static_cast<double>(whole(random)) + (2 * (i % 8) + 1) / 16.0));
        values.push_back(sign *
                         (static_cast<double>(whole(random) % 60) + (2 * (i % 32) + 1) / 64.0));
    }
    return values;
}

TEST(FormatFixed, MatchesPrintfWithThreeAndFiveDecimals)
{
    for (double value : SampleDoubles())
    {
        ASSERT_EQ(Fixed(value, 3), Printf("%0.3lf", value)) << std::hexfloat << value;
        ASSERT_EQ(Fixed(value, 5), Printf("%.5f", value)) << std::hexfloat << value;
    }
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

// The converter's angle texts against printf of the parts SplitDms leaves, over whole angles and
// around the seconds carry (59.999995 seconds and the values on either side of it).
TEST(MakeDmsTexts, TextsMatchPrintfOfTheSplitParts)
{
    CCoordConverter converter;
    const double k = converter.m_dDegreesPerRadian;
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> degrees(0.0, 180.0);
    std::vector<double> angles;
    angles.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        angles.push_back(degrees(random) / k);
    for (double whole : {0.0, 19.0, 99.0, 119.0})
        for (double s : {59.999994, 59.9999949, 59.999995, 59.9999951, 59.999996, 59.9999999,
                         30.000005, 0.000005, 0.0000049})
            for (int minutes : {0, 7, 59})
                angles.push_back((whole + minutes / 60.0 + s / 3600.0) / k);
    for (size_t i = 0; i + 1 < angles.size(); i += 2)
    {
        converter.m_dLatitude = angles[i];
        converter.m_dLongitude = angles[i + 1];
        converter.MakeDmsTexts();

        CCoordConverter reference;
        reference.SplitDms(angles[i], k);
        const std::string latitude = Printf("% 3d % 2d %02.5lf", reference.m_nDegrees,
                                            reference.m_nMinutes, reference.m_dSeconds);
        reference.SplitDms(angles[i + 1], k);
        const std::string longitude = Printf("% 3d % 2d %02.5lf", reference.m_nDegrees,
                                             reference.m_nMinutes, reference.m_dSeconds);
        ASSERT_EQ(converter.m_strLatitude.str(), latitude) << std::hexfloat << angles[i];
        ASSERT_EQ(converter.m_strLongitude.str(), longitude) << std::hexfloat << angles[i + 1];
        // A carried text never shows 60 seconds or 60 minutes.
        ASSERT_EQ(latitude.find(" 60."), std::string::npos) << latitude;
    }
}

// The record lines of the grid kinds against the formats they stand for.
TEST(ComposeRecordLine, MatchesPrintfOfTheRecordFormats)
{
    CCoordConverter converter;
    const CString zone = "99 30", station = "Cerro Alto";
    const std::vector<double> values = SampleDoubles();
    CString line;
    CPointValues point;
    for (size_t i = 0; i + 1 < values.size(); i += 7)
    {
        converter.m_dNorthing = values[i];
        converter.m_dEasting = values[i + 1];
        converter.m_dZone = static_cast<double>(i % 61);
        ComposePointValues(point, g_kinds[GeoToUtm], converter, zone);
        ComposeRecordLine(line, point, station);
        ASSERT_EQ(line.str(), Printf("%0.3lf\t%0.3lf\t%d\t%s", values[i], values[i + 1],
                                     static_cast<int>(i % 61), "Cerro Alto"));
        ComposePointValues(point, g_kinds[UtmToTme], converter, zone);
        ComposeRecordLine(line, point, station);
        ASSERT_EQ(line.str(), Printf("%0.3lf\t%0.3lf\t%s\t%s", values[i], values[i + 1], "99 30",
                                     "Cerro Alto"));
    }
}
} // namespace
