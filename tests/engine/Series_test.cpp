// The ellipsoid constants and the forward and inverse Transverse Mercator series.

#include "tests/engine/EngineTestSupport.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ConstantRow
{
    const char* name;
    double actual;
    double expected;
    double tolerance; // half a unit in the last digit shown
};

TEST(Constants, DerivedFromGrs80ToTheDigitsShown)
{
    const CCoordConverter cc;
    const ConstantRow rows[] = {
        {"degrees per radian", cc.m_dDegreesPerRadian, 57.2957795130823, 5e-14},
        {"flattening", cc.m_dFlattening, 0.00335281068118364, 5e-18},
        {"first eccentricity squared", cc.m_dEcc2, 0.00669438002290342, 5e-18},
        {"second eccentricity squared", cc.m_dSecondEcc2, 0.00673949677548162, 5e-18},
        {"third flattening", cc.m_dN, 0.00167922039462941, 5e-18},
        {"rectifying radius, m", cc.m_dRectifyingRadius, 6367449.14577104, 5e-9},
        {"arc cosine-power C0", cc.m_dArcCos0, -0.00504825077622641, 5e-18},
        {"footpoint cosine-power C0", cc.m_dFootCos0, 0.00502289394782581, 5e-18},
        {"UTM scale", cc.m_dScaleUtm, 0.9996, 0.0},
        {"TME scale", cc.m_dScaleTme, 1.0, 0.0},
        {"false easting, both grids", cc.m_dFalseEasting, 500000.0, 0.0},
        {"false northing", cc.m_dFalseNorthing, 0.0, 0.0},
        {"latitude of origin", cc.m_dOriginLatitude, 0.0, 0.0},
    };
    for (const ConstantRow& row : rows)
        EXPECT_NEAR(row.actual, row.expected, row.tolerance) << row.name;
    // The inverse flattening is this exact double, not the one nearest 298.257222101.
    EXPECT_EQ(cc.m_dInvFlattening, 298.2572221008827);
}

TEST(MeridianArc, QuadrantEquatorAndTheGeodesicAlongTheMeridian)
{
    CCoordConverter cc;
    const auto arc = [&cc](double phi) { return cc.MeridianArc(phi); };
    // Every series term vanishes at the pole, so the quadrant is A pi / 2, and it is the quarter
    // meridian the grids' bounds are made of, to the bit.
    EXPECT_NEAR(arc(cc.m_dPi / 2.0), 10001965.7292, 5e-5);
    EXPECT_EQ(arc(cc.m_dPi / 2.0), cc.m_dQuarterMeridian);
    // Elsewhere it is the geodesic distance along a meridian (GeographicLib's, exact to
    // nanometres); the series in n to the fourth order holds it to a micrometre.
    const GeographicLib::Geodesic geodesic(cc.m_dSemiMajorAxis, 1.0 / cc.m_dInvFlattening);
    for (const double degrees : {1.0, 14.5, 37.5, 61.0, 89.0})
    {
        double distance = 0.0;
        geodesic.Inverse(0.0, -99.0, degrees, -99.0, distance);
        EXPECT_NEAR(arc(DmsToRadians(cc, degrees)), distance, 1e-6) << degrees;
    }
}

// The grids' arc at the latitude of origin is a constant, not computed for every point: it must
// be the arc the series give there, +0 and not -0, and the inverse must go on adding it, since
// adding +0 turns an offset of -0 into +0 where leaving it out would keep a latitude of -0.
TEST(MeridianArc, TheOriginsArcIsPlusZeroAndTheInverseStillAddsIt)
{
    CCoordConverter cc;
    const double arc = cc.MeridianArc(cc.m_dOriginLatitude);
    EXPECT_EQ(arc, CTmSeries::kOriginArc);
    EXPECT_FALSE(std::signbit(arc));
    EXPECT_FALSE(std::signbit(CTmSeries::kOriginArc));
    const double meridian = DmsToRadians(cc, 99);
    // Far out on the equator: the classical series alone, then the whole step (Krueger's there).
    for (const double easting : {1.2e7, -1.2e7})
    {
        cc.TmInverse(-0.0, easting, meridian);
        EXPECT_FALSE(std::signbit(cc.m_dLatitude)) << easting;
        cc.TmeToLatLong(-0.0, cc.m_dFalseEasting + easting, meridian);
        EXPECT_FALSE(std::signbit(cc.m_dLatitude)) << easting;
    }
}

// Unit-scale offsets from the central meridian and the equator (M0 = 0).
struct ForwardRow
{
    const char* name;
    double latitude, longitude, centralMeridian; // degrees, west positive
    double northing, easting;                    // metres
};

TEST(TmForward, UnitScaleOffsets)
{
    const ForwardRow rows[] = {
        {"origin on the central meridian", 0, 99, 99, 0.0, 0.0},
        {"central meridian: the arc alone", 32, 117, 117, 3541852.4342, 0.0},
        {"three degrees west", 20, 102, 99, 2215180.0983, -314051.9412},
        {"a tenth of a degree west", 19.5, 99.1, 99, 2157018.7172, -10497.3571},
        {"one degree east", 15, 86, 87, 1659232.5340, 107555.2498},
    };
    for (const ForwardRow& row : rows)
    {
        CCoordConverter cc;
        cc.TmForward(DmsToRadians(cc, row.latitude), DmsToRadians(cc, row.longitude),
                     DmsToRadians(cc, row.centralMeridian));
        EXPECT_NEAR(cc.GetNorthing(), row.northing, 5e-5) << row.name;
        EXPECT_NEAR(cc.GetEasting(), row.easting, 5e-5) << row.name;
    }
}

struct InverseRow
{
    const char* name;
    double northing, easting, centralMeridian; // metres, degrees west
    double latitude, longitude;                // degrees, west positive
};

TEST(TmInverse, UnitScaleOffsetsBackToDegrees)
{
    const InverseRow rows[] = {
        {"origin", 0, 0, 99, 0, 99},
        {"east of the meridian", 2000000, 100000, 99, 18.07916663, 98.05536972},
        {"west of the meridian", 2000000, -100000, 99, 18.07916663, 99.94463028},
        {"the forward row at 20 N 102 W", 2215180.0983, -314051.9412, 99, 20, 102},
        {"the forward row at 15 N 86 W", 1659232.5340, 107555.2498, 87, 15, 86},
    };
    for (const InverseRow& row : rows)
    {
        CCoordConverter cc;
        cc.TmInverse(row.northing, row.easting, DmsToRadians(cc, row.centralMeridian));
        EXPECT_NEAR(cc.m_dLatitude * cc.m_dDegreesPerRadian, row.latitude, 5e-9) << row.name;
        EXPECT_NEAR(cc.m_dLongitude * cc.m_dDegreesPerRadian, row.longitude, 5e-9) << row.name;
    }
}

TEST(TmInverse, OnTheCentralMeridianGivesTheFootpointAndTheMeridianExactly)
{
    CCoordConverter cc;
    const double meridian = DmsToRadians(cc, 105);
    const double northing = 2500000.0;
    cc.TmInverse(northing, 0.0, meridian);
    const double mu = northing / cc.m_dRectifyingRadius;
    const double c = std::cos(mu);
    const double footpoint =
        mu + std::sin(mu) * c *
                 (cc.m_dFootCos0 + cc.m_dFootCos2 * c * c + cc.m_dFootCos4 * std::pow(c, 4) +
                  cc.m_dFootCos6 * std::pow(c, 6));
    EXPECT_NEAR(cc.m_dLatitude, footpoint, 1e-15);
    EXPECT_EQ(cc.m_dLongitude, meridian);
    // The footpoint is the inverse of the arc: projecting it forward gives the northing back.
    EXPECT_NEAR(cc.MeridianArc(cc.m_dLatitude), northing, 1e-4);
}

TEST(TmSeries, ForwardThenInverseReturnsWithinAMicroArcSecond)
{
    CCoordConverter cc;
    const double meridian = DmsToRadians(cc, 99);
    const double tolerance = 1e-6 / 3600.0 / cc.m_dDegreesPerRadian; // 1e-6 arc-second
    for (int latitude = 0; latitude <= 50; latitude += 5)
    {
        for (double offset = -4.0; offset <= 4.0; offset += 0.5)
        {
            const double phi = DmsToRadians(cc, latitude);
            const double lambda = meridian + DmsToRadians(cc, offset);
            cc.TmForward(phi, lambda, meridian);
            cc.TmInverse(cc.GetNorthing(), cc.GetEasting(), meridian);
            EXPECT_NEAR(cc.m_dLatitude, phi, tolerance) << latitude << " N, " << offset << " deg";
            EXPECT_NEAR(cc.m_dLongitude, lambda, tolerance)
                << latitude << " N, " << offset << " deg";
        }
    }
}

TEST(TmSeries, PoleAndAbsurdOffsetsFollowIeeeArithmeticWithoutTrapping)
{
    CCoordConverter cc;
    const double meridian = DmsToRadians(cc, 99);
    cc.TmForward(cc.m_dPi / 2.0, meridian + 0.01, meridian);
    // Whatever comes out (finite, infinite or NaN), it came out without a trap.
    cc.TmInverse(1e300, -1e300, meridian);
    cc.MakeDmsTexts();
    EXPECT_FALSE(cc.GetLatitudeText().IsEmpty());
    EXPECT_FALSE(cc.GetLongitudeText().IsEmpty());
}
} // namespace
