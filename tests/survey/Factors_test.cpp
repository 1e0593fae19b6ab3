// The point factors against GeographicLib's exact Transverse Mercator (Lee's closed form, an
// algorithm of its own beside the Krueger series the program evaluates) and its ellipsoid's
// radii of curvature; their texts at the rounding edges.

#include "engine/PointFactors.h"
#include "rumbex/core/FactorLines.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Radians in one degree: multiplying by it turns degrees into the radians this code takes,
// dividing turns them back into the degrees GeographicLib takes.
constexpr double kDegree = 1.0 / Grs80::kDegreesPerRadian;
constexpr double kSecond = kDegree / 3600.0;

TEST(Factors, ScaleAndConvergenceAgreeWithTheExactProjection)
{
    struct Grid
    {
        const char* name;
        CTmGrid grid;
    };
    // Two grids with different central meridians, 99 and 102.5 degrees west; longitudes here are
    // positive westward.
    const Grid grids[] = {{"UTM 14", UtmGrid(99.0 * kDegree)},
                          {"TME 102 30", TmeGrid(102.5 * kDegree)}};
    for (const Grid& g : grids)
    {
        // GeographicLib wants the flattening itself, hence the reciprocal, and the grid's own
        // central scale, so that k compares directly with dScale.
        const GeographicLib::TransverseMercatorExact exact(
            Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening, g.grid.dScale);
        const double meridian = g.grid.dCentralMeridian / kDegree;
        // On the meridian, within a zone, past the classical series' reach, and 20 degrees out,
        // either side.
        for (double latitude : {14.0, 19.425, 24.0, 28.5, 33.0})
            for (double offset : {0.0, 0.75, -3.0, 6.5, -9.0, 20.0, -20.0}) // degrees west
            {
                // A positive offset lies west of the meridian: for UTM 14, -3.0 gives 96 west, on
                // the eastern side.
                const double west = meridian + offset;
                double x = 0, y = 0, gamma = 0, k = 0;
                // GeographicLib counts longitudes positive eastward, so both change sign; x and y
                // are only there because Forward returns them.
                exact.Forward(-meridian, latitude, -west, x, y, gamma, k);
                const CPointFactors f = GridFactors(g.grid, {latitude * kDegree, west * kDegree});
                EXPECT_NEAR(f.dScale, k, 1e-9) << g.name << ' ' << latitude << ' ' << west;
                // Both sides are in arc seconds: dConvergence comes in radians, gamma in degrees.
                EXPECT_NEAR(f.dConvergence / kSecond, gamma * 3600.0, 1e-6)
                    << g.name << ' ' << latitude << ' ' << west;
                // Grid north leans east of true north east of the meridian, in the north.
                if (offset != 0.0)
                {
                    // The meridian itself is left out, since convergence is zero there and has no
                    // side to lean to.
                    EXPECT_EQ(f.dConvergence > 0.0, offset < 0.0) << latitude << ' ' << west;
                }
            }
    }
}

TEST(Factors, ElevationFactorIsTheMeanRadiusOverItsHeight)
{
    const GeographicLib::Ellipsoid ellipsoid(Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening);
    struct Case
    {
        const char* name;
        double latitude; // degrees
        double height;   // metres
    };
    const Case cases[] = {{"sea level", 19.0, 0.0},
                          {"Mexico City", 19.4326, 2240.0},
                          {"Pico de Orizaba", 19.0311, 5636.0},
                          {"below the ellipsoid", 32.5, -25.0}};
    for (const Case& c : cases)
    {
        // The mean radius is the geometric mean of the meridional and transverse radii, about 6361
        // km at 19.4326 degrees; a height of 2240 m then gives a factor near 0.99965.
        const double radius = std::sqrt(ellipsoid.MeridionalCurvatureRadius(c.latitude) *
                                        ellipsoid.TransverseCurvatureRadius(c.latitude));
        EXPECT_NEAR(MeanRadius(c.latitude * kDegree), radius, 1e-8) << c.name;
        EXPECT_NEAR(ElevationFactor(c.latitude * kDegree, c.height), radius / (radius + c.height),
                    1e-15)
            << c.name;
    }
}

TEST(Factors, TextsRoundOnceAndCarry)
{
    struct Case
    {
        double seconds; // signed
        const char* text;
    };
    // The whole angle is rounded to thousandths before it is split: 59.99951 becomes 60.000 and
    // carries into a minute, where splitting first would leave 60.000 in the seconds.
    const Case angles[] = {
        {0.0, "0 0 0.000"},         {-754.567, "-0 12 34.567"},   {754.567, "0 12 34.567"},
        {-0.0004, "0 0 0.000"}, // rounds to nothing: no sign
        {-0.0006, "-0 0 0.001"},    {59.99951, "0 1 0.000"},      {-3599.9996, "-1 0 0.000"},
        {3599.9994, "0 59 59.999"}, {-40271.25, "-11 11 11.250"},
    };
    for (const Case& c : angles)
        EXPECT_EQ(SignedDmsText(c.seconds * kSecond), c.text) << c.seconds;

    // Rounding first to nine decimals would give 0.999612345 and then wrongly 0.99961235.
    EXPECT_EQ(FactorText(0.999612344999), "0.99961234");
    EXPECT_EQ(FactorText(0.99961234501), "0.99961235");
    EXPECT_EQ(FactorText(0.999999999501), "1.00000000");
    EXPECT_EQ(FactorText(1.000987654321), "1.00098765");
}

TEST(Factors, HeightsAreMetresWithinTheEarthsRelief)
{
    const std::pair<const char*, double> accepted[] = {
        {"2240", 2240.0}, {"5636.25", 5636.25}, {"-12.5", -12.5}, {"0", 0.0}, {".5", 0.5}};
    for (const auto& [text, value] : accepted)
    {
        // No accepted value is -1, so even "0" shows that the height was written.
        double height = -1.0;
        EXPECT_EQ(ValidateHeight(text, height), "") << text;
        EXPECT_EQ(height, value) << text;
    }
    // The C library's strtod would read "1e3", "nan", "inf", "0x10" and " 5"; a height may not be
    // written so.
    for (const char* text : {"", "-", "2240 m", "2,240", "1e3", "nan", "inf", "0x10", " 5"})
    {
        // A refused text must leave the caller's height as it was.
        double height = 7.0;
        EXPECT_EQ(ValidateHeight(text, height), "La altura debe ser un número de metros, como "
                                                "2240 o -12.5")
            << text;
        EXPECT_EQ(height, 7.0);
    }
    // Well-formed numbers outside the limits get the range message, not the one about form.
    for (const char* text : {"9000.001", "-11000.5", "6378137"})
    {
        double height = 0.0;
        EXPECT_EQ(ValidateHeight(text, height), "La altura debe estar entre -11000 y 9000 metros")
            << text;
    }
}
} // namespace
