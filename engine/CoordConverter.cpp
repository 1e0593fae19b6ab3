// The conversion engine.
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
// - The series take every ellipsoid value as an argument even though the conversions always
//   pass this object's own members; the argument lists are part of the class's face.
// - The classical series lose the millimetre a few degrees out (14 mm at 10 degrees, hundreds of
//   metres at 30). A step whose point lies more than 6 degrees from its central meridian takes
//   its values from GeographicLib's TransverseMercator instead: Krueger's series to sixth order,
//   good to nanometres within some 4000 km of the meridian. Forward, the point's longitude
//   decides; inverse, the longitude the classical series gives. Inside 6 degrees every result is
//   the classical series' own, to the last bit.
// - Nothing is refused: absurd inputs follow IEEE arithmetic (infinities and NaNs propagate).
//   The only places where a double becomes an int (SplitDms, GetZone) are guarded, since an
//   out-of-range conversion would be undefined behaviour.

#include "engine/CoordConverter.h"

#include "platform/text/NumberFormat.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
// Whether truncating x toward zero gives a value an int can hold.
bool FitsInt(double x)
{
    // Both bounds are exact doubles; NaN fails both comparisons.
    return x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0;
}

// The meridian arc to phi from the sine and cosine of phi, which the forward series has at hand:
// A (phi + sin phi cos phi (C0 + C2 cos^2 + C4 cos^4 + C6 cos^6)). Every result of the classical
// series depends on this exact order of operations.
double ArcFromSinCos(double phi, double sinPhi, double cosPhi, double rectifyingRadius,
                     double arcCos0, double arcCos2, double arcCos4, double arcCos6)
{
    const double cos2 = cosPhi * cosPhi;
    return rectifyingRadius * (phi + sinPhi * cosPhi *
                                         (arcCos0 + arcCos2 * cos2 + arcCos4 * cos2 * cos2 +
                                          arcCos6 * cos2 * cos2 * cos2));
}

// Whether a longitude lies more than 6 degrees from the central meridian, beyond which the
// classical series no longer hold the millimetre. A NaN longitude stays with the series.
bool BeyondSeriesReach(const CCoordConverter& cc, double longitude, double centralMeridian)
{
    return std::fabs(longitude - centralMeridian) > 6.0 / cc.m_dDegreesPerRadian;
}

// Krueger's series on the same ellipsoid at unit scale, so that both methods hand the same
// offsets to the grids' scale and false origin. Built once: its coefficients are the same for
// every record of every run.
const GeographicLib::TransverseMercator& KruegerSeries(const CCoordConverter& cc)
{
    static const GeographicLib::TransverseMercator series(cc.m_dSemiMajorAxis,
                                                          1.0 / cc.m_dInvFlattening, 1.0);
    return series;
}

// Forward onto a grid of the given central meridian and central scale: the unit-scale series,
// then the scale and the false origin. Both grids share the origin latitude and false origin.
void ProjectOntoGrid(CCoordConverter& cc, double latitude, double longitude, double centralMeridian,
                     double scale)
{
    const double originArc =
        cc.MeridianArc(cc.m_dOriginLatitude, cc.m_dRectifyingRadius, cc.m_dArcCos0, cc.m_dArcCos2,
                       cc.m_dArcCos4, cc.m_dArcCos6);
    if (BeyondSeriesReach(cc, longitude, centralMeridian))
    {
        // GeographicLib takes degrees and counts longitude east positive.
        double x = 0.0, y = 0.0;
        KruegerSeries(cc).Forward(0.0, latitude * cc.m_dDegreesPerRadian,
                                  (centralMeridian - longitude) * cc.m_dDegreesPerRadian, x, y);
        cc.m_dNorthing = y - originArc;
        cc.m_dEasting = x;
    }
    else
    {
        cc.TmForward(latitude, longitude, cc.m_dSemiMajorAxis, cc.m_dEcc2, cc.m_dSecondEcc2,
                     centralMeridian, originArc, cc.m_dRectifyingRadius, cc.m_dArcCos0,
                     cc.m_dArcCos2, cc.m_dArcCos4, cc.m_dArcCos6);
    }
    cc.m_dNorthing = cc.m_dNorthing * scale + cc.m_dFalseNorthing;
    cc.m_dEasting = cc.m_dEasting * scale + cc.m_dFalseEasting;
}

// Inverse from a grid: remove the false origin, undo the scale, then the unit-scale series.
void UnprojectFromGrid(CCoordConverter& cc, double northing, double easting, double centralMeridian,
                       double scale)
{
    const double northingOffset = (northing - cc.m_dFalseNorthing) / scale;
    const double eastingOffset = (easting - cc.m_dFalseEasting) / scale;
    const double originArc =
        cc.MeridianArc(cc.m_dOriginLatitude, cc.m_dRectifyingRadius, cc.m_dArcCos0, cc.m_dArcCos2,
                       cc.m_dArcCos4, cc.m_dArcCos6);
    cc.TmInverse(northingOffset, eastingOffset, cc.m_dSecondEcc2, centralMeridian, originArc,
                 cc.m_dRectifyingRadius, cc.m_dFootCos0, cc.m_dFootCos2, cc.m_dFootCos4,
                 cc.m_dFootCos6, cc.m_dSemiMajorAxis, cc.m_dEcc2);
    // The classical longitude is good enough to tell whether it can be kept, but only for a
    // point that can lie within reach at all. One within 6 degrees of the meridian lies no
    // farther from it than tan 6 degrees times its distance from the pole along the grid (the
    // sphere's tan(dlambda) = sinh(x/R) / cos(y/R), bounded by x/R and the pole's arc less y/R);
    // 6.5 degrees leaves room for the ellipsoid. Near the pole the classical longitude of a
    // point far out can wrap round to a small angle and would be kept by mistake.
    static const double reachSlope = std::tan(6.5 / cc.m_dDegreesPerRadian);
    if (BeyondSeriesReach(cc, cc.m_dLongitude, centralMeridian) ||
        std::fabs(eastingOffset) > reachSlope * (cc.m_dQuarterMeridian - std::fabs(northingOffset)))
    {
        double latitude = 0.0, eastOfMeridian = 0.0;
        KruegerSeries(cc).Reverse(0.0, eastingOffset, northingOffset + originArc, latitude,
                                  eastOfMeridian);
        cc.m_dLatitude = latitude / cc.m_dDegreesPerRadian;
        cc.m_dLongitude = centralMeridian - eastOfMeridian / cc.m_dDegreesPerRadian;
    }
}
} // namespace

CCoordConverter::CCoordConverter()
{
    // The two texts are default-constructed empty (latitude first, by declaration order).

    m_dSemiMajorAxis = 6378137.0;
    m_dInvFlattening = 298.2572221008827; // GRS80, kept as this exact double
    m_dFalseEasting = 500000.0;
    m_dFalseNorthing = 0.0;
    m_dScaleTme = 1.0;
    m_dScaleUtm = 0.9996;
    m_dPi = 3.141592653589793;

    m_dDegreesPerRadian = 180.0 / m_dPi;

    const double f = m_dFlattening = 1.0 / m_dInvFlattening;
    m_dEcc2 = (f + f) - f * f;                         // e^2 = 2f - f^2
    m_dSecondEcc2 = m_dEcc2 / ((1.0 - f) * (1.0 - f)); // e'^2 = e^2 / (1 - f)^2
    m_dN = f / (2.0 - f);                              // n = f / (2 - f)
    m_dN2 = m_dN * m_dN;
    m_dN3 = m_dN * m_dN * m_dN;
    m_dN4 = m_dN2 * m_dN2;

    // Rectifying latitude mu = phi + a2 sin 2phi + a4 sin 4phi + a6 sin 6phi + a8 sin 8phi.
    m_dArcSin2 = -3.0 / 2.0 * m_dN + 9.0 / 16.0 * m_dN3;    // a2 = -3/2 n + 9/16 n^3
    m_dArcSin4 = 15.0 / 16.0 * m_dN2 - 15.0 / 32.0 * m_dN4; // a4 = 15/16 n^2 - 15/32 n^4
    m_dArcSin6 = -35.0 / 48.0 * m_dN3;                      // a6 = -35/48 n^3
    m_dArcSin8 = 315.0 / 512.0 * m_dN4;                     // a8 = 315/512 n^4
    // The same sum as phi + sin phi cos phi (C0 + C2 cos^2 + C4 cos^4 + C6 cos^6), from the
    // multiple-angle identities for sin 2x, sin 4x, sin 6x and sin 8x.
    m_dArcCos0 = 2.0 * (m_dArcSin2 - 2.0 * m_dArcSin4 + 3.0 * m_dArcSin6 - 4.0 * m_dArcSin8);
    m_dArcCos2 = 8.0 * (m_dArcSin4 - 4.0 * m_dArcSin6 + 10.0 * m_dArcSin8);
    m_dArcCos4 = 32.0 * (m_dArcSin6 - 6.0 * m_dArcSin8);
    m_dArcCos6 = 128.0 * m_dArcSin8;

    // Footpoint phi1 = mu + b2 sin 2mu + b4 sin 4mu + b6 sin 6mu + b8 sin 8mu.
    m_dFootSin2 = 3.0 / 2.0 * m_dN - 27.0 / 32.0 * m_dN3;    // b2 = 3/2 n - 27/32 n^3
    m_dFootSin4 = 21.0 / 16.0 * m_dN2 - 55.0 / 32.0 * m_dN4; // b4 = 21/16 n^2 - 55/32 n^4
    m_dFootSin6 = 151.0 / 96.0 * m_dN3;                      // b6 = 151/96 n^3
    m_dFootSin8 = 1097.0 / 512.0 * m_dN4;                    // b8 = 1097/512 n^4
    m_dFootCos0 = 2.0 * (m_dFootSin2 - 2.0 * m_dFootSin4 + 3.0 * m_dFootSin6 - 4.0 * m_dFootSin8);
    m_dFootCos2 = 8.0 * (m_dFootSin4 - 4.0 * m_dFootSin6 + 10.0 * m_dFootSin8);
    m_dFootCos4 = 32.0 * (m_dFootSin6 - 6.0 * m_dFootSin8);
    m_dFootCos6 = 128.0 * m_dFootSin8;

    // A = a (1 - n)(1 - n^2)(1 + 9/4 n^2 + 225/64 n^4), metres per radian of rectifying latitude.
    m_dRectifyingRadius = m_dSemiMajorAxis * (1.0 - m_dN) * (1.0 - m_dN2) *
                          (1.0 + 9.0 / 4.0 * m_dN2 + 225.0 / 64.0 * m_dN4);

    m_dOriginLatitude = 0.0;
    m_dQuarterMeridian = MeridianArc(m_dPi / 2.0, m_dRectifyingRadius, m_dArcCos0, m_dArcCos2,
                                     m_dArcCos4, m_dArcCos6);
}

// The texts go in reverse order of construction, as members always do.
CCoordConverter::~CCoordConverter() = default;

double CCoordConverter::MeridianArc(double phi, double rectifyingRadius, double arcCos0,
                                    double arcCos2, double arcCos4, double arcCos6)
{
    return ArcFromSinCos(phi, std::sin(phi), std::cos(phi), rectifyingRadius, arcCos0, arcCos2,
                         arcCos4, arcCos6);
}

// Glossary: phi latitude, lambda longitude (west positive), lambda0 central meridian,
// t = tan phi, T2 = t^2, T4 = t^4, eta2 = e'^2 cos^2 phi, nu = a / sqrt(1 - e^2 sin^2 phi)
// (prime-vertical radius), P = (lambda - lambda0) cos phi, M = meridian arc to phi.
void CCoordConverter::TmForward(double latitude, double longitude, double semiMajorAxis,
                                double ecc2, double secondEcc2, double centralMeridian,
                                double originArc, double rectifyingRadius, double arcCos0,
                                double arcCos2, double arcCos4, double arcCos6)
{
    const double phi = latitude;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double cos2 = cosPhi * cosPhi;

    const double M =
        ArcFromSinCos(phi, sinPhi, cosPhi, rectifyingRadius, arcCos0, arcCos2, arcCos4, arcCos6);

    const double t = sinPhi / cosPhi;
    const double T2 = t * t;
    const double T4 = T2 * T2;
    const double T6 = T2 * T2 * T2;

    const double eta2 = secondEcc2 * cos2;
    const double eta4 = eta2 * eta2;
    const double eta6 = eta2 * eta2 * eta2;
    const double eta8 = eta4 * eta4;

    const double P = (longitude - centralMeridian) * cosPhi;
    const double P2 = P * P;

    const double nu = semiMajorAxis / std::sqrt(1.0 - ecc2 * sinPhi * sinPhi);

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

    m_dNorthing = M - originArc + N1 * P2 * (((N4 * P2 + N3) * P2 + N2) * P2 + 1.0);
    m_dEasting = E1 * P * (((E4 * P2 + E3) * P2 + E2) * P2 + 1.0);
}

// Glossary: mu = rectifying latitude of the footpoint, phi1 = footpoint latitude,
// t = tan phi1, T2 = t^2, T4 = t^4, eta2 = e'^2 cos^2 phi1, nu = prime-vertical radius at phi1,
// D = E'/nu, the easting offset in units of nu.
void CCoordConverter::TmInverse(double northingOffset, double eastingOffset, double secondEcc2,
                                double centralMeridian, double originArc, double rectifyingRadius,
                                double footCos0, double footCos2, double footCos4, double footCos6,
                                double semiMajorAxis, double ecc2)
{
    const double mu = (northingOffset + originArc) / rectifyingRadius;
    const double sinMu = std::sin(mu);
    const double cosMu = std::cos(mu);
    const double cosMu2 = cosMu * cosMu;
    const double phi1 = mu + sinMu * cosMu *
                                 (footCos0 + footCos2 * cosMu2 + footCos4 * cosMu2 * cosMu2 +
                                  footCos6 * cosMu2 * cosMu2 * cosMu2);

    const double sinPhi = std::sin(phi1);
    const double cosPhi = std::cos(phi1);
    const double t = sinPhi / cosPhi;
    const double T2 = t * t;
    const double T4 = T2 * T2;
    const double T6 = T2 * T2 * T2;

    const double eta2 = secondEcc2 * cosPhi * cosPhi;
    const double eta4 = eta2 * eta2;
    const double eta6 = eta2 * eta2 * eta2;
    const double eta8 = eta4 * eta4;
    const double eta10 = eta2 * eta2 * eta2 * eta2 * eta2;

    const double nu = semiMajorAxis / std::sqrt(1.0 - ecc2 * sinPhi * sinPhi);
    const double D = eastingOffset / nu;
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

    m_dLatitude = phi1 + B1 * D2 * (((B4 * D2 + B3) * D2 + B2) * D2 + 1.0);
    m_dLongitude = centralMeridian - D * (((L3 * D2 + L2) * D2 + L1) * D2 + 1.0) / cosPhi;
}

double CCoordConverter::ApplySign(double magnitude, double signSource)
{
    // -0.0 is not below zero, so it gives the positive magnitude.
    return signSource < 0.0 ? -std::fabs(magnitude) : std::fabs(magnitude);
}

int CCoordConverter::ApplySign(int magnitude, int signSource)
{
    // |INT_MIN| has no int; it saturates to INT_MAX rather than overflowing.
    const int absolute = magnitude == INT_MIN ? INT_MAX : (magnitude < 0 ? -magnitude : magnitude);
    return signSource < 0 ? -absolute : absolute;
}

void CCoordConverter::SplitDms(double angle, double degreesPerRadian)
{
    double s = angle * (degreesPerRadian * 3600.0); // arc-seconds
    const double wholeDegrees = std::trunc(s / 3600.0);

    // Degrees that do not fit an int (one is kept in reserve for the minutes carry), and angles
    // that are no number at all, cannot be split. They become 0 0 and seconds of NaN (no number)
    // or infinity (too large), so the text shows plainly that no angle came out.
    if (!(std::fabs(wholeDegrees) < static_cast<double>(INT_MAX)))
    {
        m_nDegrees = 0;
        m_nMinutes = 0;
        m_dSeconds = std::isnan(s) ? std::numeric_limits<double>::quiet_NaN()
                                   : std::numeric_limits<double>::infinity();
        return;
    }

    int d = static_cast<int>(wholeDegrees);
    s = s - d * 3600.0;
    int m = static_cast<int>(s / 60.0); // |s| < 3600 here, so this always fits
    s = s - m * 60.0;

    // Seconds of 59.999995 or more print as 60.00000: carry them into the minutes.
    if (60.0 - std::fabs(s) <= 0.000005)
    {
        s = s - ApplySign(60.0, s);
        m = m + ApplySign(1, m);
    }
    if (std::abs(m) >= 60)
    {
        m = m - ApplySign(60, m);
        d = d + ApplySign(1, d);
    }

    m_nDegrees = d;
    m_nMinutes = std::abs(m);
    m_dSeconds = std::fabs(s);
}

void CCoordConverter::MakeDmsTexts()
{
    m_dLatitude = std::fabs(m_dLatitude);
    m_dLongitude = std::fabs(m_dLongitude);

    // Both texts are "% 3d % 2d %02.5lf"; FormatDms writes exactly what printf would, without
    // printf's cost, and the texts keep their storage from one conversion to the next.
    char text[kNumberTextSize + 32];
    SplitDms(m_dLatitude, m_dDegreesPerRadian);
    m_strLatitude.str().assign(text, FormatDms(text, m_nDegrees, m_nMinutes, m_dSeconds));
    SplitDms(m_dLongitude, m_dDegreesPerRadian);
    m_strLongitude.str().assign(text, FormatDms(text, m_nDegrees, m_nMinutes, m_dSeconds));
}

void CCoordConverter::GeoToUtmZone(double latitude, double longitude, double centralMeridian)
{
    ProjectOntoGrid(*this, latitude, longitude, centralMeridian, m_dScaleUtm);
}

void CCoordConverter::TmeToLatLong(double northing, double easting, double centralMeridian)
{
    UnprojectFromGrid(*this, northing, easting, centralMeridian, m_dScaleTme);
}

void CCoordConverter::UtmToLatLong(double northing, double easting, double centralMeridian)
{
    UnprojectFromGrid(*this, northing, easting, centralMeridian, m_dScaleUtm);
}

void CCoordConverter::GeoToUtm(double latitude, double longitude)
{
    // Zone z spans 186 - 6z down to 180 - 6z degrees west; 30 minus the whole sixths of the
    // longitude gives it. modf cuts toward zero, so east longitudes near Greenwich also get 30.
    double wholeSixths = 0.0;
    std::modf(longitude * m_dDegreesPerRadian / 6.0, &wholeSixths);
    m_dZone = 30.0 - wholeSixths;
    GeoToUtmZone(latitude, longitude, ZoneMeridian(m_dZone));
}

void CCoordConverter::GeoToTme(double latitude, double longitude, double centralMeridian)
{
    ProjectOntoGrid(*this, latitude, longitude, centralMeridian, m_dScaleTme);
}

void CCoordConverter::TmeToGeo(double northing, double easting, double centralMeridian)
{
    TmeToLatLong(northing, easting, centralMeridian);
    MakeDmsTexts();
}

void CCoordConverter::TmeToUtm(double northing, double easting, double tmeMeridian)
{
    TmeToLatLong(northing, easting, tmeMeridian);
    GeoToUtm(m_dLatitude, m_dLongitude);
}

void CCoordConverter::TmeToTme(double northing, double easting, double initialMeridian,
                               double finalMeridian)
{
    TmeToLatLong(northing, easting, initialMeridian);
    GeoToTme(m_dLatitude, m_dLongitude, finalMeridian);
}

void CCoordConverter::UtmToGeo(double northing, double easting, double zoneMeridian)
{
    UtmToLatLong(northing, easting, zoneMeridian);
    MakeDmsTexts();
}

void CCoordConverter::UtmToTme(double northing, double easting, double zoneMeridian,
                               double tmeMeridian)
{
    UtmToLatLong(northing, easting, zoneMeridian);
    GeoToTme(m_dLatitude, m_dLongitude, tmeMeridian);
}

void CCoordConverter::UtmZoneChange(double northing, double easting, double initialMeridian,
                                    double finalMeridian)
{
    UtmToLatLong(northing, easting, initialMeridian);
    GeoToUtmZone(m_dLatitude, m_dLongitude, finalMeridian);
}

void CCoordConverter::GeoToUtmInZone(double latitude, double longitude, double zone)
{
    m_dZone = zone;
    GeoToUtmZone(latitude, longitude, ZoneMeridian(zone));
}

void CCoordConverter::TmeToUtmInZone(double northing, double easting, double tmeMeridian,
                                     double zone)
{
    TmeToLatLong(northing, easting, tmeMeridian);
    GeoToUtmInZone(m_dLatitude, m_dLongitude, zone);
}

int CCoordConverter::GetZone() const
{
    // The zone is integral whenever a real longitude produced it; a NaN longitude leaves a NaN
    // zone, reported as 0, and an absurdly large one saturates instead of overflowing.
    if (std::isnan(m_dZone))
        return 0;
    if (!FitsInt(m_dZone))
        return m_dZone < 0.0 ? INT_MIN : INT_MAX;
    return static_cast<int>(m_dZone);
}
