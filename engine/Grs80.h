#pragma once
// The program's one ellipsoid and its two grids, fixed when it is compiled: there is no
// configuration, and every part of the program that needs one of these values reads it here.
//
// The ellipsoid is GRS80. Both grids are Transverse Mercator projections with latitude of origin
// 0, false easting 500000 m and false northing 0 m; UTM has central scale 0.9996, TME 1.0.
// Angles are radians, lengths metres.

namespace Grs80
{
constexpr double kSemiMajorAxis = 6378137.0;         // a
constexpr double kInvFlattening = 298.2572221008827; // 1/f, kept as this exact double
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 180.0 / kPi; // what the validators divide degrees by

constexpr double kFalseEasting = 500000.0; // both grids
constexpr double kFalseNorthing = 0.0;     // both grids
constexpr double kScaleTme = 1.0;
constexpr double kScaleUtm = 0.9996;
constexpr double kOriginLatitude = 0.0; // both grids: northings count from the equator
} // namespace Grs80
