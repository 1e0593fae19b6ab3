#pragma once
// Small helpers shared by the engine suites: angles are written in degrees, minutes and seconds
// as a surveyor reads them and reach the engine in radians, through the engine's own factor.

#include "engine/CoordConverter.h"

#include <cstdio>
#include <string>

inline double DmsToRadians(const CCoordConverter& cc, double degrees, double minutes = 0.0,
                           double seconds = 0.0)
{
    return (degrees + minutes / 60.0 + seconds / 3600.0) / cc.m_dDegreesPerRadian;
}

// A UTM zone reaches the engine only as its central meridian, 183 - 6z degrees west: worked out
// here on its own, so that the engine's rule is checked against it.
inline double ZoneMeridian(const CCoordConverter& cc, int zone)
{
    return (183.0 - 6.0 * zone) / cc.m_dDegreesPerRadian;
}

// Metres as the program shows and writes them.
inline std::string Metres(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.3lf", value);
    return text;
}
