// Geodesics on GRS80 through GeographicLib, which takes degrees and counts longitude east
// positive: each point crosses over once, here.

#include "engine/Geodesics.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <cmath>

namespace
{
const GeographicLib::Geodesic& Ellipsoid()
{
    static const GeographicLib::Geodesic geodesic(Grs80::kSemiMajorAxis,
                                                  1.0 / Grs80::kInvFlattening);
    return geodesic;
}

double LatitudeDegrees(const CGeoPoint& point)
{
    return point.dLatitude * Grs80::kDegreesPerRadian;
}

double EastLongitudeDegrees(const CGeoPoint& point)
{
    return -point.dLongitude * Grs80::kDegreesPerRadian;
}
} // namespace

CGeodesicLine GeodesicInverse(const CGeoPoint& from, const CGeoPoint& to)
{
    double distance = 0.0, azimuth = 0.0, azimuthAtEnd = 0.0;
    Ellipsoid().Inverse(LatitudeDegrees(from), EastLongitudeDegrees(from), LatitudeDegrees(to),
                        EastLongitudeDegrees(to), distance, azimuth, azimuthAtEnd);
    // GeographicLib's azimuths run from -180 to 180 degrees.
    if (azimuth < 0.0)
        azimuth += 360.0;
    return {azimuth / Grs80::kDegreesPerRadian, distance};
}

CGeodesicPolygon GeodesicPolygon(const std::vector<CGeoPoint>& vertices)
{
    GeographicLib::PolygonArea polygon(Ellipsoid());
    for (const CGeoPoint& vertex : vertices)
        polygon.AddPoint(LatitudeDegrees(vertex), EastLongitudeDegrees(vertex));
    double perimeter = 0.0, area = 0.0;
    // Signed by the turn (counter-clockwise positive), not reduced to the other side of the
    // earth: a parcel is never larger than half of it.
    polygon.Compute(false, true, perimeter, area);
    return {std::fabs(area), perimeter};
}
