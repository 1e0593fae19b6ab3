#include "rumbex/core/FactorLines.h"

#include "engine/CoordConverter.h"
#include "engine/PointFactors.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <string>

namespace
{
// Heights from the deepest trench to the highest summit, with room: beyond them a height is a
// typing error, and far beyond it R + h would reach zero.
constexpr double kLowestHeight = -11000.0;
constexpr double kHighestHeight = 9000.0;

// The grid a point is read from or written to, by the projection and the meridian.
CTmGrid GridOf(FileProjection projection, double centralMeridian)
{
    return projection == FileProjection::Utm ? UtmGrid(centralMeridian) : TmeGrid(centralMeridian);
}

// Digits, at most one point among them, at least one digit; a leading minus sign.
bool IsPlainDecimal(const std::string& text)
{
    size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    bool bDigit = false, bPoint = false;
    for (; at < text.size(); ++at)
    {
        if (text[at] >= '0' && text[at] <= '9')
            bDigit = true;
        else if (text[at] == '.' && !bPoint)
            bPoint = true;
        else
            return false;
    }
    return bDigit;
}
} // namespace

CPointGrid PointGridOf(const CKindInfo& kind, const CConverterInputs& in,
                       const CCoordConverter& converter)
{
    if (kind.outputProjection == FileProjection::Geo)
    {
        const CTmGrid grid = GridOf(kind.inputProjection, in.dInitialMeridian);
        return {g_tmSeries.Inverse(grid, {in.dNorthing, in.dEasting}), grid};
    }
    CGeoPoint point{in.dLatitude, in.dLongitude};
    if (kind.inputProjection != FileProjection::Geo)
        point = g_tmSeries.Inverse(GridOf(kind.inputProjection, in.dInitialMeridian),
                                   {in.dNorthing, in.dEasting});
    // Into UTM from geodetic or TME the conversion picks the zone, chosen or the longitude's; a
    // zone change and TME take the final field's.
    double meridian = in.dFinalMeridian;
    if (kind.outputProjection == FileProjection::Utm && kind.inputProjection != FileProjection::Utm)
        meridian = converter.ZoneMeridian(converter.m_dZone);
    return {point, GridOf(kind.outputProjection, meridian)};
}

std::vector<CString> FactorLines(const CPointGrid& at, const double* pHeight)
{
    const CPointFactors factors = GridFactors(at.grid, at.point);
    std::vector<CString> lines{"Factor de escala: " + FactorText(factors.dScale),
                               "Convergencia: " + SignedDmsText(factors.dConvergence)};
    if (pHeight != nullptr)
    {
        const double elevation = ElevationFactor(at.point.dLatitude, *pHeight);
        lines.push_back("Factor de elevación: " + FactorText(elevation));
        lines.push_back("Factor combinado: " + FactorText(factors.dScale * elevation));
    }
    return lines;
}

CString FactorText(double factor)
{
    char text[kNumberTextSize];
    return CString(std::string(text, FormatFixed(text, factor, 8)));
}

CString SignedDmsText(double angle)
{
    // Rounded once, as a whole number of seconds with three decimals, and only then split: the
    // carries of 59.9995" into the minutes and of 59' into the degrees come out of the rounding.
    char text[kNumberTextSize];
    const std::string seconds(
        text, FormatFixed(text, std::fabs(angle) * Grs80::kDegreesPerRadian * 3600.0, 3));
    const size_t point = seconds.find('.');
    const long long whole = std::stoll(seconds.substr(0, point));
    const bool bZero = whole == 0 && seconds.substr(point + 1) == "000";
    CString dms;
    dms.Format("%s%lld %lld %lld.%s", angle < 0.0 && !bZero ? "-" : "", whole / 3600,
               whole / 60 % 60, whole % 60, seconds.substr(point + 1).c_str());
    return dms;
}

CString ValidateHeight(const CString& text, double& height)
{
    const std::string& typed = text.str();
    if (!IsPlainDecimal(typed))
        return "La altura debe ser un número de metros, como 2240 o -12.5";
    const double value = ReadDouble(typed);
    if (!(value >= kLowestHeight && value <= kHighestHeight))
    {
        CString message;
        message.Format("La altura debe estar entre %.0f y %.0f metros", kLowestHeight,
                       kHighestHeight);
        return message;
    }
    height = value;
    return CString();
}
