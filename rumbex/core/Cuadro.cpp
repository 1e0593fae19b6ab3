// The cuadro de construcción.
//
// Every text that rounds (a rumbo to 0.01", a superficie to 0.001 m²) is rounded once, as a whole
// count of its smallest unit, and only then split into degrees, minutes and seconds or into
// hectáreas, áreas and centiáreas: the carries (59.995" into a minute, 9999.9995 m² into a
// hectárea) come out of that one rounding, and the parts always add up to the whole.

#include "rumbex/core/Cuadro.h"

#include "engine/CoordConverter.h"
#include "engine/Geodesics.h"
#include "engine/PointFactors.h"
#include "platform/text/NumberFormat.h"

#include <cmath>
#include <string>

namespace
{
constexpr long long kCentisecondsPerQuadrant = 90LL * 3600 * 100;

// A value rounded to nDecimals, as its whole part and the digits of its decimals.
struct CRounded
{
    long long nWhole;
    std::string strDecimals;
};

CRounded Rounded(double value, int nDecimals)
{
    char text[kNumberTextSize];
    const std::string fixed(text, FormatFixed(text, value, nDecimals));
    const size_t point = fixed.find('.');
    return {std::stoll(fixed.substr(0, point)), fixed.substr(point + 1)};
}

CString Metres(double value)
{
    char text[kNumberTextSize];
    return CString(std::string(text, FormatFixed(text, value, 3)));
}

// The vertex's name, for the messages and the table: "V4", or its number when it has none.
CString VertexName(const CCuadroVertex& vertex, size_t nIndex)
{
    if (!vertex.strName.IsEmpty())
        return vertex.strName;
    return CString(std::to_string(nIndex + 1));
}

bool SamePlace(CuadroGrid kind, const CCuadroVertex& a, const CCuadroVertex& b)
{
    if (kind == CuadroGrid::Geo)
        return a.geo.dLatitude == b.geo.dLatitude && a.geo.dLongitude == b.geo.dLongitude;
    return a.grid.dNorthing == b.grid.dNorthing && a.grid.dEasting == b.grid.dEasting;
}

// A latitude or longitude as "g m s.sssss", the seconds of a station file.
CString DmsText(double angle)
{
    CCoordConverter converter;
    converter.SplitDms(std::fabs(angle), converter.m_dDegreesPerRadian);
    CString text;
    text.Format("%d %d %.5f", converter.m_nDegrees, converter.m_nMinutes, converter.m_dSeconds);
    return text;
}

// The plane the sides are drawn on for the crossing test: the grid, or for geodetic vertices
// longitude east and latitude, which keeps the order of the sides' ends around a parcel.
struct CPlanePoint
{
    double x;
    double y;
};

CPlanePoint PlaneOf(CuadroGrid kind, const CCuadroVertex& vertex, const CCuadroVertex& origin)
{
    if (kind == CuadroGrid::Geo)
        return {origin.geo.dLongitude - vertex.geo.dLongitude,
                vertex.geo.dLatitude - origin.geo.dLatitude};
    return {vertex.grid.dEasting - origin.grid.dEasting,
            vertex.grid.dNorthing - origin.grid.dNorthing};
}

// Twice the signed area of the triangle abc: positive when c lies left of ab.
double Turn(const CPlanePoint& a, const CPlanePoint& b, const CPlanePoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether c, on the line through a and b, lies between them.
bool Within(const CPlanePoint& a, const CPlanePoint& b, const CPlanePoint& c)
{
    return std::fmin(a.x, b.x) <= c.x && c.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= c.y &&
           c.y <= std::fmax(a.y, b.y);
}

// Whether the sides ab and cd meet, at a crossing, a touch or an overlap.
bool Meet(const CPlanePoint& a, const CPlanePoint& b, const CPlanePoint& c, const CPlanePoint& d)
{
    const double d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) ||
           (d3 == 0 && Within(a, b, c)) || (d4 == 0 && Within(a, b, d));
}

// Whether two sides that are not neighbours meet.
bool Crosses(CuadroGrid kind, const std::vector<CCuadroVertex>& vertices)
{
    const size_t n = vertices.size();
    std::vector<CPlanePoint> plane;
    plane.reserve(n);
    for (const CCuadroVertex& vertex : vertices)
        plane.push_back(PlaneOf(kind, vertex, vertices[0]));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
        {
            // The last side and the first share the first vertex.
            if (i == 0 && j == n - 1)
                continue;
            if (Meet(plane[i], plane[i + 1], plane[j], plane[(j + 1) % n]))
                return true;
        }
    return false;
}

// The grid's sides and the shoelace sum, taken from the first vertex so that the products stay
// small.
void MakeGridSides(const std::vector<CCuadroVertex>& vertices, CCuadro& cuadro)
{
    const size_t n = vertices.size();
    double twiceArea = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const CCuadroVertex& from = vertices[i];
        const CCuadroVertex& to = vertices[(i + 1) % n];
        const double dNorth = to.grid.dNorthing - from.grid.dNorthing;
        const double dEast = to.grid.dEasting - from.grid.dEasting;
        double azimuth = std::atan2(dEast, dNorth);
        if (azimuth < 0.0)
            azimuth += 2.0 * Grs80::kPi;
        CCuadroSide& side = cuadro.sides[i];
        side.dAzimuth = azimuth;
        side.dDistance = std::hypot(dNorth, dEast);
        side.strY = Metres(to.grid.dNorthing);
        side.strX = Metres(to.grid.dEasting);
        cuadro.dPerimeter += side.dDistance;
        const CPlanePoint p = PlaneOf(CuadroGrid::Tme, from, vertices[0]);
        const CPlanePoint q = PlaneOf(CuadroGrid::Tme, to, vertices[0]);
        twiceArea += p.x * q.y - q.x * p.y;
    }
    cuadro.dArea = std::fabs(twiceArea) / 2.0;
}

// The side's combined factor, a grid length over the ground length: the scale factor by
// Simpson's rule over the ends and the midpoint, which follows k's curve along the side to well
// under a part in ten million on any parcel, times the elevation factor of the ends' mean height
// at their mean latitude.
double SideFactor(const CTmGrid& grid, const CCuadroVertex& from, const CCuadroVertex& to)
{
    const CGridPoint middle{(from.grid.dNorthing + to.grid.dNorthing) / 2.0,
                            (from.grid.dEasting + to.grid.dEasting) / 2.0};
    const double k1 = GridFactors(grid, from.geo).dScale;
    const double km = GridFactors(grid, g_tmSeries.Inverse(grid, middle)).dScale;
    const double k2 = GridFactors(grid, to.geo).dScale;
    const double latitude = (from.geo.dLatitude + to.geo.dLatitude) / 2.0;
    const double height = (from.dHeight + to.dHeight) / 2.0;
    return (k1 + 4.0 * km + k2) / 6.0 * ElevationFactor(latitude, height);
}

void MakeGroundSides(CuadroGrid kind, const std::vector<CCuadroVertex>& vertices, CCuadro& cuadro)
{
    const double meridian = vertices[0].dGridMeridian;
    const CTmGrid grid = kind == CuadroGrid::Utm ? UtmGrid(meridian) : TmeGrid(meridian);
    const size_t n = vertices.size();
    cuadro.bGround = true;
    for (size_t i = 0; i < n; ++i)
    {
        CCuadroSide& side = cuadro.sides[i];
        side.dGroundDistance =
            side.dDistance / SideFactor(grid, vertices[i], vertices[(i + 1) % n]);
        side.strGroundDistance = Metres(side.dGroundDistance);
        cuadro.dGroundPerimeter += side.dGroundDistance;
    }
}

// Why a grid input with heights has no ground distances: its first vertex without a height.
CString GroundNote(const std::vector<CCuadroVertex>& vertices)
{
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        if (vertices[i].bHeight)
            continue;
        const CString name = vertices[i].strName.IsEmpty() ? "" : " (" + vertices[i].strName + ")";
        return "El vértice " + CString(std::to_string(i + 1)) + name +
               " no tiene altura; el cuadro va sin las distancias en el terreno";
    }
    return CString();
}

void MakeGeodesicSides(const std::vector<CCuadroVertex>& vertices, CCuadro& cuadro)
{
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i)
    {
        const CCuadroVertex& to = vertices[(i + 1) % n];
        const CGeodesicLine line = GeodesicInverse(vertices[i].geo, to.geo);
        CCuadroSide& side = cuadro.sides[i];
        side.dAzimuth = line.dAzimuth;
        side.dDistance = line.dDistance;
        side.strY = DmsText(to.geo.dLatitude);
        side.strX = DmsText(to.geo.dLongitude);
    }
}

// The zone of a UTM central meridian, 183 - 6z degrees west.
int ZoneOf(double meridian)
{
    return static_cast<int>(std::lround((183.0 - meridian * Grs80::kDegreesPerRadian) / 6.0));
}

// A TME central meridian as "ggg mm", to the minute a station file gives.
CString MeridianText(double meridian)
{
    const long long minutes = std::llround(meridian * Grs80::kDegreesPerRadian * 60.0);
    CString text;
    text.Format("%lld %lld", minutes / 60, minutes % 60);
    return text;
}

CString CheckOneGrid(const CCuadroInput& input)
{
    if (input.kind == CuadroGrid::Geo)
        return CString();
    for (const CCuadroVertex& vertex : input.vertices)
    {
        const double first = input.vertices[0].dGridMeridian, other = vertex.dGridMeridian;
        if (other == first)
            continue;
        CString message;
        if (input.kind == CuadroGrid::Utm)
            message.Format("Los vértices están en varias zonas UTM (%d y %d); conviértalos "
                           "primero a una sola zona",
                           ZoneOf(first), ZoneOf(other));
        else
            message.Format("Los vértices están en varios meridianos centrales (%s y %s); "
                           "conviértalos primero a uno solo",
                           MeridianText(first).GetString(), MeridianText(other).GetString());
        return message;
    }
    return CString();
}
} // namespace

CString MakeCuadro(const CCuadroInput& input, CCuadro& cuadro)
{
    if (CString message = CheckOneGrid(input); !message.IsEmpty())
        return message;
    std::vector<CCuadroVertex> vertices = input.vertices;
    // A file that closes the polygon by repeating its first station.
    if (vertices.size() > 1 && SamePlace(input.kind, vertices.front(), vertices.back()))
        vertices.pop_back();
    if (vertices.size() < 3)
    {
        return "El cuadro de construcción necesita al menos tres vértices; hay " +
               CString(std::to_string(vertices.size()));
    }
    // The vertices taken are the first of the input's, so a vertex's number is its place there.
    for (size_t i = 1; i <= vertices.size(); ++i)
    {
        if (!SamePlace(input.kind, vertices[i % vertices.size()], vertices[i - 1]))
            continue;
        // Past the last vertex: a second repetition of the first, the closing one already taken.
        const CCuadroVertex& repeated = input.vertices[i];
        const CString name = repeated.strName.IsEmpty() ? "" : " (" + repeated.strName + ")";
        return "El vértice " + CString(std::to_string(i + 1)) + name +
               " repite las coordenadas del vértice anterior";
    }

    cuadro = CCuadro();
    cuadro.kind = input.kind;
    const size_t n = vertices.size();
    cuadro.sides.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        cuadro.sides[i].strFrom = VertexName(vertices[i], i);
        cuadro.sides[i].strTo = VertexName(vertices[(i + 1) % n], (i + 1) % n);
    }
    if (input.kind == CuadroGrid::Geo)
        MakeGeodesicSides(vertices, cuadro);
    else
        MakeGridSides(vertices, cuadro);
    if (input.kind != CuadroGrid::Geo && input.bHeights)
    {
        // The ellipsoid's geodesic distances of geodetic vertices are no grid's: they keep
        // their table.
        cuadro.strGroundNote = GroundNote(vertices);
        if (cuadro.strGroundNote.IsEmpty())
            MakeGroundSides(input.kind, vertices, cuadro);
    }
    for (CCuadroSide& side : cuadro.sides)
    {
        side.strRumbo = RumboText(side.dAzimuth);
        side.strDistance = Metres(side.dDistance);
    }
    std::vector<CGeoPoint> geo;
    geo.reserve(n);
    for (const CCuadroVertex& vertex : vertices)
        geo.push_back(vertex.geo);
    const CGeodesicPolygon polygon = GeodesicPolygon(geo);
    cuadro.dGeodesicArea = polygon.dArea;
    cuadro.dGeodesicPerimeter = polygon.dPerimeter;
    cuadro.bCrossing = Crosses(input.kind, vertices);
    return CString();
}

std::vector<CString> CuadroLines(const CCuadro& cuadro)
{
    std::vector<CString> lines{cuadro.bGround
                                   ? "EST\tPV\tRUMBO\tDISTANCIA\tDISTANCIA TERRENO\tV\tY\tX"
                                   : "EST\tPV\tRUMBO\tDISTANCIA\tV\tY\tX"};
    for (const CCuadroSide& side : cuadro.sides)
    {
        const CString ground = cuadro.bGround ? side.strGroundDistance + "\t" : CString();
        lines.push_back(side.strFrom + "\t" + side.strTo + "\t" + side.strRumbo + "\t" +
                        side.strDistance + "\t" + ground + side.strTo + "\t" + side.strY + "\t" +
                        side.strX);
    }
    if (cuadro.kind != CuadroGrid::Geo)
    {
        lines.push_back("Superficie: " + AreaText(cuadro.dArea));
        lines.push_back("Perímetro: " + Metres(cuadro.dPerimeter) + " m");
        if (cuadro.bGround)
            lines.push_back("Perímetro en el terreno: " + Metres(cuadro.dGroundPerimeter) + " m");
    }
    lines.push_back("Superficie geodésica: " + Metres(cuadro.dGeodesicArea) + " m²");
    lines.push_back("Perímetro geodésico: " + Metres(cuadro.dGeodesicPerimeter) + " m");
    if (cuadro.bCrossing)
        lines.push_back("Aviso: los lados del polígono se cruzan; revise el orden de los vértices");
    return lines;
}

CString RumboText(double azimuth)
{
    const CRounded seconds = Rounded(azimuth * Grs80::kDegreesPerRadian * 3600.0, 2);
    // A whole turn is north again.
    const long long c =
        (seconds.nWhole * 100 + std::stoll(seconds.strDecimals)) % (4 * kCentisecondsPerQuadrant);
    const char* const directions[] = {"NORTE", "ESTE", "SUR", "OESTE"};
    const long long quadrant = c / kCentisecondsPerQuadrant, within = c % kCentisecondsPerQuadrant;
    if (within == 0)
        return directions[quadrant];
    // Each quadrant's angle counts from the north or south end of the meridian.
    const long long angle = quadrant % 2 == 0 ? within : kCentisecondsPerQuadrant - within;
    CString text;
    text.Format("%c %lld°%02lld'%02lld.%02lld\" %c", quadrant == 0 || quadrant == 3 ? 'N' : 'S',
                angle / 360000, angle / 6000 % 60, angle / 100 % 60, angle % 100,
                quadrant < 2 ? 'E' : 'W');
    return text;
}

CString AreaText(double area)
{
    const CRounded m2 = Rounded(area, 3);
    CString text;
    text.Format("%lld.%s m² (%lld-%02lld-%02lld.%s ha)", m2.nWhole, m2.strDecimals.c_str(),
                m2.nWhole / 10000, m2.nWhole / 100 % 100, m2.nWhole % 100, m2.strDecimals.c_str());
    return text;
}

CString CuadroGridText(const CCuadroInput& input)
{
    if (input.kind == CuadroGrid::Geo || input.vertices.empty())
        return "Geodésicas (GRS80)";
    const double meridian = input.vertices[0].dGridMeridian;
    if (input.kind == CuadroGrid::Utm)
        return "UTM, zona " + CString(std::to_string(ZoneOf(meridian)));
    return "TME, meridiano central " + MeridianText(meridian);
}
