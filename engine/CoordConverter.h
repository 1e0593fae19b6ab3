#pragma once
// CCoordConverter: survey coordinate conversions on the GRS80 ellipsoid between geodetic
// coordinates, UTM (zones 11 to 16, central scale factor 0.9996) and a Transverse Mercator grid
// on a chosen central meridian (TME, central scale factor 1.0). Both grids have latitude of
// origin 0, false easting 500000 m and false northing 0 m.
//
// Units and signs, everywhere in this class: angles are radians; latitudes count north as
// positive, longitudes and central meridians count WEST as positive (99 degrees west is +99
// degrees); a UTM zone z is carried as its central meridian, 183 - 6z degrees west; northings
// and eastings are metres.
//
// The projections are g_tmSeries' (engine/TmSeries.h): the classical Gauss-Krueger series within
// 6 degrees of the central meridian, where they hold the millimetre, and Krueger's series to
// sixth order beyond, good to nanometres within some 4000 km of the meridian. This class adds
// the zone rule, the two grids and the results of the last conversion. Nothing is refused or
// reported: callers bound the inputs. The object is built once per conversion command and its
// constants never change afterwards.

#include "engine/TmSeries.h"
#include "platform/text/CString.h"

#include <cstddef>

class CCoordConverter
{
public:
    CCoordConverter();
    ~CCoordConverter();

    // Meridian arc from the equator to latitude phi, metres: A mu, the rectifying latitude
    // mu = phi + a2 sin 2phi + a4 sin 4phi + a6 sin 6phi + a8 sin 8phi taken in its cosine-power
    // form, phi + sin phi cos phi (C0 + C2 cos^2 phi + C4 cos^4 phi + C6 cos^6 phi). The one
    // arc of the engine, the forward series'; at the pole it is m_dQuarterMeridian to the bit,
    // and at the latitude of origin CTmSeries::kOriginArc.
    double MeridianArc(double phi) const;
    // The classical series alone (the conversions go through CTmSeries' grid steps, which add
    // Krueger's beyond 6 degrees). Forward: unit-scale offsets from the central meridian and the
    // equator into m_dNorthing and m_dEasting.
    void TmForward(double latitude, double longitude, double centralMeridian);
    // Inverse series: unit-scale offsets into m_dLatitude and m_dLongitude.
    void TmInverse(double northingOffset, double eastingOffset, double centralMeridian);

    // The central meridian of UTM zone z, 183 - 6z degrees west, in degrees.
    static double ZoneMeridianDegrees(double zone) { return 183.0 - 6.0 * zone; }
    // The same meridian in radians, as the conversions take it.
    double ZoneMeridian(double zone) const
    {
        return ZoneMeridianDegrees(zone) / m_dDegreesPerRadian;
    }

    // -|magnitude| when the sign source is below zero, else |magnitude|.
    static double ApplySign(double magnitude, double signSource);
    static int ApplySign(int magnitude, int signSource);
    // Splits a non-negative angle (radians; the factor is m_dDegreesPerRadian) into m_nDegrees,
    // m_nMinutes and m_dSeconds, carrying seconds of 59.999995 or more into the minutes. An angle
    // that is not a number, or whose degrees reach INT_MAX, gives 0, 0 and seconds of NaN (not a
    // number) or infinity (too large), so its text reads "  0  0 nan" or "  0  0 inf".
    void SplitDms(double angle, double degreesPerRadian);
    // The same split of the angle's arc-seconds into the three parts given.
    static void SplitArcSeconds(double arcSeconds, int& nDegrees, int& nMinutes, double& dSeconds);
    // The text of SplitDms and FormatDms for a non-negative angle, written at first from one
    // rounding of its arc-seconds, with the parts left as SplitDms leaves them; nullptr, with
    // nothing written, for an angle whose seconds lie near a whole minute or that is out of reach.
    char* QuickDmsText(char* first, double angle);
    // That text by either way, at first, which has kNumberTextSize + 32 bytes; returns its end.
    char* DmsText(char* first, double angle);
    // The same text at first, which has kAngleTextRoom bytes, touching no member: for a line
    // that takes the text straight from the result angle. Returns its end.
    static char* AngleText(char* first, double angle, double degreesPerRadian);
    // The most an angle's text takes: "-2147483647" degrees, minutes, seconds and the spaces.
    static constexpr size_t kAngleTextRoom = 32;
    // Writes m_strLatitude and m_strLongitude ("% 3d % 2d %02.5lf") from the result angles,
    // which keep their magnitudes afterwards; with m_bAngleTexts false, only the magnitudes.
    void MakeDmsTexts();

    // Building blocks shared by the conversions.
    void GeoToUtmZone(double latitude, double longitude, double centralMeridian);
    void TmeToLatLong(double northing, double easting, double centralMeridian);
    void UtmToLatLong(double northing, double easting, double centralMeridian);

    // The eight conversions, in the order of the kind selector.
    void GeoToUtm(double latitude, double longitude);
    void GeoToTme(double latitude, double longitude, double centralMeridian);
    void TmeToGeo(double northing, double easting, double centralMeridian);
    void TmeToUtm(double northing, double easting, double tmeMeridian);
    void TmeToTme(double northing, double easting, double initialMeridian, double finalMeridian);
    void UtmToGeo(double northing, double easting, double zoneMeridian);
    void UtmToTme(double northing, double easting, double zoneMeridian, double tmeMeridian);
    void UtmZoneChange(double northing, double easting, double initialMeridian,
                       double finalMeridian);
    // GeoToUtm and TmeToUtm into a chosen zone (11 to 16) rather than the longitude's own: a
    // point beyond the zone's edge is projected as a zone change projects it.
    void GeoToUtmInZone(double latitude, double longitude, double zone);
    void TmeToUtmInZone(double northing, double easting, double tmeMeridian, double zone);

    double GetNorthing() const { return m_dNorthing; }
    double GetEasting() const { return m_dEasting; }
    CString GetLatitudeText() const { return m_strLatitude; }
    CString GetLongitudeText() const { return m_strLongitude; }
    // m_dZone truncated toward zero; a NaN zone gives 0 and one beyond an int saturates.
    int GetZone() const;

    // Constants of the ellipsoid and the two grids, in the order they are declared and derived:
    // copies of Grs80's and g_tmSeries', which the conversions themselves use.
    double m_dFlattening = g_tmSeries.m_dFlattening;
    double m_dEcc2 = g_tmSeries.m_dEcc2;
    double m_dSecondEcc2 = g_tmSeries.m_dSecondEcc2;
    double m_dN = g_tmSeries.m_dN;
    double m_dN2 = g_tmSeries.m_dN2;
    double m_dN3 = g_tmSeries.m_dN3;
    double m_dN4 = g_tmSeries.m_dN4;
    double m_dArcSin2 = g_tmSeries.m_dArcSin2;
    double m_dArcSin4 = g_tmSeries.m_dArcSin4;
    double m_dArcSin6 = g_tmSeries.m_dArcSin6;
    double m_dArcSin8 = g_tmSeries.m_dArcSin8;
    double m_dArcCos0 = g_tmSeries.m_dArcCos0;
    double m_dArcCos2 = g_tmSeries.m_dArcCos2;
    double m_dArcCos4 = g_tmSeries.m_dArcCos4;
    double m_dArcCos6 = g_tmSeries.m_dArcCos6;
    double m_dFootSin2 = g_tmSeries.m_dFootSin2;
    double m_dFootSin4 = g_tmSeries.m_dFootSin4;
    double m_dFootSin6 = g_tmSeries.m_dFootSin6;
    double m_dFootSin8 = g_tmSeries.m_dFootSin8;
    double m_dFootCos0 = g_tmSeries.m_dFootCos0;
    double m_dFootCos2 = g_tmSeries.m_dFootCos2;
    double m_dFootCos4 = g_tmSeries.m_dFootCos4;
    double m_dFootCos6 = g_tmSeries.m_dFootCos6;
    double m_dRectifyingRadius = g_tmSeries.m_dRectifyingRadius;
    double m_dSemiMajorAxis = Grs80::kSemiMajorAxis;
    double m_dInvFlattening = Grs80::kInvFlattening;
    double m_dFalseEasting = Grs80::kFalseEasting;
    double m_dFalseNorthing = Grs80::kFalseNorthing;
    double m_dScaleTme = Grs80::kScaleTme;
    double m_dScaleUtm = Grs80::kScaleUtm;
    double m_dPi = Grs80::kPi;
    double m_dOriginLatitude = Grs80::kOriginLatitude;
    double m_dQuarterMeridian = g_tmSeries.m_dQuarterMeridian;
    // Results of the last conversion.
    double m_dLatitude = 0.0;
    double m_dLongitude = 0.0;
    double m_dNorthing = 0.0;
    double m_dEasting = 0.0;
    double m_dSeconds = 0.0;
    double m_dZone = 0.0;
    int m_nDegrees = 0;
    int m_nMinutes = 0;
    CString m_strLatitude;
    CString m_strLongitude;
    // Whether the geodetic results get their texts; a file run that writes them straight into
    // its lines by AngleText turns them off.
    bool m_bAngleTexts = true;
    double m_dDegreesPerRadian = Grs80::kDegreesPerRadian;

private:
    // A projection's result into the result members.
    void SetGridPoint(const CGridPoint& point)
    {
        m_dNorthing = point.dNorthing;
        m_dEasting = point.dEasting;
    }
    void SetGeoPoint(const CGeoPoint& point)
    {
        m_dLatitude = point.dLatitude;
        m_dLongitude = point.dLongitude;
    }
};
