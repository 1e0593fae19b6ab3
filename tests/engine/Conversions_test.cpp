// The eight conversions and the zone rule, at the precision the program shows: metres to three
// decimals, angles as degree, minute and second texts.

#include "tests/engine/EngineTestSupport.h"
#include "rumbex/core/RunConversion.h"
#include "tests/support/ReferenceCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>

namespace
{
// One station, 19 25 30.5 N 99 7 45.25 W, on each grid.
constexpr double kUtm14Northing = 2147874.307, kUtm14Easting = 486432.821;
constexpr double kTme99Northing = 2148733.801, kTme99Easting = 486427.392;

// A case through the engine: the typed fields as the validators read them, the kind's
// conversion, and the results as the engine writes them (metres at three decimals, angles as
// degree, minute and second texts, and the zone the kinds into UTM pick from the longitude).
CCaseResult ConvertWithEngine(int nKind, const TypedFields& input)
{
    CCoordConverter cc;
    CConverterInputs in;
    CCaseResult result;
    result.message = ValidateFields(nKind, input, in, cc.m_dDegreesPerRadian).str();
    if (!result.message.empty())
        return result;
    const CKindInfo& kind = g_kinds[nKind];
    RunConversion(cc, kind, in);
    if (kind.output == OutputKind::Angles)
    {
        result.out = {cc.GetLatitudeText().str(), cc.GetLongitudeText().str(), ""};
        return result;
    }
    const bool bOwnZone = kind.output == OutputKind::Zone && !WritesTypedFinal(kind);
    result.out = {Metres(cc.GetNorthing()), Metres(cc.GetEasting()),
                  bOwnZone ? std::to_string(cc.GetZone()) : input[kFinalField]};
    return result;
}

// Every reference case the engine can see; refusals are the validators' and the core suite's.
TEST(Conversions, ReferenceCases)
{
    for (const CReferenceCase& c : ReferenceCases())
        if (!c.IsFailure())
            CheckReferenceCase(c, ConvertWithEngine);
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
