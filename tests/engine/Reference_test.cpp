// The forward series against an independent reference: GeographicLib's exact Transverse Mercator
// (Lee's closed form, accurate to nanometres) on GRS80 at unit scale.

#include "tests/engine/EngineTestSupport.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

namespace
{
TEST(Reference, SeriesAgreeWithTheExactProjectionToATenthOfAMillimetre)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, 1.0);
    const double meridianWest = 99.0;
    for (int latitude = 0; latitude <= 50; latitude += 5)
    {
        for (double offset = -4.0; offset <= 4.0; offset += 0.5) // degrees, west positive
        {
            const double west = meridianWest + offset;
            double x = 0.0, y = 0.0;
            // GeographicLib counts longitude east positive.
            exact.Forward(-meridianWest, latitude, -west, x, y);
            cc.TmForward(DmsToRadians(cc, latitude), DmsToRadians(cc, west), cc.m_dSemiMajorAxis,
                         cc.m_dEcc2, cc.m_dSecondEcc2, DmsToRadians(cc, meridianWest), 0.0,
                         cc.m_dRectifyingRadius, cc.m_dArcCos0, cc.m_dArcCos2, cc.m_dArcCos4,
                         cc.m_dArcCos6);
            EXPECT_NEAR(cc.GetNorthing(), y, 1e-4) << latitude << " N, " << west << " W";
            EXPECT_NEAR(cc.GetEasting(), x, 1e-4) << latitude << " N, " << west << " W";
        }
    }
}

TEST(Reference, InverseAgreesWithTheExactProjectionToAMicroArcSecondOrSo)
{
    CCoordConverter cc;
    const GeographicLib::TransverseMercatorExact exact(cc.m_dSemiMajorAxis,
                                                       1.0 / cc.m_dInvFlattening, 1.0);
    const double meridianWest = 105.0;
    // 0.1 mm on the ground is about 3e-6 arc-seconds.
    const double tolerance = 5e-6 / 3600.0;
    for (int latitude = 0; latitude <= 50; latitude += 10)
    {
        for (double offset = -4.0; offset <= 4.0; offset += 1.0)
        {
            const double west = meridianWest + offset;
            double x = 0.0, y = 0.0;
            exact.Forward(-meridianWest, latitude, -west, x, y);
            cc.TmInverse(y, x, cc.m_dSecondEcc2, DmsToRadians(cc, meridianWest), 0.0,
                         cc.m_dRectifyingRadius, cc.m_dFootCos0, cc.m_dFootCos2, cc.m_dFootCos4,
                         cc.m_dFootCos6, cc.m_dSemiMajorAxis, cc.m_dEcc2);
            EXPECT_NEAR(cc.m_dLatitude * cc.m_dDegreesPerRadian, latitude, tolerance)
                << latitude << " N, " << west << " W";
            EXPECT_NEAR(cc.m_dLongitude * cc.m_dDegreesPerRadian, west, tolerance)
                << latitude << " N, " << west << " W";
        }
    }
}
} // namespace
