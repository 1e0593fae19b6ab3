#pragma once
// Lines and areas on the GRS80 ellipsoid itself: the geodesic between two points and the area and
// perimeter of a polygon whose sides are geodesics (GeographicLib's Geodesic and PolygonArea,
// good to some 15 nanometres and a fraction of a square millimetre).
//
// Units and signs: angles are radians; latitudes north positive, longitudes WEST positive, as
// everywhere in the engine; azimuths clockwise from true north, 0 to 2 pi; metres and square
// metres.

#include "engine/TmSeries.h"

#include <vector>

struct CGeodesicLine
{
    double dAzimuth;  // at the first point, toward the second
    double dDistance; // along the geodesic
};

CGeodesicLine GeodesicInverse(const CGeoPoint& from, const CGeoPoint& to);

struct CGeodesicPolygon
{
    double dArea;      // always positive, whichever way the vertices turn
    double dPerimeter; // the closing side included
};

// The polygon of the vertices in order, closed back to the first.
CGeodesicPolygon GeodesicPolygon(const std::vector<CGeoPoint>& vertices);
