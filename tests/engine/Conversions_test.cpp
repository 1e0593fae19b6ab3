// The eight conversions and the zone rule, at the precision the program shows: metres to three
// decimals, angles as degree, minute and second texts.

#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
// One station, 19 25 30.5 N 99 7 45.25 W, on each grid.
constexpr double kUtm14Northing = 2147874.307, kUtm14Easting = 486432.821;
constexpr double kTme99Northing = 2148733.801, kTme99Easting = 486427.392;

struct GridRow
{
    const char* name;
    void (*convert)(CCoordConverter&);
    const char* northing;
    const char* easting;
};

TEST(Conversions, ToGridsAtThreeDecimals)
{
    const GridRow rows[] = {
        {"GeoToUtm",
         [](CCoordConverter& cc)
         { cc.GeoToUtm(DmsToRadians(cc, 19, 25, 30.5), DmsToRadians(cc, 99, 7, 45.25)); },
         "2147874.307", "486432.821"},
        {"GeoToTme on 99 0",
         [](CCoordConverter& cc)
         {
             cc.GeoToTme(DmsToRadians(cc, 19, 25, 30.5), DmsToRadians(cc, 99, 7, 45.25),
                         DmsToRadians(cc, 99));
         },
         "2148733.801", "486427.392"},
        {"GeoToTme on 102 30",
         [](CCoordConverter& cc)
         {
             cc.GeoToTme(DmsToRadians(cc, 19, 25, 30.5), DmsToRadians(cc, 99, 7, 45.25),
                         DmsToRadians(cc, 102, 30));
         },
         "2152196.255", "854163.624"},
        {"TmeToUtm from 99 0",
         [](CCoordConverter& cc)
         { cc.TmeToUtm(kTme99Northing, kTme99Easting, DmsToRadians(cc, 99)); },
         "2147874.307", "486432.821"},
        {"TmeToTme 99 0 to 102 30",
         [](CCoordConverter& cc) {
             cc.TmeToTme(kTme99Northing, kTme99Easting, DmsToRadians(cc, 99),
                         DmsToRadians(cc, 102, 30));
         },
         "2152196.256", "854163.624"},
        {"UtmToTme zone 14 to 102 30",
         [](CCoordConverter& cc) {
             cc.UtmToTme(kUtm14Northing, kUtm14Easting, ZoneMeridian(cc, 14),
                         DmsToRadians(cc, 102, 30));
         },
         "2152196.255", "854163.624"},
        {"UtmZoneChange 14 to 13",
         [](CCoordConverter& cc) {
             cc.UtmZoneChange(kUtm14Northing, kUtm14Easting, ZoneMeridian(cc, 14),
                              ZoneMeridian(cc, 13));
         },
         "2158410.662", "1117157.983"},
        {"GeoToUtm on the central meridian",
         [](CCoordConverter& cc) { cc.GeoToUtm(DmsToRadians(cc, 20), DmsToRadians(cc, 99)); },
         "2211481.308", "500000.000"},
        {"GeoToTme on the central meridian",
         [](CCoordConverter& cc)
         { cc.GeoToTme(DmsToRadians(cc, 20), DmsToRadians(cc, 99), DmsToRadians(cc, 99)); },
         "2212366.254", "500000.000"},
    };
    for (const GridRow& row : rows)
    {
        CCoordConverter cc;
        row.convert(cc);
        EXPECT_EQ(Metres(cc.GetNorthing()), row.northing) << row.name;
        EXPECT_EQ(Metres(cc.GetEasting()), row.easting) << row.name;
    }
}

TEST(Conversions, ToGeodeticTexts)
{
    CCoordConverter cc;
    cc.UtmToGeo(kUtm14Northing, kUtm14Easting, ZoneMeridian(cc, 14));
    EXPECT_STREQ(cc.GetLatitudeText(), " 19  25 30.50000");
    EXPECT_STREQ(cc.GetLongitudeText(), " 99  7 45.25001");

    cc.TmeToGeo(kTme99Northing, kTme99Easting, DmsToRadians(cc, 99));
    EXPECT_STREQ(cc.GetLatitudeText(), " 19  25 30.50002");
    EXPECT_STREQ(cc.GetLongitudeText(), " 99  7 45.25001");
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
