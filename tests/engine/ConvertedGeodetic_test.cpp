// The point's geodetic coordinates a file run hands its writers, for every kind: a grid input
// made by GeographicLib's exact projection from a known point must give that point back.

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/RunConversion.h"
#include "tests/engine/EngineTestSupport.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

namespace
{
TEST(ConvertedGeodetic, IsThePointOfEveryKindsInput)
{
    CCoordConverter cc;
    const double a = cc.m_dSemiMajorAxis, f = 1.0 / cc.m_dInvFlattening;
    const GeographicLib::TransverseMercatorExact tme(a, f, 1.0), utm(a, f, 0.9996);
    // Aguascalientes, 2.3 degrees west of zone 14's meridian and 1.7 east of the TME grid's.
    const double latitude = 21.88, west = 102.3;
    const int zone = 13;
    const double tmeWest = 104.0;
    double x = 0.0, y = 0.0;
    CConverterInputs geo, tmeIn, utmIn;
    geo.dLatitude = DmsToRadians(cc, latitude);
    geo.dLongitude = DmsToRadians(cc, west);
    // GeographicLib counts longitude east positive.
    tme.Forward(-tmeWest, latitude, -west, x, y);
    tmeIn.dNorthing = y;
    tmeIn.dEasting = x + 500000.0;
    tmeIn.dInitialMeridian = DmsToRadians(cc, tmeWest);
    utm.Forward(-(183.0 - 6.0 * zone), latitude, -west, x, y);
    utmIn.dNorthing = y;
    utmIn.dEasting = x + 500000.0;
    utmIn.dInitialMeridian = ZoneMeridian(cc, zone);
    for (const CKindInfo& kind : g_kinds)
    {
        CConverterInputs in = kind.inputProjection == FileProjection::Geo   ? geo
                              : kind.inputProjection == FileProjection::Tme ? tmeIn
                                                                            : utmIn;
        in.dFinalMeridian = ZoneMeridian(cc, 14);
        CCoordConverter converter;
        RunConversion(converter, kind, in);
        double dLatitude = 0.0, dLongitude = 0.0;
        ConvertedGeodetic(kind, in, converter, dLatitude, dLongitude);
        // A micro-arc-second is 0.03 mm on the ground.
        EXPECT_NEAR(dLatitude * cc.m_dDegreesPerRadian, latitude, 1e-6 / 3600) << kind.pszCliName;
        EXPECT_NEAR(dLongitude * cc.m_dDegreesPerRadian, west, 1e-6 / 3600) << kind.pszCliName;
    }
}
} // namespace
