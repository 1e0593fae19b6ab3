// The conversion engine: the Transverse Mercator series of engine/TmSeries.cpp on the program's
// two grids, the zone rule, and the angles as degree, minute and second texts.
//
// - Nothing is refused: absurd inputs follow IEEE arithmetic (infinities and NaNs propagate).
//   The only places where a double becomes an int (SplitDms, GetZone) are guarded, since an
//   out-of-range conversion would be undefined behaviour.

#include "engine/CoordConverter.h"

#include "platform/text/NumberFormat.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Whether truncating x toward zero gives a value an int can hold.
bool FitsInt(double x)
{
    // Both bounds are exact doubles; NaN fails both comparisons.
    return x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0;
}
} // namespace

// Every constant is in place by its member's initializer; the two texts are default-constructed
// empty (latitude first, by declaration order).
CCoordConverter::CCoordConverter() = default;

// The texts go in reverse order of construction, as members always do.
CCoordConverter::~CCoordConverter() = default;

double CCoordConverter::MeridianArc(double phi) const
{
    return g_tmSeries.MeridianArc(phi);
}

void CCoordConverter::TmForward(double latitude, double longitude, double centralMeridian)
{
    SetGridPoint(g_tmSeries.ForwardOffsets({latitude, longitude}, centralMeridian));
}

void CCoordConverter::TmInverse(double northingOffset, double eastingOffset, double centralMeridian)
{
    SetGeoPoint(g_tmSeries.InverseOffsets({northingOffset, eastingOffset}, centralMeridian));
}

double CCoordConverter::ApplySign(double magnitude, double signSource)
{
    // -0.0 is not below zero, so it gives the positive magnitude.
    return signSource < 0.0 ? -std::fabs(magnitude) : std::fabs(magnitude);
}

// The published pair of the integer sign operation, as the double one: magnitude, then sign.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int CCoordConverter::ApplySign(int magnitude, int signSource)
{
    // |INT_MIN| has no int; it saturates to INT_MAX rather than overflowing.
    const int absolute = magnitude == INT_MIN ? INT_MAX : (magnitude < 0 ? -magnitude : magnitude);
    return signSource < 0 ? -absolute : absolute;
}

namespace
{
// Arc-seconds below 2^32 (some 1.2 million degrees) split by a product with the reciprocal.
constexpr double kQuickSplitReach = 4294967296.0;
// How far from either end of its unit the remainder must lie for the product's whole part to be
// the quotient's. Below 2^32 the remainder is off by half an ulp of x (under 5e-7) at most, and
// the quotient could round to the next whole number only with the remainder within the unit
// times the quotient's ulp, two ulps of x (under 2e-6), of the unit's end.
constexpr double kQuickSplitMargin = 1e-5;

// The whole units in a non-negative x, trunc(x / unit), and what is left, x - whole * unit, with
// a product in place of the division, the slowest step of an angle's text. False when x lies out
// of reach or so near a whole number of units that the product could miss the quotient's whole
// part; the division decides those. Its row is a division's: dividend, divisor and reciprocal,
// then quotient and remainder.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool QuickSplit(double x, double unit, double reciprocal, int& whole, double& left)
{
    if (!(x >= 0.0 && x < kQuickSplitReach))
        return false;
    const int n = static_cast<int>(x * reciprocal);
    const double rest = x - n * unit; // the very expression of the division's path
    if (!(rest >= kQuickSplitMargin && rest <= unit - kQuickSplitMargin))
        return false;
    whole = n;
    left = rest;
    return true;
}
} // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void CCoordConverter::SplitArcSeconds(double arcSeconds, int& nDegrees, int& nMinutes,
                                      double& dSeconds)
{
    int d = 0;
    int m = 0;
    double inDegree = 0.0;
    double s = 0.0;
    if (!QuickSplit(arcSeconds, 3600.0, 1.0 / 3600.0, d, inDegree) ||
        !QuickSplit(inDegree, 60.0, 1.0 / 60.0, m, s))
    {
        s = arcSeconds;
        const double wholeDegrees = std::trunc(s / 3600.0);

        // Degrees that do not fit an int (one is kept in reserve for the minutes carry), and
        // angles that are no number at all, cannot be split. They become 0 0 and seconds of NaN
        // (no number) or infinity (too large), so the text shows plainly that no angle came out.
        if (!(std::fabs(wholeDegrees) < static_cast<double>(INT_MAX)))
        {
            nDegrees = 0;
            nMinutes = 0;
            dSeconds = std::isnan(s) ? std::numeric_limits<double>::quiet_NaN()
                                     : std::numeric_limits<double>::infinity();
            return;
        }

        d = static_cast<int>(wholeDegrees);
        s = s - d * 3600.0;
        m = static_cast<int>(s / 60.0); // |s| < 3600 here, so this always fits
        s = s - m * 60.0;
    }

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

    nDegrees = d;
    nMinutes = std::abs(m);
    dSeconds = std::fabs(s);
}

void CCoordConverter::SplitDms(double angle, double degreesPerRadian)
{
    SplitArcSeconds(angle * (degreesPerRadian * 3600.0), m_nDegrees, m_nMinutes, m_dSeconds);
}

namespace
{
// Arc-seconds of 1000 degrees, where "% 3d" would need a fourth digit.
constexpr double kQuickDmsReach = 3600000.0;
// Hundred-thousandths of a second in a minute.
constexpr unsigned long long kUnitsPerMinute = 6000000;

// The whole degrees and minutes of non-negative arc-seconds and their seconds in
// hundred-thousandths, from one rounding of the arc-seconds to hundred-thousandths, exactly,
// cut with integers. That gives the parts and the text of SplitDms and FormatDms whenever the
// seconds round to 0.00002 up to 59.99998: the seconds then lie between 0.000015 and 59.999985,
// inside both QuickSplit margins and short of the carry, so the split is exact,
// x - 3600 d - 60 m; rounding it differs from rounding x by (3600 d + 60 m) 10^5 units, a whole
// even number, which moves neither the rounding nor its tie to even. False for seconds nearer a
// whole minute and for arc-seconds out of reach or no number: the split decides those.
// The parts in the order the text writes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool QuickDmsParts(double arcSeconds, unsigned& nDegrees, unsigned& nMinutes,
                   unsigned& nSecondUnits)
{
    unsigned long long units = 0;
    if (!(arcSeconds < kQuickDmsReach) || !RoundHundredThousandths(arcSeconds, units))
        return false;
    const unsigned long long wholeMinutes = units / kUnitsPerMinute;
    nSecondUnits = static_cast<unsigned>(units - wholeMinutes * kUnitsPerMinute);
    if (nSecondUnits < 2 || nSecondUnits > kUnitsPerMinute - 2)
        return false;
    nDegrees = static_cast<unsigned>(wholeMinutes / 60);
    nMinutes = static_cast<unsigned>(wholeMinutes % 60);
    return true;
}
} // namespace

char* CCoordConverter::QuickDmsText(char* first, double angle)
{
    const double arcSeconds = angle * (m_dDegreesPerRadian * 3600.0);
    unsigned degrees = 0;
    unsigned minutes = 0;
    unsigned secondUnits = 0;
    if (!QuickDmsParts(arcSeconds, degrees, minutes, secondUnits))
        return nullptr;
    // The parts as SplitDms leaves them, by its very expressions.
    m_nDegrees = static_cast<int>(degrees);
    m_nMinutes = static_cast<int>(minutes);
    m_dSeconds = (arcSeconds - m_nDegrees * 3600.0) - m_nMinutes * 60.0;
    return FormatDmsUnits(first, degrees, minutes, secondUnits);
}

char* CCoordConverter::DmsText(char* first, double angle)
{
    if (char* end = QuickDmsText(first, angle))
        return end;
    SplitDms(angle, m_dDegreesPerRadian);
    return FormatDms(first, m_nDegrees, m_nMinutes, m_dSeconds);
}

char* CCoordConverter::AngleText(char* first, double angle, double degreesPerRadian)
{
    const double arcSeconds = angle * (degreesPerRadian * 3600.0);
    unsigned degrees = 0;
    unsigned minutes = 0;
    unsigned secondUnits = 0;
    if (QuickDmsParts(arcSeconds, degrees, minutes, secondUnits))
        return FormatDmsUnits(first, degrees, minutes, secondUnits);
    // FormatDms asks the room of any number, more than the text ever takes.
    int d = 0;
    int m = 0;
    double s = 0.0;
    SplitArcSeconds(arcSeconds, d, m, s);
    char text[kNumberTextSize + 32];
    const char* end = FormatDms(text, d, m, s);
    const auto nLength = static_cast<size_t>(end - text);
    std::memcpy(first, text, nLength);
    return first + nLength;
}

void CCoordConverter::MakeDmsTexts()
{
    m_dLatitude = std::fabs(m_dLatitude);
    m_dLongitude = std::fabs(m_dLongitude);
    if (!m_bAngleTexts)
        return;

    // Both texts are "% 3d % 2d %02.5lf", written exactly as printf would without printf's cost;
    // the texts keep their storage from one conversion to the next.
    char text[kNumberTextSize + 32];
    m_strLatitude.str().assign(text, DmsText(text, m_dLatitude));
    m_strLongitude.str().assign(text, DmsText(text, m_dLongitude));
}

void CCoordConverter::GeoToUtmZone(double latitude, double longitude, double centralMeridian)
{
    SetGridPoint(g_tmSeries.Forward(UtmGrid(centralMeridian), {latitude, longitude}));
}

void CCoordConverter::TmeToLatLong(double northing, double easting, double centralMeridian)
{
    SetGeoPoint(g_tmSeries.Inverse(TmeGrid(centralMeridian), {northing, easting}));
}

void CCoordConverter::UtmToLatLong(double northing, double easting, double centralMeridian)
{
    SetGeoPoint(g_tmSeries.Inverse(UtmGrid(centralMeridian), {northing, easting}));
}

void CCoordConverter::GeoToUtm(double latitude, double longitude)
{
    // Zone z spans 186 - 6z down to 180 - 6z degrees west; 30 minus the whole sixths of the
    // longitude gives it. modf cuts toward zero, so east longitudes near Greenwich also get 30.
    const double degrees = longitude * m_dDegreesPerRadian;
    double wholeSixths = 0.0;
    int sixths = 0;
    double rest = 0.0;
    if (QuickSplit(degrees, 6.0, 1.0 / 6.0, sixths, rest))
        wholeSixths = sixths;
    else
        std::modf(degrees / 6.0, &wholeSixths);
    m_dZone = 30.0 - wholeSixths;
    GeoToUtmZone(latitude, longitude, ZoneMeridian(m_dZone));
}

void CCoordConverter::GeoToTme(double latitude, double longitude, double centralMeridian)
{
    SetGridPoint(g_tmSeries.Forward(TmeGrid(centralMeridian), {latitude, longitude}));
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

// The conversions' published argument rows: the input grid's meridian, then the output's.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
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

// The conversions' published argument rows: the input grid's meridian, then the output's.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void CCoordConverter::UtmToTme(double northing, double easting, double zoneMeridian,
                               double tmeMeridian)
{
    UtmToLatLong(northing, easting, zoneMeridian);
    GeoToTme(m_dLatitude, m_dLongitude, tmeMeridian);
}

// The conversions' published argument rows: the input grid's meridian, then the output's.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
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

// The row of the other conversions into a second grid: the input grid's meridian, then the
// output zone.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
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
