#pragma once
// The factors that take a length or a direction from the ground to a grid and back, at one
// point: the point scale factor k and the meridian convergence gamma of the grid's Transverse
// Mercator, and the elevation factor of a height above the ellipsoid.
//
// Units and signs: angles are radians; latitudes north positive, longitudes and central
// meridians WEST positive, as everywhere in the engine; heights metres above the ellipsoid.
// gamma is the bearing of grid north clockwise from true north, GeographicLib's convention: a
// point east of the central meridian has gamma > 0 in the northern hemisphere. A grid azimuth
// is then the true azimuth less gamma.
//
// k and gamma come from Krueger's series to sixth order (GeographicLib's TransverseMercator):
// the engine's own projection beyond 6 degrees of the meridian, within a millimetre of the
// classical series inside them, and within nanometres of the exact projection over some 4000 km
// either side of the meridian; its k and gamma agree with the exact ones to 1e-15 and 1e-10
// seconds of arc over the working area.

#include "engine/TmSeries.h"

struct CPointFactors
{
    double dScale;       // k: grid length over ellipsoid length, the grid's central scale included
    double dConvergence; // gamma, radians, as above
};

// k and gamma of the point on the grid.
CPointFactors GridFactors(const CTmGrid& grid, const CGeoPoint& point);

// The ellipsoid's mean radius of curvature at latitude phi, R = sqrt(rho nu), metres: the radius
// of the sphere that a short line of any azimuth lies on.
double MeanRadius(double latitude);

// R / (R + h): an ellipsoid length over the length of the same line at height h.
double ElevationFactor(double latitude, double height);
