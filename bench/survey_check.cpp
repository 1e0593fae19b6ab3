// The survey computations against GeographicLib on random cases over the working area: the
// point factors against its exact Transverse Mercator (what TransverseMercatorProj -t prints)
// and its ellipsoid's radii, the cuadro's areas against its planimeter (what Planimeter prints)
// and against a plain shoelace sum. Prints the worst differences; a check to run by hand, not a
// timed test.
//
//   build/bin/rumbex-survey-check [seed]

#include "engine/PointFactors.h"
#include "rumbex/core/Cuadro.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{
constexpr double kDegree = 1.0 / Grs80::kDegreesPerRadian;
const double kFlattening = 1.0 / Grs80::kInvFlattening;

struct CWorst
{
    double dScale = 0, dConvergence = 0, dElevation = 0, dGridArea = 0, dGeodesicArea = 0,
           dGeodesicPerimeter = 0;
};

// A point of the working area (14 to 33 N, 86 to 118 W) on a grid: a random TME meridian from 85
// to 120 W, or the UTM zone it falls in.
void CheckPoints(std::mt19937_64& random, int nPoints, CWorst& worst)
{
    std::uniform_real_distribution<double> latitudes(14.0, 33.0), longitudes(86.0, 118.0),
        meridians(85.0, 120.0), heights(-50.0, 5700.0);
    const GeographicLib::TransverseMercatorExact utm(Grs80::kSemiMajorAxis, kFlattening,
                                                     Grs80::kScaleUtm);
    const GeographicLib::TransverseMercatorExact tme(Grs80::kSemiMajorAxis, kFlattening,
                                                     Grs80::kScaleTme);
    const GeographicLib::Ellipsoid ellipsoid(Grs80::kSemiMajorAxis, kFlattening);
    for (int i = 0; i < nPoints; ++i)
    {
        const double latitude = latitudes(random), west = longitudes(random);
        const bool bUtm = i % 2 == 0;
        const double meridian =
            bUtm ? 183.0 - 6.0 * (30.0 - std::trunc(west / 6.0)) : meridians(random);
        double x = 0, y = 0, gamma = 0, k = 0;
        (bUtm ? utm : tme).Forward(-meridian, latitude, -west, x, y, gamma, k);
        const CTmGrid grid = bUtm ? UtmGrid(meridian * kDegree) : TmeGrid(meridian * kDegree);
        const CPointFactors f = GridFactors(grid, {latitude * kDegree, west * kDegree});
        worst.dScale = std::max(worst.dScale, std::fabs(f.dScale - k));
        worst.dConvergence =
            std::max(worst.dConvergence, std::fabs(f.dConvergence / kDegree - gamma) * 3600.0);
        const double height = heights(random);
        const double radius = std::sqrt(ellipsoid.MeridionalCurvatureRadius(latitude) *
                                        ellipsoid.TransverseCurvatureRadius(latitude));
        worst.dElevation =
            std::max(worst.dElevation, std::fabs(ElevationFactor(latitude * kDegree, height) -
                                                 radius / (radius + height)));
    }
}

// A star-shaped parcel (its vertices in order of their bearing from a centre, so its sides never
// cross) of 3 to 24 vertices and 30 m to 3 km across, on the TME meridian nearest its centre.
void CheckPolygons(std::mt19937_64& random, int nPolygons, CWorst& worst)
{
    std::uniform_real_distribution<double> latitudes(14.0, 33.0), longitudes(86.0, 118.0),
        unit(0.0, 1.0);
    std::uniform_int_distribution<int> counts(3, 24);
    const GeographicLib::Geodesic geodesic(Grs80::kSemiMajorAxis, kFlattening);
    for (int p = 0; p < nPolygons; ++p)
    {
        const double meridian = std::round(longitudes(random) * 2.0) / 2.0;
        const CTmGrid grid = TmeGrid(meridian * kDegree);
        const CGridPoint centre =
            g_tmSeries.Forward(grid, {latitudes(random) * kDegree, meridian * kDegree});
        const int n = counts(random);
        const double size = 15.0 + 1500.0 * unit(random);
        std::vector<double> bearings;
        bearings.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            bearings.push_back(2.0 * Grs80::kPi * unit(random));
        std::sort(bearings.begin(), bearings.end());
        CCuadroInput input{CuadroGrid::Tme, {}};
        GeographicLib::PolygonArea planimeter(geodesic);
        long double twiceArea = 0;
        for (int i = 0; i < n; ++i)
        {
            const double reach = size * (0.3 + 0.7 * unit(random));
            const CGridPoint at{centre.dNorthing + reach * std::cos(bearings[i]),
                                centre.dEasting + reach * std::sin(bearings[i])};
            const CGeoPoint geo = g_tmSeries.Inverse(grid, at);
            input.vertices.push_back({"", at, geo, grid.dCentralMeridian});
            planimeter.AddPoint(geo.dLatitude / kDegree, -geo.dLongitude / kDegree);
        }
        for (int i = 0; i < n; ++i)
        {
            const CGridPoint& a = input.vertices[i].grid;
            const CGridPoint& b = input.vertices[(i + 1) % n].grid;
            twiceArea += static_cast<long double>(a.dEasting) * b.dNorthing -
                         static_cast<long double>(b.dEasting) * a.dNorthing;
        }
        double perimeter = 0, area = 0;
        planimeter.Compute(false, true, perimeter, area);
        CCuadro cuadro;
        if (!MakeCuadro(input, cuadro).IsEmpty())
        {
            std::printf("polygon %d refused\n", p);
            continue;
        }
        worst.dGridArea =
            std::max(worst.dGridArea,
                     std::fabs(cuadro.dArea - static_cast<double>(std::fabs(twiceArea) / 2)));
        worst.dGeodesicArea =
            std::max(worst.dGeodesicArea, std::fabs(cuadro.dGeodesicArea - std::fabs(area)));
        worst.dGeodesicPerimeter =
            std::max(worst.dGeodesicPerimeter, std::fabs(cuadro.dGeodesicPerimeter - perimeter));
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::mt19937_64 random(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 31);
    CWorst worst;
    CheckPoints(random, 1000, worst);
    CheckPolygons(random, 50, worst);
    std::printf("1000 points, worst |k - k exact|:            %.3g\n", worst.dScale);
    std::printf("1000 points, worst |gamma - gamma exact|:    %.3g arc-seconds\n",
                worst.dConvergence);
    std::printf("1000 points, worst elevation factor:         %.3g\n", worst.dElevation);
    std::printf("50 polygons, worst grid area - shoelace:     %.3g m^2\n", worst.dGridArea);
    std::printf("50 polygons, worst area - planimeter:        %.3g m^2\n", worst.dGeodesicArea);
    std::printf("50 polygons, worst perimeter - planimeter:   %.3g m\n", worst.dGeodesicPerimeter);
    return 0;
}
