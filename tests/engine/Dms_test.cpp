// Angles as degree, minute and second texts, the sign helpers, and angles that cannot be split.

#include "tests/engine/EngineTestSupport.h"
#include "tests/support/PrintfSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
struct DmsRow
{
    const char* name;
    double degrees, minutes, seconds;
    const char* text; // byte for byte
};

TEST(DmsText, FormatsAndCarries)
{
    const DmsRow rows[] = {
        {"two-digit degrees", 19, 25, 30.5, " 19  25 30.50000"},
        {"single-digit minutes", 99, 5, 7.25, " 99  5 7.25000"},
        {"three-digit degrees", 105, 30, 0, " 105  30 0.00000"},
        {"zero", 0, 0, 0, "  0  0 0.00000"},
        {"seconds carry", 19, 25, 59.999996, " 19  26 0.00000"},
        {"just short of the carry", 19, 25, 59.999994, " 19  25 59.99999"},
        {"seconds then minutes carry", 19, 59, 59.999996, " 20  0 0.00000"},
        {"carry into three-digit degrees", 119, 59, 59.9999951, " 120  0 0.00000"},
    };
    for (const DmsRow& row : rows)
    {
        CCoordConverter cc;
        cc.m_dLatitude = DmsToRadians(cc, row.degrees, row.minutes, row.seconds);
        cc.m_dLongitude = cc.m_dLatitude;
        cc.MakeDmsTexts();
        EXPECT_STREQ(cc.GetLatitudeText(), row.text) << row.name;
        EXPECT_STREQ(cc.GetLongitudeText(), row.text) << row.name;
    }
}

TEST(DmsText, SouthAndEastBecomeMagnitudesAndThePartsAreTheLongitudes)
{
    CCoordConverter cc;
    cc.m_dLatitude = -DmsToRadians(cc, 19, 30);
    cc.m_dLongitude = -DmsToRadians(cc, 1, 2, 3.5);
    cc.MakeDmsTexts();
    EXPECT_STREQ(cc.GetLatitudeText(), " 19  30 0.00000");
    EXPECT_STREQ(cc.GetLongitudeText(), "  1  2 3.50000");
    EXPECT_EQ(cc.m_dLatitude, DmsToRadians(cc, 19, 30));
    EXPECT_GT(cc.m_dLongitude, 0.0);
    EXPECT_EQ(cc.m_nDegrees, 1);
    EXPECT_EQ(cc.m_nMinutes, 2);
    EXPECT_NEAR(cc.m_dSeconds, 3.5, 1e-9);
}

TEST(ApplySign, TakesTheSignOfTheSourceOnly)
{
    CCoordConverter cc;
    EXPECT_EQ(cc.ApplySign(60.0, -0.5), -60.0);
    EXPECT_EQ(cc.ApplySign(-60.0, 0.5), 60.0);
    EXPECT_EQ(cc.ApplySign(-60.0, 0.0), 60.0);
    EXPECT_EQ(cc.ApplySign(-60.0, -0.0), 60.0); // negative zero is not below zero
    EXPECT_EQ(cc.ApplySign(1, -3), -1);
    EXPECT_EQ(cc.ApplySign(-1, 0), 1);
    EXPECT_EQ(cc.ApplySign(-7, 2), 7);
    // |INT_MIN| has no int: it saturates instead of overflowing.
    EXPECT_EQ(cc.ApplySign(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(cc.ApplySign(INT_MIN, -1), -INT_MAX);
}

struct SplitRow
{
    const char* name;
    double angle; // radians
    int degrees, minutes;
    double seconds; // NaN: expect NaN
};

// Angles from absurd grid inputs: nothing that cannot be an int is converted to one. Degrees that
// do not fit come out as 0 0 and seconds of NaN (no number) or infinity (too large).
TEST(SplitDms, AnglesBeyondAnIntAreDefined)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CCoordConverter probe;
    const double k = probe.m_dDegreesPerRadian;
    const SplitRow rows[] = {
        {"not a number", nan, 0, 0, nan},
        {"infinite", inf, 0, 0, inf},
        {"negative infinite", -inf, 0, 0, inf},
        {"huge", 1e300, 0, 0, inf},
    };
    for (const SplitRow& row : rows)
    {
        CCoordConverter cc;
        cc.SplitDms(row.angle, k);
        EXPECT_EQ(cc.m_nDegrees, row.degrees) << row.name;
        EXPECT_EQ(cc.m_nMinutes, row.minutes) << row.name;
        if (std::isnan(row.seconds))
            EXPECT_TRUE(std::isnan(cc.m_dSeconds)) << row.name;
        else
            EXPECT_EQ(cc.m_dSeconds, row.seconds) << row.name;
    }
}

// At the int boundary the angle is given in degrees (factor 1) so that its arc-seconds are exact.
TEST(SplitDms, DegreesUpToOneBelowIntMaxSplit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const SplitRow rows[] = {
        {"largest degrees that split", 2147483646.5, 2147483646, 30, 0.0},
        {"degrees at INT_MAX, one kept for the carry", 2147483647.0, 0, 0, inf},
        {"degrees one past INT_MAX", 2147483648.0, 0, 0, inf},
        {"largest negative degrees that split", -2147483646.25, -2147483646, 15, 0.0},
        {"negative degrees at -INT_MAX", -2147483647.0, 0, 0, inf},
    };
    for (const SplitRow& row : rows)
    {
        CCoordConverter cc;
        cc.SplitDms(row.angle, 1.0);
        EXPECT_EQ(cc.m_nDegrees, row.degrees) << row.name;
        EXPECT_EQ(cc.m_nMinutes, row.minutes) << row.name;
        EXPECT_EQ(cc.m_dSeconds, row.seconds) << row.name;
    }
}

// The split by division alone, as every angle was split before the quicker product: whole
// degrees, then whole minutes, by trunc of the quotients (carry left out; both sides share it).
// The parts in the order of the text: degrees, minutes, seconds.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void DivisionSplit(double arcSeconds, int& degrees, int& minutes, double& seconds)
{
    degrees = static_cast<int>(std::trunc(arcSeconds / 3600.0));
    double s = arcSeconds - degrees * 3600.0;
    minutes = static_cast<int>(s / 60.0);
    seconds = s - minutes * 60.0;
}

// The quicker split leaves what the division leaves, to the bit: over random angles, and over
// arc-seconds a few ulps either side of every whole minute and degree, where a product with the
// reciprocal and the quotient can disagree on the whole part. Seconds near 60 are left out, the
// carry changes them on both sides alike; the degree factor 1/3600 makes the arc-seconds exact.
TEST(SplitDms, QuickSplitAgreesWithDivisionToTheBit)
{
    std::vector<double> arcSeconds;
    arcSeconds.reserve(200000 + 10801 * 10 + 2);
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> uniform(0.0, 648000.0);
    for (int i = 0; i < 200000; ++i)
        arcSeconds.push_back(uniform(random));
    for (double minute = 0.0; minute <= 648000.0; minute += 60.0)
    {
        double below = minute, above = minute;
        for (int step = 0; step < 4; ++step)
        {
            arcSeconds.push_back(below);
            arcSeconds.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e9);
        }
        arcSeconds.push_back(minute + 1e-5);
        arcSeconds.push_back(minute - 1e-5);
    }
    arcSeconds.push_back(4294967296.0 - 1.0);
    arcSeconds.push_back(std::nextafter(4294967296.0, 0.0));
    for (double x : arcSeconds)
    {
        int degrees = 0, minutes = 0;
        double seconds = 0.0;
        DivisionSplit(x, degrees, minutes, seconds);
        if (!(60.0 - seconds > 0.000005) || x < 0.0)
            continue;
        CCoordConverter cc;
        cc.SplitDms(x, 1.0 / 3600.0);
        ASSERT_EQ(cc.m_nDegrees, degrees) << std::hexfloat << x;
        ASSERT_EQ(cc.m_nMinutes, minutes) << std::hexfloat << x;
        ASSERT_EQ(cc.m_dSeconds, seconds) << std::hexfloat << x;
    }
}

// The zone of a longitude by the quicker split is the one whole sixths of degrees give, also a few
// ulps either side of every zone's edge (degrees factor 1, so the longitude is the degrees).
TEST(ZoneRule, QuickSixthsAgreeWithTheQuotient)
{
    std::vector<double> longitudes;
    for (double edge = 0.0; edge <= 360.0; edge += 6.0)
    {
        double below = edge, above = edge;
        for (int step = 0; step < 4; ++step)
        {
            longitudes.insert(longitudes.end(), {below, above, edge + 1e-5, edge - 1e-5});
            below = std::nextafter(below, -1.0);
            above = std::nextafter(above, 1e9);
        }
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> uniform(-10.0, 200.0);
    for (int i = 0; i < 100000; ++i)
        longitudes.push_back(uniform(random));
    for (double longitude : longitudes)
    {
        double wholeSixths = 0.0;
        std::modf(longitude / 6.0, &wholeSixths);
        CCoordConverter cc;
        cc.m_dDegreesPerRadian = 1.0;
        cc.GeoToUtm(0.3, longitude);
        ASSERT_EQ(cc.m_dZone, 30.0 - wholeSixths) << std::hexfloat << longitude;
    }
}

TEST(SplitDms, TextsOfAnglesThatCannotBeSplitSayNoAngleCameOut)
{
    CCoordConverter cc;
    cc.m_dLatitude = std::numeric_limits<double>::quiet_NaN();
    cc.m_dLongitude = 1e300;
    cc.MakeDmsTexts();
    EXPECT_STREQ(cc.GetLatitudeText(), "  0  0 nan");
    EXPECT_STREQ(cc.GetLongitudeText(), "  0  0 inf");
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
// The text from one rounding of the arc-seconds against printf of the parts SplitDms leaves, to
// the bit, where the two could part: a few ulps either side of whole minutes and degrees, of the
// seconds where the quick way hands over to the split (0.00001 to 0.000025 and 59.999975 to
// 59.999995), of ties at the fifth decimal, and of 1000 degrees, where "% 3d" takes a fourth
// digit. The degree factor 1/3600 makes the angles the arc-seconds themselves.
TEST(MakeDmsTexts, OneRoundingOfTheArcSecondsAgreesWithTheSplitAtItsEdges)
{
    std::vector<double> centres;
    for (double degrees : {0.0, 19.0, 99.0, 119.0, 179.0, 999.0})
        for (double minutes : {0.0, 1.0, 30.0, 59.0})
            for (double s : {0.0, 0.00001, 0.000015, 0.00002, 0.000025, 1.0 / 64.0, 30.000005,
                             59.999975, 59.99998, 59.999985, 59.99999, 59.999995, 60.0})
                centres.push_back(degrees * 3600.0 + minutes * 60.0 + s);
    centres.insert(centres.end(), {3600000.0, 3600000.0 + 1.0 / 64.0, 3660000.5});
    std::vector<double> arcSeconds;
    AddUlpsAround(arcSeconds, centres, 4);
    int nQuick = 0;
    for (double x : arcSeconds)
    {
        CCoordConverter reference;
        reference.SplitDms(x, 1.0 / 3600.0);
        const std::string expected = Printf("% 3d % 2d %02.5lf", reference.m_nDegrees,
                                            reference.m_nMinutes, reference.m_dSeconds);

        CCoordConverter cc;
        cc.m_dDegreesPerRadian = 1.0 / 3600.0;
        char text[kNumberTextSize + 32];
        if (char* end = cc.QuickDmsText(text, x))
        {
            ++nQuick;
            ASSERT_EQ(std::string(text, end), expected) << std::hexfloat << x;
            ASSERT_EQ(cc.m_nDegrees, reference.m_nDegrees) << std::hexfloat << x;
            ASSERT_EQ(cc.m_nMinutes, reference.m_nMinutes) << std::hexfloat << x;
            ASSERT_EQ(cc.m_dSeconds, reference.m_dSeconds) << std::hexfloat << x;
        }
        ASSERT_EQ(std::string(text, cc.DmsText(text, x)), expected) << std::hexfloat << x;
        // The text written straight into a line, within its room.
        char line[CCoordConverter::kAngleTextRoom];
        ASSERT_EQ(std::string(line, CCoordConverter::AngleText(line, x, 1.0 / 3600.0)), expected)
            << std::hexfloat << x;
    }
    // Both ways were taken: the edges on the quick side of each hand-over are in the table.
    EXPECT_GT(nQuick, 1000);
    EXPECT_LT(nQuick, static_cast<int>(arcSeconds.size()));
}
} // namespace
