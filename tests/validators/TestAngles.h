#pragma once
// Shared by the validator suites: the converter's degrees-per-radian constant and an independent
// way to the radians a validator should store.

#include <string>

// The converter's m_dDegreesPerRadian.
inline const double kDegreesPerRadian = 180.0 / 3.141592653589793;

// Degrees to radians by multiplication, not the validators' division: equal within a few ulps.
inline double Radians(double degrees)
{
    return degrees * (3.141592653589793 / 180.0);
}

// A message pattern with {w} standing for the word that names the quantity.
inline std::string WithWord(std::string pattern, const std::string& word)
{
    const size_t at = pattern.find("{w}");
    if (at != std::string::npos)
        pattern.replace(at, 3, word);
    return pattern;
}
