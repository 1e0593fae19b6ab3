// The point factors.
//
// k and gamma are GeographicLib's, from its Forward at unit scale: the grid's central scale
// multiplies k and leaves gamma as it is. R = sqrt(rho nu) with rho = a (1 - e^2) / W^3 and
// nu = a / W, W = sqrt(1 - e^2 sin^2 phi), is a sqrt(1 - e^2) / W^2: no square root of a product.

#include "engine/PointFactors.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>

namespace
{
// Built once, on the engine's ellipsoid at unit scale.
const GeographicLib::TransverseMercator& Projection()
{
    static const GeographicLib::TransverseMercator projection(Grs80::kSemiMajorAxis,
                                                              1.0 / Grs80::kInvFlattening, 1.0);
    return projection;
}
} // namespace

CPointFactors GridFactors(const CTmGrid& grid, const CGeoPoint& point)
{
    // GeographicLib takes degrees and counts longitude east positive.
    double x = 0.0, y = 0.0, gamma = 0.0, k = 0.0;
    Projection().Forward(0.0, point.dLatitude * Grs80::kDegreesPerRadian,
                         (grid.dCentralMeridian - point.dLongitude) * Grs80::kDegreesPerRadian, x,
                         y, gamma, k);
    return {k * grid.dScale, gamma / Grs80::kDegreesPerRadian};
}

double MeanRadius(double latitude)
{
    const double sinPhi = std::sin(latitude);
    const double ecc2 = g_tmSeries.m_dEcc2;
    return Grs80::kSemiMajorAxis * std::sqrt(1.0 - ecc2) / (1.0 - ecc2 * sinPhi * sinPhi);
}

// Where the point is, then how high: the order of a point's coordinates.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
double ElevationFactor(double latitude, double height)
{
    const double radius = MeanRadius(latitude);
    return radius / (radius + height);
}
