// The projection against an independent reference: GeographicLib's exact Transverse Mercator
// (Lee's closed form, accurate to nanometres) on GRS80.

#include "tests/engine/EngineTestSupport.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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
            cc.TmForward(DmsToRadians(cc, latitude), DmsToRadians(cc, west), cc.m_dSemiMajorAxis,
                         cc.m_dEcc2, cc.m_dSecondEcc2, DmsToRadians(cc, meridianWest), 0.0,
                         cc.m_dRectifyingRadius, cc.m_dArcCos0, cc.m_dArcCos2, cc.m_dArcCos4,
                         cc.m_dArcCos6);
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
            cc.TmInverse(y, x, cc.m_dSecondEcc2, DmsToRadians(cc, meridianWest), 0.0,
                         cc.m_dRectifyingRadius, cc.m_dFootCos0, cc.m_dFootCos2, cc.m_dFootCos4,
                         cc.m_dFootCos6, cc.m_dSemiMajorAxis, cc.m_dEcc2);
            EXPECT_NEAR(cc.m_dLatitude * cc.m_dDegreesPerRadian, latitude, tolerance)
                << latitude << " N, " << west << " W";
            EXPECT_NEAR(cc.m_dLongitude * cc.m_dDegreesPerRadian, west, tolerance)
                << latitude << " N, " << west << " W";
        }
    }
}
// Metres as the program prints them, read back.
double Printed(double metres)
{
    return std::atof(Metres(metres).c_str());
}

// Degrees from an angle text "% 3d % 2d %02.5lf" as the program prints it.
double TextDegrees(const CString& text)
{
    int degrees = 0, minutes = 0;
    double seconds = 0.0;
    EXPECT_EQ(std::sscanf(text, "%d %d %lf", &degrees, &minutes, &seconds), 3) << text.str();
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Ground distance between two nearby points, metres; the equatorial radius overstates it a
// little, which only makes the check stricter.
double GroundMetres(const CCoordConverter& cc, double latitude1, double west1, double latitude2,
                    double west2)
{
    const double north = (latitude1 - latitude2) / cc.m_dDegreesPerRadian * cc.m_dSemiMajorAxis;
    const double east = (west1 - west2) / cc.m_dDegreesPerRadian * cc.m_dSemiMajorAxis *
                        std::cos(latitude1 / cc.m_dDegreesPerRadian);
    return std::hypot(north, east);
}

// Every step, on both grids, near the meridian and far from it: the printed values within a
// millimetre of the exact projection. Forward, the printed northing and easting; inverse, the
// printed texts of the exact grid values rounded to the millimetre, against the exact inverse of
// those same values.
TEST(Reference, EveryStepWithinAMillimetreOfTheExactProjectionOnceRounded)
{
    CCoordConverter cc;
    const double meridianWest = 99.0; // the meridian of zone 14, for both grids
    const double f = 1.0 / cc.m_dInvFlattening;
    struct Grid
    {
        const char* name;
        double scale;
    };
    const Grid grids[] = {{"TME", cc.m_dScaleTme}, {"UTM", cc.m_dScaleUtm}};
    const double latitudes[] = {14.0, 33.0};
    const double offsets[] = {0.0, 3.0, 5.9, 6.1, 10.0, 20.0, 34.0}; // degrees from the meridian
    for (const Grid& grid : grids)
    {
        const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis, f, grid.scale);
        const bool utm = grid.scale == cc.m_dScaleUtm;
        for (double latitude : latitudes)
        {
            for (double offset : offsets)
            {
                for (double side : {-1.0, 1.0}) // east, then west of the meridian
                {
                    const double west = meridianWest + side * offset;
                    SCOPED_TRACE(::testing::Message()
                                 << grid.name << " " << latitude << " N, " << west << " W");
                    double x = 0.0, y = 0.0;
                    exact.Forward(-meridianWest, latitude, -west, x, y);
                    const double northing = y, easting = x + cc.m_dFalseEasting;

                    const double phi = DmsToRadians(cc, latitude);
                    const double lambda = DmsToRadians(cc, west);
                    const double lambda0 = DmsToRadians(cc, meridianWest);
                    if (utm)
                        cc.GeoToUtmZone(phi, lambda, lambda0);
                    else
                        cc.GeoToTme(phi, lambda, lambda0);
                    EXPECT_NEAR(Printed(cc.GetNorthing()), northing, 1e-3);
                    EXPECT_NEAR(Printed(cc.GetEasting()), easting, 1e-3);

                    const double typedNorthing = Printed(northing);
                    const double typedEasting = Printed(easting);
                    double exactLatitude = 0.0, exactEast = 0.0;
                    exact.Reverse(-meridianWest, typedEasting - cc.m_dFalseEasting, typedNorthing,
                                  exactLatitude, exactEast);
                    if (utm)
                        cc.UtmToGeo(typedNorthing, typedEasting, lambda0);
                    else
                        cc.TmeToGeo(typedNorthing, typedEasting, lambda0);
                    EXPECT_LE(GroundMetres(cc, TextDegrees(cc.GetLatitudeText()),
                                           TextDegrees(cc.GetLongitudeText()), exactLatitude,
                                           -exactEast),
                              1e-3);
                }
            }
        }
    }
}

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
        cc.TmForward(phi, DmsToRadians(cc, west), cc.m_dSemiMajorAxis, cc.m_dEcc2, cc.m_dSecondEcc2,
                     lambda0, 0.0, cc.m_dRectifyingRadius, cc.m_dArcCos0, cc.m_dArcCos2,
                     cc.m_dArcCos4, cc.m_dArcCos6);
        const double northing = cc.m_dNorthing * cc.m_dScaleTme + cc.m_dFalseNorthing;
        const double easting = cc.m_dEasting * cc.m_dScaleTme + cc.m_dFalseEasting;
        cc.GeoToTme(phi, DmsToRadians(cc, west), lambda0);
        EXPECT_EQ(cc.GetNorthing(), northing);
        EXPECT_EQ(cc.GetEasting(), easting);

        cc.TmInverse(northing, easting - cc.m_dFalseEasting, cc.m_dSecondEcc2, lambda0, 0.0,
                     cc.m_dRectifyingRadius, cc.m_dFootCos0, cc.m_dFootCos2, cc.m_dFootCos4,
                     cc.m_dFootCos6, cc.m_dSemiMajorAxis, cc.m_dEcc2);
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

// Zone 16 to zone 11, thirty degrees away: the exact projection of the same printed input.
TEST(Reference, ZoneChangeSixteenToElevenWithinAMillimetre)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, cc.m_dScaleUtm);
    for (double latitude : {14.0, 33.0})
    {
        SCOPED_TRACE(latitude);
        double x = 0.0, y = 0.0;
        exact.Forward(-87.0, latitude, -86.0, x, y);
        const double northing = Printed(y), easting = Printed(x + cc.m_dFalseEasting);
        double exactLatitude = 0.0, exactEast = 0.0;
        exact.Reverse(-87.0, easting - cc.m_dFalseEasting, northing, exactLatitude, exactEast);
        exact.Forward(-117.0, exactLatitude, exactEast, x, y);

        cc.UtmZoneChange(northing, easting, ZoneMeridian(cc, 16), ZoneMeridian(cc, 11));
        EXPECT_NEAR(Printed(cc.GetNorthing()), y, 1e-3);
        EXPECT_NEAR(Printed(cc.GetEasting()), x + cc.m_dFalseEasting, 1e-3);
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
