// The cuadro de construcción: shapes whose sides and areas are known by hand, a real parcel and
// a 12-vertex one checked by a shoelace sum of the test's own and by GeographicLib's planimeter,
// the texts at their rounding edges, and what is refused or flagged.

#include "rumbex/core/Cuadro.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{
constexpr double kDegree = 1.0 / Grs80::kDegreesPerRadian;

// Grid vertices on a TME meridian (west, degrees), each with its geodetic point.
CCuadroInput OnGrid(CuadroGrid kind, double meridianDegrees,
                    const std::vector<std::pair<double, double>>& northEast)
{
    CCuadroInput input{kind, {}};
    const CTmGrid grid = kind == CuadroGrid::Utm ? UtmGrid(meridianDegrees * kDegree)
                                                 : TmeGrid(meridianDegrees * kDegree);
    int n = 0;
    for (const auto& [north, east] : northEast)
        input.vertices.push_back({"V" + std::to_string(++n),
                                  {north, east},
                                  g_tmSeries.Inverse(grid, {north, east}),
                                  grid.dCentralMeridian});
    return input;
}

CCuadro Made(const CCuadroInput& input)
{
    CCuadro cuadro;
    EXPECT_EQ(MakeCuadro(input, cuadro), "");
    return cuadro;
}

// GeographicLib's own polygon of the vertices' geodetic points, east longitudes.
double PlanimeterArea(const CCuadroInput& input, double* pPerimeter)
{
    const GeographicLib::Geodesic geodesic(Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening);
    GeographicLib::PolygonArea polygon(geodesic);
    for (const CCuadroVertex& v : input.vertices)
        polygon.AddPoint(v.geo.dLatitude / kDegree, -v.geo.dLongitude / kDegree);
    double perimeter = 0, area = 0;
    polygon.Compute(false, true, perimeter, area);
    *pPerimeter = perimeter;
    return std::fabs(area);
}

// The shoelace sum as a textbook writes it, in long double, over the raw coordinates.
double Shoelace(const CCuadroInput& input)
{
    long double sum = 0;
    const size_t n = input.vertices.size();
    for (size_t i = 0; i < n; ++i)
    {
        const CGridPoint& a = input.vertices[i].grid;
        const CGridPoint& b = input.vertices[(i + 1) % n].grid;
        sum += static_cast<long double>(a.dEasting) * b.dNorthing -
               static_cast<long double>(b.dEasting) * a.dNorthing;
    }
    return static_cast<double>(std::fabs(sum) / 2);
}

TEST(Cuadro, SquareOfAHundredMetres)
{
    const CCuadro cuadro =
        Made(OnGrid(CuadroGrid::Tme, 102.5,
                    {{2428000, 520000}, {2428100, 520000}, {2428100, 520100}, {2428000, 520100}}));
    const std::vector<CString> lines = CuadroLines(cuadro);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "EST\tPV\tRUMBO\tDISTANCIA\tV\tY\tX");
    EXPECT_EQ(lines[1], "V1\tV2\tNORTE\t100.000\tV2\t2428100.000\t520000.000");
    EXPECT_EQ(lines[2], "V2\tV3\tESTE\t100.000\tV3\t2428100.000\t520100.000");
    EXPECT_EQ(lines[3], "V3\tV4\tSUR\t100.000\tV4\t2428000.000\t520100.000");
    EXPECT_EQ(lines[4], "V4\tV1\tOESTE\t100.000\tV1\t2428000.000\t520000.000");
    EXPECT_EQ(lines[5], "Superficie: 10000.000 m² (1-00-00.000 ha)");
    EXPECT_EQ(lines[6], "Perímetro: 400.000 m");
    // On the ellipsoid: the planimeter's own figures for the same vertices.
    double perimeter = 0;
    const double area = PlanimeterArea(
        OnGrid(CuadroGrid::Tme, 102.5,
               {{2428000, 520000}, {2428100, 520000}, {2428100, 520100}, {2428000, 520100}}),
        &perimeter);
    char expected[80];
    std::snprintf(expected, sizeof expected, "Superficie geodésica: %.3f m²", area);
    EXPECT_EQ(lines[7], expected);
    std::snprintf(expected, sizeof expected, "Perímetro geodésico: %.3f m", perimeter);
    EXPECT_EQ(lines[8], expected);
    EXPECT_FALSE(cuadro.bCrossing);
}

TEST(Cuadro, TriangleOfKnownSides)
{
    // 300, 400 and 500 m: the hypotenuse runs at 180 - atan(4/3) = 126.8698976 degrees.
    const CCuadro cuadro = Made(
        OnGrid(CuadroGrid::Utm, 99.0, {{2147800, 486400}, {2148100, 486400}, {2147800, 486800}}));
    ASSERT_EQ(cuadro.sides.size(), 3u);
    EXPECT_EQ(cuadro.sides[0].strRumbo, "NORTE");
    EXPECT_EQ(cuadro.sides[1].strRumbo, "S 53°07'48.37\" E");
    EXPECT_EQ(cuadro.sides[1].strDistance, "500.000");
    EXPECT_EQ(cuadro.sides[2].strRumbo, "OESTE");
    EXPECT_EQ(cuadro.sides[2].strDistance, "400.000");
    EXPECT_EQ(AreaText(cuadro.dArea), "60000.000 m² (6-00-00.000 ha)");
    EXPECT_DOUBLE_EQ(cuadro.dPerimeter, 1200.0);
}

// The sample parcel as a surveyor brings it: TME on 102 30, CR LF, eight stations.
CCuadroInput SampleParcel()
{
    std::ifstream file(RUMBEX_FIXTURES "/parcela-tme.dat", std::ios::binary);
    std::string line;
    std::vector<std::pair<double, double>> northEast;
    std::vector<std::string> names;
    for (int n = 0; std::getline(file, line); ++n)
    {
        double north = 0, east = 0;
        int degrees = 0, minutes = 0;
        char name[64] = "";
        if (n >= 3 && std::sscanf(line.c_str(), "%lf %lf %d %d %63s", &north, &east, &degrees,
                                  &minutes, name) == 5)
        {
            EXPECT_EQ(degrees * 60 + minutes, 102 * 60 + 30);
            northEast.emplace_back(north, east);
            names.emplace_back(name);
        }
    }
    CCuadroInput input = OnGrid(CuadroGrid::Tme, 102.5, northEast);
    for (size_t i = 0; i < names.size(); ++i)
        input.vertices[i].strName = names[i].c_str();
    return input;
}

TEST(Cuadro, ParcelsAgreeWithAShoelaceSumAndThePlanimeter)
{
    const CCuadroInput sample = SampleParcel();
    ASSERT_EQ(sample.vertices.size(), 8u);
    // A 12-vertex parcel in UTM zone 14, its corners as a plan gives them.
    const CCuadroInput twelve = OnGrid(CuadroGrid::Utm, 99.0,
                                       {{2147874.307, 486432.821},
                                        {2147921.554, 486478.930},
                                        {2147968.102, 486470.215},
                                        {2148012.876, 486521.644},
                                        {2147990.431, 486587.090},
                                        {2147941.009, 486610.377},
                                        {2147902.765, 486655.218},
                                        {2147851.340, 486640.002},
                                        {2147822.118, 486591.761},
                                        {2147795.603, 486547.396},
                                        {2147809.877, 486489.150},
                                        {2147840.262, 486451.538}});
    for (const CCuadroInput* input : {&sample, &twelve})
    {
        const CCuadro cuadro = Made(*input);
        EXPECT_NEAR(cuadro.dArea, Shoelace(*input), 1e-6);
        double perimeter = 0;
        // A last bit of a vertex's degrees moves the planimeter's area by some 1e-5 m², well
        // below the millimetre squared that the text shows.
        EXPECT_NEAR(cuadro.dGeodesicArea, PlanimeterArea(*input, &perimeter), 1e-4);
        EXPECT_NEAR(cuadro.dGeodesicPerimeter, perimeter, 1e-8);
        double sides = 0;
        for (const CCuadroSide& side : cuadro.sides)
            sides += side.dDistance;
        EXPECT_NEAR(cuadro.dPerimeter, sides, 1e-9);
        EXPECT_FALSE(cuadro.bCrossing);
        // TME's scale is 1 + some 3e-6 at 20 km from the meridian; UTM's 0.9996 shrinks the grid
        // by 0.08 % of the area.
        const double ratio = cuadro.dArea / cuadro.dGeodesicArea;
        EXPECT_NEAR(ratio, input == &sample ? 1.0 : 0.9996 * 0.9996, 2e-5);
    }
    const std::vector<CString> lines = CuadroLines(Made(sample));
    EXPECT_EQ(lines[1].Left(6), "V1\tV2\t");
    EXPECT_EQ(lines[8].Left(6), "V8\tV1\t");
}

TEST(Cuadro, AreaTextsRoundOnceAcrossHectareas)
{
    const std::pair<double, const char*> cases[] = {
        {1234567.89, "1234567.890 m² (123-45-67.890 ha)"},
        {0.005, "0.005 m² (0-00-00.005 ha)"},
        {0.0004, "0.000 m² (0-00-00.000 ha)"},
        {0.0006, "0.001 m² (0-00-00.001 ha)"},
        {99.9996, "100.000 m² (0-01-00.000 ha)"},
        // 9999.9995 is a double a little below the half: it stays below the hectárea, in the
        // square metres and in the hectáreas alike.
        {9999.9995, "9999.999 m² (0-99-99.999 ha)"},
        {9999.99951, "10000.000 m² (1-00-00.000 ha)"},
        {10000.0, "10000.000 m² (1-00-00.000 ha)"},
    };
    for (const auto& [area, text] : cases)
        EXPECT_EQ(AreaText(area), text) << area;
}

TEST(Cuadro, RumbosByQuadrantWithTheirCarries)
{
    const double second = kDegree / 3600.0;
    const auto at = [second](double degrees, double minutes, double seconds)
    { return (degrees * 3600 + minutes * 60 + seconds) * second; };
    const std::pair<double, const char*> cases[] = {
        {at(45, 30, 12.34), "N 45°30'12.34\" E"},
        {at(134, 29, 47.66), "S 45°30'12.34\" E"},
        {at(225, 30, 12.34), "S 45°30'12.34\" W"},
        {at(314, 29, 47.66), "N 45°30'12.34\" W"},
        {at(10, 59, 59.996), "N 11°00'00.00\" E"},
        {at(0, 0, 0.004), "NORTE"},
        {at(359, 59, 59.996), "NORTE"},
        {at(0, 0, 0.006), "N 0°00'00.01\" E"},
        {at(89, 59, 59.997), "ESTE"},
        {at(180, 0, 0), "SUR"},
        {at(270, 0, 0.001), "OESTE"},
        {at(269, 59, 59.99), "S 89°59'59.99\" W"},
    };
    for (const auto& [azimuth, text] : cases)
        EXPECT_EQ(RumboText(azimuth), text) << azimuth / kDegree;
}

TEST(Cuadro, RefusesWhatCannotBeAPolygon)
{
    CCuadro cuadro;
    const CCuadroInput two = OnGrid(CuadroGrid::Tme, 102.5, {{2428000, 520000}, {2428100, 520000}});
    EXPECT_EQ(MakeCuadro(two, cuadro),
              "El cuadro de construcción necesita al menos tres vértices; hay 2");
    // Closed by repeating the first: three vertices, not four; twice is one too many.
    const CCuadroInput closed =
        OnGrid(CuadroGrid::Tme, 102.5,
               {{2428000, 520000}, {2428100, 520000}, {2428100, 520100}, {2428000, 520000}});
    EXPECT_EQ(MakeCuadro(closed, cuadro), "");
    EXPECT_EQ(cuadro.sides.size(), 3u);
    EXPECT_EQ(AreaText(cuadro.dArea), "5000.000 m² (0-50-00.000 ha)");
    CCuadroInput twice = closed;
    twice.vertices.push_back(twice.vertices[0]);
    twice.vertices.back().strName = "V5";
    EXPECT_EQ(MakeCuadro(twice, cuadro),
              "El vértice 5 (V5) repite las coordenadas del vértice anterior");
    CCuadroInput repeated =
        OnGrid(CuadroGrid::Tme, 102.5,
               {{2428000, 520000}, {2428100, 520000}, {2428100, 520000}, {2428100, 520100}});
    repeated.vertices[2].strName = "";
    EXPECT_EQ(MakeCuadro(repeated, cuadro),
              "El vértice 3 repite las coordenadas del vértice anterior");

    CCuadroInput zones =
        OnGrid(CuadroGrid::Utm, 99.0, {{2147800, 486400}, {2148100, 486400}, {2147800, 486800}});
    zones.vertices[2].dGridMeridian = 105.0 * kDegree;
    EXPECT_EQ(MakeCuadro(zones, cuadro), "Los vértices están en varias zonas UTM (14 y 13); "
                                         "conviértalos primero a una sola zona");
    CCuadroInput meridians = closed;
    meridians.vertices[1].dGridMeridian = 99.0 * kDegree;
    EXPECT_EQ(MakeCuadro(meridians, cuadro),
              "Los vértices están en varios meridianos centrales (102 30 y 99 0); conviértalos "
              "primero a uno solo");
}

TEST(Cuadro, CrossingSidesAreFlaggedNotRefused)
{
    // A bow tie: the second and fourth sides cross at its middle.
    const CCuadro bowTie =
        Made(OnGrid(CuadroGrid::Tme, 102.5,
                    {{2428000, 520000}, {2428100, 520000}, {2428000, 520100}, {2428100, 520100}}));
    EXPECT_TRUE(bowTie.bCrossing);
    EXPECT_EQ(CuadroLines(bowTie).back(),
              "Aviso: los lados del polígono se cruzan; revise el orden de los vértices");
    // A side that runs back along another touches it: flagged too. A concave polygon is not.
    EXPECT_TRUE(Made(OnGrid(CuadroGrid::Tme, 102.5,
                            {{2428000, 520000},
                             {2428100, 520000},
                             {2428100, 520100},
                             {2428050, 520000},
                             {2428000, 520100}}))
                    .bCrossing);
    EXPECT_FALSE(Made(OnGrid(CuadroGrid::Tme, 102.5,
                             {{2428000, 520000},
                              {2428100, 520000},
                              {2428050, 520050},
                              {2428100, 520100},
                              {2428000, 520100}}))
                     .bCrossing);
}

TEST(Cuadro, GeodeticVerticesTakeGeodesicsAndOnlyTheGeodesicArea)
{
    // A quadrilateral near Mexico City: west longitudes positive, as the program carries them.
    const double s = kDegree / 3600.0;
    CCuadroInput input{CuadroGrid::Geo, {}};
    const std::pair<double, double> corners[] = {
        {69930.5, 356865.25}, {69933.8, 356865.25}, {69933.8, 356861.0}, {69930.5, 356860.1}};
    for (const auto& [latitude, longitude] : corners)
        input.vertices.push_back({"", {0, 0}, {latitude * s, longitude * s}, 0.0});
    const CCuadro cuadro = Made(input);
    const GeographicLib::Geodesic geodesic(Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening);
    double distance = 0, azimuth = 0, back = 0;
    // The second side runs east along a parallel.
    geodesic.Inverse(69933.8 / 3600, -356865.25 / 3600, 69933.8 / 3600, -356861.0 / 3600, distance,
                     azimuth, back);
    EXPECT_NEAR(cuadro.sides[1].dDistance, distance, 1e-9);
    EXPECT_NEAR(cuadro.sides[1].dAzimuth / kDegree, azimuth, 1e-12);
    EXPECT_EQ(cuadro.sides[0].strRumbo, "NORTE");
    // The geodesic between two points of a parallel bulges toward the pole: it leaves a little
    // north of east, or of west.
    EXPECT_EQ(cuadro.sides[1].strRumbo.Left(5), "N 89°");
    EXPECT_EQ(cuadro.sides[1].strRumbo.str().back(), 'E');
    EXPECT_EQ(cuadro.sides[3].strRumbo.Left(5), "N 89°");
    EXPECT_EQ(cuadro.sides[3].strRumbo.str().back(), 'W');
    EXPECT_EQ(cuadro.sides[0].strY, "19 25 33.80000");
    EXPECT_EQ(cuadro.sides[0].strX, "99 7 45.25000");
    const std::vector<CString> lines = CuadroLines(cuadro);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5].Left(22), "Superficie geodésica: ");
    EXPECT_EQ(lines[6].Left(21), "Perímetro geodésico: ");
    double perimeter = 0;
    EXPECT_NEAR(cuadro.dGeodesicArea, PlanimeterArea(input, &perimeter), 1e-4);
}
} // namespace

// A side's ground distance against the textbook reduction done here on GeographicLib's exact
// projection and its ellipsoid: k at the ends and at the midpoint, found by the exact inverse,
// Simpson's weights, and R = sqrt(rho nu) at the ends' mean latitude. The long side V1-V2 runs
// 36 km off the UTM meridian, where k changes along it; heights at sea level, at 2240 m, and
// 2240 m as the mean of two.
TEST(Cuadro, GroundDistancesAgreeWithTheExactProjectionAndTheEllipsoid)
{
    const GeographicLib::TransverseMercatorExact exact(
        Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening, UtmGrid(0.0).dScale);
    const GeographicLib::Ellipsoid ellipsoid(Grs80::kSemiMajorAxis, 1.0 / Grs80::kInvFlattening);
    const double falseEasting = UtmGrid(0.0).dFalseEasting;
    const std::vector<std::pair<double, double>> northEast = {
        {2147800, 464000}, {2153900, 536000}, {2151000, 501000}};
    const auto k = [&](double north, double east, double* pLatitude)
    {
        double latitude = 0, longitude = 0, gamma = 0, scale = 0;
        exact.Reverse(0.0, east - falseEasting, north, latitude, longitude, gamma, scale);
        if (pLatitude)
            *pLatitude = latitude;
        return scale;
    };
    struct Case
    {
        double h1, h2;
    };
    for (const Case c : {Case{0, 0}, Case{2240, 2240}, Case{2200, 2280}})
    {
        CCuadroInput input = OnGrid(CuadroGrid::Utm, 99.0, northEast);
        input.bHeights = true;
        for (CCuadroVertex& v : input.vertices)
            v.bHeight = true;
        input.vertices[0].dHeight = c.h1;
        input.vertices[1].dHeight = c.h2;
        input.vertices[2].dHeight = 2300;
        const CCuadro cuadro = Made(input);
        ASSERT_TRUE(cuadro.bGround);
        const auto [n1, e1] = northEast[0];
        const auto [n2, e2] = northEast[1];
        double lat1 = 0, lat2 = 0;
        const double k1 = k(n1, e1, &lat1), k2 = k(n2, e2, &lat2);
        const double km = k((n1 + n2) / 2, (e1 + e2) / 2, nullptr);
        const double meanLatitude = (lat1 + lat2) / 2;
        const double radius = std::sqrt(ellipsoid.MeridionalCurvatureRadius(meanLatitude) *
                                        ellipsoid.TransverseCurvatureRadius(meanLatitude));
        const double height = (c.h1 + c.h2) / 2;
        const double combined = (k1 + 4 * km + k2) / 6 * radius / (radius + height);
        const double grid = std::hypot(n2 - n1, e2 - e1);
        EXPECT_NEAR(cuadro.sides[0].dGroundDistance, grid / combined, 1e-6) << c.h1;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.3f", grid / combined);
        EXPECT_EQ(cuadro.sides[0].strGroundDistance, expected) << c.h1;
        double perimeter = 0;
        for (const CCuadroSide& side : cuadro.sides)
            perimeter += side.dGroundDistance;
        EXPECT_DOUBLE_EQ(cuadro.dGroundPerimeter, perimeter);
    }
}

// The table with heights: DISTANCIA TERRENO after DISTANCIA, the ground perímetro after the
// grid's, every other line as without heights. A vertex without a height leaves the whole
// column out and says which; geodetic vertices keep their geodesic table.
TEST(Cuadro, GroundColumnOnlyWhenEveryGridVertexHasAHeight)
{
    const CCuadroInput plain =
        OnGrid(CuadroGrid::Tme, 102.5,
               {{2428000, 520000}, {2428100, 520000}, {2428100, 520100}, {2428000, 520100}});
    CCuadroInput high = plain;
    high.bHeights = true;
    for (CCuadroVertex& v : high.vertices)
    {
        v.bHeight = true;
        v.dHeight = 2240;
    }
    const std::vector<CString> without = CuadroLines(Made(plain));
    const CCuadro ground = Made(high);
    const std::vector<CString> with = CuadroLines(ground);
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_EQ(with[0], "EST\tPV\tRUMBO\tDISTANCIA\tDISTANCIA TERRENO\tV\tY\tX");
    EXPECT_EQ(with[1], "V1\tV2\tNORTE\t100.000\t" + ground.sides[0].strGroundDistance +
                           "\tV2\t2428100.000\t520000.000");
    // Some 3.5 cm more on 100 m at 2240 m, TME's scale all but 1 near its meridian.
    EXPECT_EQ(ground.sides[0].strGroundDistance.Left(6), "100.03");
    EXPECT_EQ(with[6], without[6]);
    char perimeter[64];
    std::snprintf(perimeter, sizeof perimeter, "Perímetro en el terreno: %.3f m",
                  ground.dGroundPerimeter);
    EXPECT_EQ(with[7], perimeter);
    EXPECT_EQ(with[7].Left(30), "Perímetro en el terreno: 400.1");
    for (size_t i = 8; i < with.size(); ++i)
        EXPECT_EQ(with[i], without[i - 1]);

    CCuadroInput gap = high;
    gap.vertices[2].bHeight = false;
    const CCuadro gapped = Made(gap);
    EXPECT_FALSE(gapped.bGround);
    EXPECT_EQ(CuadroLines(gapped), without);
    EXPECT_EQ(gapped.strGroundNote,
              "El vértice 3 (V3) no tiene altura; el cuadro va sin las distancias en el terreno");

    CCuadroInput geodetic = high;
    geodetic.kind = CuadroGrid::Geo;
    CCuadroInput geodeticPlain = plain;
    geodeticPlain.kind = CuadroGrid::Geo;
    const CCuadro onEllipsoid = Made(geodetic);
    EXPECT_FALSE(onEllipsoid.bGround);
    EXPECT_EQ(onEllipsoid.strGroundNote, "");
    EXPECT_EQ(CuadroLines(onEllipsoid), CuadroLines(Made(geodeticPlain)));
}
