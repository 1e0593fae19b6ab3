// The Transverse Mercator series.
//
// Method: the classical Gauss-Krueger Transverse Mercator power series in the longitude
// difference (forward) and in E/nu (inverse), with the eta^2 = e'^2 cos^2 phi terms, to the
// eighth power for northing and latitude and the seventh for easting and longitude. The meridian
// arc and the footpoint latitude come from the rectifying-latitude series in the third
// flattening n, each evaluated in its cosine-power form (one sine, one cosine per call). The
// footpoint is taken from that single series evaluation, without iteration.
//
// Unusual points worth knowing before editing:
// - Longitudes and central meridians count WEST as positive, so the forward easting series
//   leads with -nu (lambda - lambda0) cos phi and the inverse subtracts its longitude term from
//   lambda0.
// - The classical series lose the millimetre a few degrees out (14 mm at 10 degrees, hundreds of
//   metres at 30). A step whose point lies more than 6 degrees from its central meridian takes
//   its values from GeographicLib's TransverseMercator instead: Krueger's series to sixth order,
//   good to nanometres within some 4000 km of the meridian. Forward, the point's longitude
//   decides; inverse, the longitude the classical series gives. Inside 6 degrees every result is
//   the classical series' own, to the last bit.
// - Every result depends on the exact order of the operations below: the reference cases check
//   them to the last digit shown, and a reordering that is equal in algebra is not in doubles.

#include "engine/TmSeries.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>

namespace
{
// The meridian arc to phi from the sine and cosine of phi, which the forward series has at hand:
// A (phi + sin phi cos phi (C0 + C2 cos^2 + C4 cos^4 + C6 cos^6)).
double ArcFromSinCos(const CTmSeries& series, double phi, double sinPhi, double cosPhi)
{
    const double cos2 = cosPhi * cosPhi;
    return series.m_dRectifyingRadius *
           (phi + sinPhi * cosPhi *
                      (series.m_dArcCos0 + series.m_dArcCos2 * cos2 +
                       series.m_dArcCos4 * cos2 * cos2 + series.m_dArcCos6 * cos2 * cos2 * cos2));
}

// Whether a longitude lies more than 6 degrees from the central meridian, beyond which the
// classical series no longer hold the millimetre. A NaN longitude stays with the series.
bool BeyondSeriesReach(double longitude, double centralMeridian)
{
    return std::fabs(longitude - centralMeridian) > 6.0 / Grs80::kDegreesPerRadian;
}

// Krueger's series on the same ellipsoid at unit scale, so that both methods hand the same
// offsets to the grids' scale and false origin. Built once: its coefficients are the same for
// every record of every run.
const GeographicLib::TransverseMercator& KruegerSeries()
{
    static const GeographicLib::TransverseMercator series(Grs80::kSemiMajorAxis,
                                                          1.0 / Grs80::kInvFlattening, 1.0);
    return series;
}

// The classical longitude is good enough to tell whether it can be kept, but only for a point
// that can lie within reach at all. One within 6 degrees of the meridian lies no farther from it
// than tan 6 degrees times its distance from the pole along the grid (the sphere's
// tan(dlambda) = sinh(x/R) / cos(y/R), bounded by x/R and the pole's arc less y/R); 6.5 degrees
// leaves room for the ellipsoid. Near the pole the classical longitude of a point far out can
// wrap round to a small angle and would be kept by mistake.
bool BeyondInverseReach(const CGridPoint& offsets, double classicalLongitude,
                        double centralMeridian)
{
    static const double reachSlope = std::tan(6.5 / Grs80::kDegreesPerRadian);
    return BeyondSeriesReach(classicalLongitude, centralMeridian) ||
           std::fabs(offsets.dEasting) >
               reachSlope * (g_tmSeries.m_dQuarterMeridian - std::fabs(offsets.dNorthing));
}
} // namespace

double CTmSeries::MeridianArc(double phi) const
{
    return ArcFromSinCos(*this, phi, std::sin(phi), std::cos(phi));
}

// Glossary: phi latitude, lambda longitude (west positive), lambda0 central meridian,
// t = tan phi, T2 = t^2, T4 = t^4, eta2 = e'^2 cos^2 phi, nu = a / sqrt(1 - e^2 sin^2 phi)
// (prime-vertical radius), P = (lambda - lambda0) cos phi, M = meridian arc to phi.
CGridPoint CTmSeries::ForwardOffsets(const CGeoPoint& point, double centralMeridian) const
{
    const double phi = point.dLatitude;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double cos2 = cosPhi * cosPhi;

    const double M = ArcFromSinCos(*this, phi, sinPhi, cosPhi);

    const double t = sinPhi / cosPhi;
    const double T2 = t * t;
    const double T4 = T2 * T2;
    const double T6 = T2 * T2 * T2;

    const double eta2 = m_dSecondEcc2 * cos2;
    const double eta4 = eta2 * eta2;
    const double eta6 = eta2 * eta2 * eta2;
    const double eta8 = eta4 * eta4;

    const double P = (point.dLongitude - centralMeridian) * cosPhi;
    const double P2 = P * P;

    const double nu = Grs80::kSemiMajorAxis / std::sqrt(1.0 - m_dEcc2 * sinPhi * sinPhi);

    // Northing: N1 P^2 (1 + N2 P^2 + N3 P^4 + N4 P^6).
    const double N1 = nu * t / 2.0;
    const double N2 = (5.0 - T2 + 9.0 * eta2 + 4.0 * eta4) / 12.0;
    const double N3 =
        (61.0 - 58.0 * T2 + T4 + 270.0 * eta2 - 330.0 * T2 * eta2 + 445.0 * eta4 -
         680.0 * T2 * eta4 + 324.0 * eta6 - 600.0 * T2 * eta6 + 88.0 * eta8 - 192.0 * T2 * eta8) /
        360.0;
    const double N4 =
        (1385.0 - 3111.0 * T2 + 543.0 * T4 - T6 + (10899.0 - 32802.0 * T2 + 9219.0 * T4) * eta2 +
         (34419.0 - 129087.0 * T2 + 49644.0 * T4) * eta4 +
         (56385.0 - 252084.0 * T2 + 121800.0 * T4) * eta6 +
         (50856.0 - 263088.0 * T2 + 151872.0 * T4) * eta8) /
        20160.0;

    // Easting: E1 P (1 + E2 P^2 + E3 P^4 + E4 P^6); E1 is negative because lambda grows westward.
    const double E1 = -nu;
    const double E2 = (1.0 - T2 + eta2) / 6.0;
    const double E3 = (5.0 - 18.0 * T2 + T4 + 14.0 * eta2 - 58.0 * T2 * eta2 + 13.0 * eta4 -
                       64.0 * T2 * eta4 + 4.0 * eta6 - 24.0 * T2 * eta6) /
                      120.0;
    const double E4 =
        (61.0 - 479.0 * T2 + 179.0 * T4 - T6 + (331.0 - 328.0 * T2 + 1771.0 * T4) * eta2 +
         (715.0 - 8655.0 * T2 + 6080.0 * T4) * eta4 + (769.0 - 10964.0 * T2 + 9480.0 * T4) * eta6 +
         (412.0 - 6760.0 * T2 + 6912.0 * T4) * eta8) /
        5040.0;

    return {M - kOriginArc + N1 * P2 * (((N4 * P2 + N3) * P2 + N2) * P2 + 1.0),
            E1 * P * (((E4 * P2 + E3) * P2 + E2) * P2 + 1.0)};
}

// Glossary: mu = rectifying latitude of the footpoint, phi1 = footpoint latitude,
// t = tan phi1, T2 = t^2, T4 = t^4, eta2 = e'^2 cos^2 phi1, nu = prime-vertical radius at phi1,
// D = E'/nu, the easting offset in units of nu.
CGeoPoint CTmSeries::InverseOffsets(const CGridPoint& offsets, double centralMeridian) const
{
    const double mu = (offsets.dNorthing + kOriginArc) / m_dRectifyingRadius;
    const double sinMu = std::sin(mu);
    const double cosMu = std::cos(mu);
    const double cosMu2 = cosMu * cosMu;
    const double phi1 =
        mu + sinMu * cosMu *
                 (m_dFootCos0 + m_dFootCos2 * cosMu2 + m_dFootCos4 * cosMu2 * cosMu2 +
                  m_dFootCos6 * cosMu2 * cosMu2 * cosMu2);

    const double sinPhi = std::sin(phi1);
    const double cosPhi = std::cos(phi1);
    const double t = sinPhi / cosPhi;
    const double T2 = t * t;
    const double T4 = T2 * T2;
    const double T6 = T2 * T2 * T2;

    const double eta2 = m_dSecondEcc2 * cosPhi * cosPhi;
    const double eta4 = eta2 * eta2;
    const double eta6 = eta2 * eta2 * eta2;
    const double eta8 = eta4 * eta4;
    const double eta10 = eta2 * eta2 * eta2 * eta2 * eta2;

    const double nu = Grs80::kSemiMajorAxis / std::sqrt(1.0 - m_dEcc2 * sinPhi * sinPhi);
    const double D = offsets.dEasting / nu;
    const double D2 = D * D;

    // Latitude: phi1 + B1 D^2 (1 + B2 D^2 + B3 D^4 + B4 D^6).
    const double B1 = -t * (1.0 + eta2) / 2.0;
    const double B2 = -(5.0 + 3.0 * T2 + eta2 - 9.0 * T2 * eta2 - 4.0 * eta4) / 12.0;
    const double B3 = (61.0 + 90.0 * T2 + 45.0 * T4 + 46.0 * eta2 - 252.0 * T2 * eta2 -
                       90.0 * T4 * eta2 - 3.0 * eta4 - 66.0 * T2 * eta4 + 225.0 * T4 * eta4 +
                       100.0 * eta6 + 84.0 * T2 * eta6 + 88.0 * eta8 - 192.0 * T2 * eta8) /
                      360.0;
    const double B4 = -(1385.0 + 3633.0 * T2 + 4095.0 * T4 + 1575.0 * T6) / 20160.0;

    // Longitude: lambda0 - D (1 + L1 D^2 + L2 D^4 + L3 D^6) / cos phi1 (west positive).
    const double L1 = -(1.0 + 2.0 * T2 + eta2) / 6.0;
    const double L2 = (5.0 + 28.0 * T2 + 24.0 * T4 + 6.0 * eta2 + 8.0 * T2 * eta2 - 3.0 * eta4 +
                       4.0 * T2 * eta4 + 4.0 * eta6 + 24.0 * T2 * eta6) /
                      120.0;
    const double L3 =
        -(61.0 + 662.0 * T2 + 1320.0 * T4 + 720.0 * T6 -
          T2 * (234.0 * eta4 + 772.0 * eta6 + 2392.0 * eta8 + 1632.0 * eta10) +
          eta4 * (336.0 * eta2 - 192.0 * eta4 + 408.0 * eta6 + 1536.0 * eta8 + 1920.0 * eta10) +
          188.0 * eta8 + 88.0 * eta10) /
        5040.0;

    return {phi1 + B1 * D2 * (((B4 * D2 + B3) * D2 + B2) * D2 + 1.0),
            centralMeridian - D * (((L3 * D2 + L2) * D2 + L1) * D2 + 1.0) / cosPhi};
}

// The unit-scale offsets, then the scale and the false origin. A file run spends most of its
// time in this step and the next: flattened, they carry the series inline instead of calling it.
[[gnu::flatten]] CGridPoint CTmSeries::Forward(const CTmGrid& grid, const CGeoPoint& point) const
{
    CGridPoint offsets{};
    if (BeyondSeriesReach(point.dLongitude, grid.dCentralMeridian))
    {
        // GeographicLib takes degrees and counts longitude east positive.
        double x = 0.0, y = 0.0;
        KruegerSeries().Forward(
            0.0, point.dLatitude * Grs80::kDegreesPerRadian,
            (grid.dCentralMeridian - point.dLongitude) * Grs80::kDegreesPerRadian, x, y);
        offsets = {y - kOriginArc, x};
    }
    else
    {
        offsets = ForwardOffsets(point, grid.dCentralMeridian);
    }
    return {offsets.dNorthing * grid.dScale + grid.dFalseNorthing,
            offsets.dEasting * grid.dScale + grid.dFalseEasting};
}

// The false origin removed and the scale undone, then the unit-scale series.
[[gnu::flatten]] CGeoPoint CTmSeries::Inverse(const CTmGrid& grid, const CGridPoint& point) const
{
    const CGridPoint offsets{(point.dNorthing - grid.dFalseNorthing) / grid.dScale,
                             (point.dEasting - grid.dFalseEasting) / grid.dScale};
    const CGeoPoint classical = InverseOffsets(offsets, grid.dCentralMeridian);
    if (!BeyondInverseReach(offsets, classical.dLongitude, grid.dCentralMeridian))
        return classical;
    double latitude = 0.0, eastOfMeridian = 0.0;
    KruegerSeries().Reverse(0.0, offsets.dEasting, offsets.dNorthing + kOriginArc, latitude,
                            eastOfMeridian);
    return {latitude / Grs80::kDegreesPerRadian,
            grid.dCentralMeridian - eastOfMeridian / Grs80::kDegreesPerRadian};
}
