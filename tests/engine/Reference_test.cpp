// The projection against an independent reference: GeographicLib's exact Transverse Mercator
// (Lee's closed form, accurate to nanometres) on GRS80.

#include "tests/engine/EngineTestSupport.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(Reference, SeriesAgreeWithTheExactProjectionToATenthOfAMillimetre)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, 1.0);
    const double meridianWest = 99.0;
    for (int latitude = 0; latitude <= 50; latitude += 5)
    {
        for (double offset = -4.0; offset <= 4.0; offset += 0.5) // degrees, west positive
        {
            const double west = meridianWest + offset;
            double x = 0.0, y = 0.0;
            // GeographicLib counts longitude east positive.
            exact.Forward(-meridianWest, latitude, -west, x, y);
            cc.TmForward(DmsToRadians(cc, latitude), DmsToRadians(cc, west),
                         DmsToRadians(cc, meridianWest));
            EXPECT_NEAR(cc.GetNorthing(), y, 1e-4) << latitude << " N, " << west << " W";
            EXPECT_NEAR(cc.GetEasting(), x, 1e-4) << latitude << " N, " << west << " W";
        }
    }
}

TEST(Reference, InverseAgreesWithTheExactProjectionToAMicroArcSecondOrSo)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, 1.0);
    const double meridianWest = 105.0;
    // 0.1 mm on the ground is about 3e-6 arc-seconds.
    const double tolerance = 5e-6 / 3600.0;
    for (int latitude = 0; latitude <= 50; latitude += 10)
    {
        for (double offset = -4.0; offset <= 4.0; offset += 1.0)
        {
            const double west = meridianWest + offset;
            double x = 0.0, y = 0.0;
            exact.Forward(-meridianWest, latitude, -west, x, y);
            cc.TmInverse(y, x, DmsToRadians(cc, meridianWest));
            EXPECT_NEAR(cc.m_dLatitude * cc.m_dDegreesPerRadian, latitude, tolerance)
                << latitude << " N, " << west << " W";
            EXPECT_NEAR(cc.m_dLongitude * cc.m_dDegreesPerRadian, west, tolerance)
                << latitude << " N, " << west << " W";
        }
    }
}
// Every conversion step on both grids, near the meridian and far from it (up to 34 degrees, zone
// changes across 30), is a case of tests/fixtures/reference-points.txt, against this same exact
// projection; the tests here look at the series themselves, below the printed digit.

// Inside 6 degrees the results are the classical series' own, bit for bit, so files written
// before keep every digit: the values the engine gave before the exact projection joined it.
TEST(Reference, AtFivePointNineDegreesTheClassicalSeriesAreKept)
{
    struct Row
    {
        double west;
        double northing, easting, latitude, longitude; // as the series alone gave them
    } rows[] = {
        {99.0 - 5.9, 0x1.0f65855a6e7b6p+21, 0x1.110349f323eccp+20, 0x1.657184ae6fc44p-2,
         0x1.9ff98c01df04ap+0},
        {99.0 + 5.9, 0x1.0f65855a6e7b6p+21, -0x1.cdf49f323eccp+16, 0x1.657184ae6fc44p-2,
         0x1.d4b29c611a61ep+0},
    };
    for (const Row& row : rows)
    {
        const double west = row.west;
        SCOPED_TRACE(west);
        CCoordConverter cc;
        const double phi = DmsToRadians(cc, 20.0);
        const double lambda0 = DmsToRadians(cc, 99.0);
        cc.TmForward(phi, DmsToRadians(cc, west), lambda0);
        const double northing = cc.m_dNorthing * cc.m_dScaleTme + cc.m_dFalseNorthing;
        const double easting = cc.m_dEasting * cc.m_dScaleTme + cc.m_dFalseEasting;
        cc.GeoToTme(phi, DmsToRadians(cc, west), lambda0);
        EXPECT_EQ(cc.GetNorthing(), northing);
        EXPECT_EQ(cc.GetEasting(), easting);

        cc.TmInverse(northing, easting - cc.m_dFalseEasting, lambda0);
        const double latitude = cc.m_dLatitude, longitude = cc.m_dLongitude;
        cc.TmeToLatLong(northing, easting, lambda0);
        EXPECT_EQ(cc.m_dLatitude, latitude);
        EXPECT_EQ(cc.m_dLongitude, longitude);

        EXPECT_EQ(northing, row.northing);
        EXPECT_EQ(easting, row.easting);
        EXPECT_EQ(latitude, row.latitude);
        EXPECT_EQ(longitude, row.longitude);
    }
}

// Near the pole, and far from the meridian anywhere, the classical longitude of a point some 55
// degrees out can wrap round to within 6 degrees; such a point still takes the exact projection.
// The grid points lie where the classical series alone gave thousands of kilometres of error.
TEST(Reference, FarFromTheMeridianTheClassicalLongitudeIsNotTrustedNearThePole)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, 1.0);
    const double meridianWest = 99.0;
    const double points[][2] = {
        {9931952.0, 100000.0},   {9931952.0, -100000.0},  {8566684.0, 2000000.0},
        {7143904.0, -4000000.0}, {3043098.0, 10000000.0},
    };
    for (const auto& [northing, offset] : points)
    {
        SCOPED_TRACE(::testing::Message() << northing << " N, " << offset << " E of the meridian");
        double latitude = 0.0, east = 0.0;
        exact.Reverse(-meridianWest, offset, northing, latitude, east);
        cc.TmeToLatLong(northing, cc.m_dFalseEasting + offset, DmsToRadians(cc, meridianWest));
        // 1e-8 degrees is about a millimetre.
        EXPECT_NEAR(cc.m_dLatitude * cc.m_dDegreesPerRadian, latitude, 1e-8);
        EXPECT_NEAR(cc.m_dLongitude * cc.m_dDegreesPerRadian, -east, 1e-8);
    }
}
} // namespace
