#pragma once
// What the fast formatters and the texts built on them are checked against: printf itself, and
// doubles of every kind to feed both.

#include "platform/text/NumberFormat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

// What snprintf writes with format.
inline std::string Printf(const char* format, auto... args)
{
    char text[kNumberTextSize + 64];
    int n = std::snprintf(text, sizeof text, format, args...);
    return std::string(text, static_cast<size_t>(n));
}

// Doubles of every kind: any bit pattern (so every exponent, subnormals, infinities and NaNs),
// survey-sized metres, and exact ties at the third and fifth decimals (odd multiples of 1/16 and
// 1/64 on top of whole metres), with both signs.
inline std::vector<double> SampleDoubles()
{
    std::mt19937_64 random(20021203);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0005,
                                  0.0015,
                                  0.0625,
                                  2.5,
                                  0.9995,
                                  999999.9995,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::uniform_real_distribution<double> metres(-1.0e7, 1.0e7);
    std::uniform_int_distribution<int64_t> whole(0, 10000000);
    for (int i = 0; i < 200000; ++i)
    {
        const double sign = i % 2 ? -1.0 : 1.0;
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(metres(random));
        values.push_back(sign * (static_cast<double>(whole(random)) + (2 * (i % 8) + 1) / 16.0));
        values.push_back(sign *
                         (static_cast<double>(whole(random) % 60) + (2 * (i % 32) + 1) / 64.0));
    }
    return values;
}

// Each centre and the nUlps doubles either side of it (toward zero below, so none turns
// negative), appended to values: where a quicker rounding or split could part from the exact one.
inline void AddUlpsAround(std::vector<double>& values, const std::vector<double>& centres,
                          int nUlps)
{
    for (double centre : centres)
    {
        double below = centre, above = centre;
        for (int step = 0; step < nUlps; ++step)
        {
            values.insert(values.end(), {below, above});
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, std::numeric_limits<double>::infinity());
        }
    }
}
