// The eight conversions and the zone rule, at the precision the program shows: metres to three
// decimals, angles as degree, minute and second texts.

#include "tests/engine/EngineTestSupport.h"
#include "tests/support/ReferencePoints.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>

namespace
{
// One station, 19 25 30.5 N 99 7 45.25 W, on each grid.
constexpr double kUtm14Northing = 2147874.307, kUtm14Easting = 486432.821;
constexpr double kTme99Northing = 2148733.801, kTme99Easting = 486427.392;

// A field of the reference table as the engine takes it: "g m s" texts (angles and central
// meridians) in radians, zones as their central meridian, metres as they are.
double AngleOf(const CCoordConverter& cc, const std::string& text)
{
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    std::sscanf(text.c_str(), "%lf %lf %lf", &degrees, &minutes, &seconds);
    return DmsToRadians(cc, degrees, minutes, seconds);
}

double ZoneOf(const CCoordConverter& cc, const std::string& text)
{
    return ZoneMeridian(cc, std::stoi(text));
}

void Convert(CCoordConverter& cc, const CReferencePoint& point)
{
    const std::string* v = point.input;
    switch (point.nKind)
    {
    case 0:
        cc.GeoToUtm(AngleOf(cc, v[0]), AngleOf(cc, v[1]));
        break;
    case 1:
        cc.GeoToTme(AngleOf(cc, v[0]), AngleOf(cc, v[1]), AngleOf(cc, v[3]));
        break;
    case 2:
        cc.TmeToGeo(std::stod(v[0]), std::stod(v[1]), AngleOf(cc, v[2]));
        break;
    case 3:
        cc.TmeToUtm(std::stod(v[0]), std::stod(v[1]), AngleOf(cc, v[2]));
        break;
    case 4:
        cc.TmeToTme(std::stod(v[0]), std::stod(v[1]), AngleOf(cc, v[2]), AngleOf(cc, v[3]));
        break;
    case 5:
        cc.UtmToGeo(std::stod(v[0]), std::stod(v[1]), ZoneOf(cc, v[2]));
        break;
    case 6:
        cc.UtmToTme(std::stod(v[0]), std::stod(v[1]), ZoneOf(cc, v[2]), AngleOf(cc, v[3]));
        break;
    case 7:
        cc.UtmZoneChange(std::stod(v[0]), std::stod(v[1]), ZoneOf(cc, v[2]), ZoneOf(cc, v[3]));
        break;
    }
}

// Every reference point: metres at three decimals, angles as degree, minute and second texts,
// and the zone the two kinds into UTM pick from the longitude.
TEST(Conversions, ReferencePoints)
{
    for (const CReferencePoint& point : ReferencePoints())
    {
        CCoordConverter cc;
        Convert(cc, point);
        if (point.zone.empty())
        {
            EXPECT_STREQ(cc.GetLatitudeText(), point.north.c_str()) << point.source;
            EXPECT_STREQ(cc.GetLongitudeText(), point.east.c_str()) << point.source;
            continue;
        }
        EXPECT_EQ(Metres(cc.GetNorthing()), point.north) << point.source;
        EXPECT_EQ(Metres(cc.GetEasting()), point.east) << point.source;
        if (point.nKind == 0 || point.nKind == 3)
        {
            EXPECT_EQ(std::to_string(cc.GetZone()), point.zone) << point.source;
        }
    }
}

TEST(Conversions, ZoneComesWithTheUtmResultsOnly)
{
    CCoordConverter cc;
    cc.TmeToUtm(kTme99Northing, kTme99Easting, DmsToRadians(cc, 99));
    EXPECT_EQ(cc.GetZone(), 14);
    // A later conversion that does not choose a zone leaves the last one in place.
    cc.UtmZoneChange(kUtm14Northing, kUtm14Easting, ZoneMeridian(cc, 14), ZoneMeridian(cc, 13));
    EXPECT_EQ(cc.GetZone(), 14);
    // Grid-to-grid conversions keep the signed latitude and longitude of the inverse step.
    cc.UtmToTme(2000000.0, 900000.0, ZoneMeridian(cc, 14), DmsToRadians(cc, 99));
    EXPECT_GT(cc.m_dLongitude, 0.0);
    cc.GeoToUtm(-DmsToRadians(cc, 10), DmsToRadians(cc, 99));
    EXPECT_LT(cc.GetNorthing(), 0.0); // no southern false northing on these grids
}

struct ZoneRow
{
    const char* name;
    double longitude; // degrees west; east is negative
    int zone;
};

TEST(ZoneRule, FromTheLongitude)
{
    const ZoneRow rows[] = {
        {"central meridian of 14", 99, 14},
        {"boundary 96 W goes west", 96, 14},
        {"boundary 102 W goes west", 102, 13},
        {"boundary 84 W goes west", 84, 16},
        {"just east of 90 W", 89.999, 16},
        {"120 W: the quotient falls just short of 20", 120, 11},
        {"121 W is outside the range", 121, 10},
        {"5 W, near Greenwich", 5.9, 30},
        {"5 E, near Greenwich", -5.9, 30},
        {"7 E", -7, 31},
    };
    for (const ZoneRow& row : rows)
    {
        CCoordConverter cc;
        cc.GeoToUtm(DmsToRadians(cc, 19), DmsToRadians(cc, row.longitude));
        EXPECT_EQ(cc.GetZone(), row.zone) << row.name;
        // The forward run goes on with that zone's meridian, whatever the zone.
        CCoordConverter byZone;
        byZone.GeoToUtmZone(DmsToRadians(cc, 19), DmsToRadians(cc, row.longitude),
                            ZoneMeridian(cc, row.zone));
        EXPECT_EQ(cc.GetNorthing(), byZone.GetNorthing()) << row.name;
        EXPECT_EQ(cc.GetEasting(), byZone.GetEasting()) << row.name;
    }
}

TEST(ZoneRule, NotANumberLongitudeGivesADefinedZone)
{
    CCoordConverter cc;
    cc.GeoToUtm(DmsToRadians(cc, 19), std::nan(""));
    EXPECT_EQ(cc.GetZone(), 0);
    cc.GeoToUtm(DmsToRadians(cc, 19), 1e300);
    EXPECT_LT(cc.GetZone(), 0); // saturated, not overflowed
    // At the bounds of an int: the sanitizer build reports any conversion that overflows.
    const std::pair<double, int> bounds[] = {
        {-2147483648.9, INT_MIN}, {-2147483649.0, INT_MIN}, {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},  {-1e300, INT_MIN},
    };
    for (const auto& [zone, expected] : bounds)
    {
        cc.m_dZone = zone;
        EXPECT_EQ(cc.GetZone(), expected) << zone;
    }
}
} // namespace
