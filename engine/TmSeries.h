#pragma once
// CTmSeries: the Transverse Mercator projection on GRS80, forward and inverse, between a
// geodetic point and a point of a grid. The coefficients that follow from the ellipsoid are
// derived once, when the program is compiled (g_tmSeries); a projection only evaluates series.
//
// Units and signs: angles are radians; latitudes count north as positive, longitudes and central
// meridians count WEST as positive (99 degrees west is +99 degrees); northings and eastings are
// metres.
//
// Method: the classical Gauss-Krueger series within 6 degrees of the central meridian, where they
// hold the millimetre, and Krueger's series to sixth order beyond, good to nanometres within some
// 4000 km of the meridian. Nothing is refused or reported: callers bound the inputs, and absurd
// ones follow IEEE arithmetic (infinities and NaNs propagate).

#include "engine/Grs80.h"

// A geodetic point: latitude north positive, longitude west positive, radians.
struct CGeoPoint
{
    double dLatitude;
    double dLongitude;
};

// A point of a grid, or its offsets from the grid's origin at unit scale: metres.
struct CGridPoint
{
    double dNorthing;
    double dEasting;
};

// A Transverse Mercator grid on the ellipsoid. The latitude of origin is always the equator.
struct CTmGrid
{
    double dScale;           // central scale factor
    double dFalseEasting;    // metres
    double dFalseNorthing;   // metres
    double dCentralMeridian; // radians, west positive
};

// The program's two grids on a given central meridian.
constexpr CTmGrid UtmGrid(double centralMeridian)
{
    return {Grs80::kScaleUtm, Grs80::kFalseEasting, Grs80::kFalseNorthing, centralMeridian};
}
constexpr CTmGrid TmeGrid(double centralMeridian)
{
    return {Grs80::kScaleTme, Grs80::kFalseEasting, Grs80::kFalseNorthing, centralMeridian};
}

class CTmSeries
{
public:
    // Each coefficient from the ones before it, in this order; the reference cases depend on
    // every one of them to the last bit.
    constexpr CTmSeries()
        : m_dFlattening(1.0 / Grs80::kInvFlattening),
          m_dEcc2((m_dFlattening + m_dFlattening) - m_dFlattening * m_dFlattening), // 2f - f^2
          m_dSecondEcc2(m_dEcc2 / ((1.0 - m_dFlattening) * (1.0 - m_dFlattening))), // e^2/(1-f)^2
          m_dN(m_dFlattening / (2.0 - m_dFlattening)),                              // f / (2 - f)
          m_dN2(m_dN * m_dN), m_dN3(m_dN * m_dN * m_dN), m_dN4(m_dN2 * m_dN2),
          // Rectifying latitude mu = phi + a2 sin 2phi + a4 sin 4phi + a6 sin 6phi + a8 sin 8phi.
          m_dArcSin2(-3.0 / 2.0 * m_dN + 9.0 / 16.0 * m_dN3),    // a2 = -3/2 n + 9/16 n^3
          m_dArcSin4(15.0 / 16.0 * m_dN2 - 15.0 / 32.0 * m_dN4), // a4 = 15/16 n^2 - 15/32 n^4
          m_dArcSin6(-35.0 / 48.0 * m_dN3),                      // a6 = -35/48 n^3
          m_dArcSin8(315.0 / 512.0 * m_dN4),                     // a8 = 315/512 n^4
          // The same sum as phi + sin phi cos phi (C0 + C2 cos^2 + C4 cos^4 + C6 cos^6), from the
          // multiple-angle identities for sin 2x, sin 4x, sin 6x and sin 8x.
          m_dArcCos0(2.0 * (m_dArcSin2 - 2.0 * m_dArcSin4 + 3.0 * m_dArcSin6 - 4.0 * m_dArcSin8)),
          m_dArcCos2(8.0 * (m_dArcSin4 - 4.0 * m_dArcSin6 + 10.0 * m_dArcSin8)),
          m_dArcCos4(32.0 * (m_dArcSin6 - 6.0 * m_dArcSin8)), m_dArcCos6(128.0 * m_dArcSin8),
          // Footpoint phi1 = mu + b2 sin 2mu + b4 sin 4mu + b6 sin 6mu + b8 sin 8mu.
          m_dFootSin2(3.0 / 2.0 * m_dN - 27.0 / 32.0 * m_dN3),    // b2 = 3/2 n - 27/32 n^3
          m_dFootSin4(21.0 / 16.0 * m_dN2 - 55.0 / 32.0 * m_dN4), // b4 = 21/16 n^2 - 55/32 n^4
          m_dFootSin6(151.0 / 96.0 * m_dN3),                      // b6 = 151/96 n^3
          m_dFootSin8(1097.0 / 512.0 * m_dN4),                    // b8 = 1097/512 n^4
          m_dFootCos0(2.0 *
                      (m_dFootSin2 - 2.0 * m_dFootSin4 + 3.0 * m_dFootSin6 - 4.0 * m_dFootSin8)),
          m_dFootCos2(8.0 * (m_dFootSin4 - 4.0 * m_dFootSin6 + 10.0 * m_dFootSin8)),
          m_dFootCos4(32.0 * (m_dFootSin6 - 6.0 * m_dFootSin8)), m_dFootCos6(128.0 * m_dFootSin8),
          // A = a (1 - n)(1 - n^2)(1 + 9/4 n^2 + 225/64 n^4), metres per radian of rectifying
          // latitude.
          m_dRectifyingRadius(Grs80::kSemiMajorAxis * (1.0 - m_dN) * (1.0 - m_dN2) *
                              (1.0 + 9.0 / 4.0 * m_dN2 + 225.0 / 64.0 * m_dN4)),
          // Every series term of the arc vanishes at the pole (sin phi cos phi times C0 is some
          // 3e-19, below half a unit of pi/2), so the quadrant is A pi/2 to the bit.
          m_dQuarterMeridian(m_dRectifyingRadius * (Grs80::kPi / 2.0))
    {
    }

    // Meridian arc from the equator to latitude phi, metres: A mu, with mu in its cosine-power
    // form.
    double MeridianArc(double phi) const;

    // The classical series alone, at unit scale: the offsets of a point from a central meridian
    // and the equator, and back. They hold the millimetre within 6 degrees of the meridian.
    CGridPoint ForwardOffsets(const CGeoPoint& point, double centralMeridian) const;
    CGeoPoint InverseOffsets(const CGridPoint& offsets, double centralMeridian) const;

    // A point onto a grid and back: the series that hold there, the scale and the false origin.
    CGridPoint Forward(const CTmGrid& grid, const CGeoPoint& point) const;
    CGeoPoint Inverse(const CTmGrid& grid, const CGridPoint& point) const;

    // The meridian arc at the latitude of origin, the equator's: +0 m, the same for every point.
    // Taking it from a forward offset changes no bit; adding it to an inverse one turns an offset
    // of -0 into +0, so the inverse keeps the addition.
    static constexpr double kOriginArc = 0.0;

    double m_dFlattening; // f = 1 / (1/f)
    double m_dEcc2;       // first eccentricity squared e^2
    double m_dSecondEcc2; // second eccentricity squared e'^2
    double m_dN;          // third flattening n
    double m_dN2;
    double m_dN3;
    double m_dN4;
    double m_dArcSin2;
    double m_dArcSin4;
    double m_dArcSin6;
    double m_dArcSin8;
    double m_dArcCos0;
    double m_dArcCos2;
    double m_dArcCos4;
    double m_dArcCos6;
    double m_dFootSin2;
    double m_dFootSin4;
    double m_dFootSin6;
    double m_dFootSin8;
    double m_dFootCos0;
    double m_dFootCos2;
    double m_dFootCos4;
    double m_dFootCos6;
    double m_dRectifyingRadius; // A
    // Meridian arc from the equator to the pole, metres: at a grid's central scale, the largest
    // northing of that grid, and the farthest from its central meridian that Krueger's inverse
    // still holds the millimetre (about 11000 km out it starts to lose it).
    double m_dQuarterMeridian;
};

inline constexpr CTmSeries g_tmSeries;
