// The factors a CSV output carries for each record, against GeographicLib's exact Transverse
// Mercator and its ellipsoid's radii: into UTM (each point's own zone, k0 0.9996) and into TME on
// 102 30 (k0 1), from geodetic input and back from the grid, so that both the output grid and
// the input grid are the grid of the factors; and the combined factor of a height column.

#include "engine/CoordConverter.h"
#include "rumbex/core/FileRun.h"

#include "tests/support/Scratch.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using CsvFactorsTest = ScratchTest;

std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells(1);
    for (const char c : row)
        if (c == ',')
            cells.emplace_back();
        else if (c != '\r')
            cells.back() += c;
    return cells;
}

// A run of kind from input into output; meridian is the final grid's, degrees west, or for a
// delimited input the input grid's, given as initial.
CFileRun RunOf(ConversionKind kind, const char* input, const char* output, const char* final,
               double meridian, const char* initial = "")
{
    CFileRun run{g_kinds[kind]};
    run.strInputFile = input;
    run.strOutputFile = output;
    run.strFinal = final;
    run.strInitial = initial;
    (*initial != '\0' ? run.dInitialMeridian : run.dFinalMeridian) =
        meridian / Grs80::kDegreesPerRadian;
    return run;
}

bool Completes(const CFileRun& run)
{
    CCoordConverter converter;
    return RunFile(converter, run, [](const CString&) {}) == FileRunEnd::Completed;
}

TEST_F(CsvFactorsTest, ScaleAndConvergenceOfEveryRecordAreTheExactProjections)
{
    // Latitude and longitude west, degrees: the middle of zone 14, far into zone 13's east, the
    // north-west and the south-east of the working area.
    const char* const points[] = {"19 25 30.5 99 7 45.25", "21 52 48 102 18 0", "31 6 0 115 30 0",
                                  "15 12 0 92 24 0"};
    std::string geo = "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n";
    for (const char* point : points)
        geo += std::string(point) + " P\n";
    Save("geo.dat", geo);
    const double a = Grs80::kSemiMajorAxis, f = 1.0 / Grs80::kInvFlattening;
    const struct
    {
        ConversionKind kind;
        const char* input;
        const char* final;
        double dMeridian; // degrees west, 0 for each point's own zone
        double dScale;
        size_t nLatitude; // the cell of the decimal latitude
    } runs[] = {{GeoToUtm, "geo.dat", "", 0.0, 0.9996, 4},
                {GeoToTme, "geo.dat", "102 30", 102.5, 1.0, 4},
                {TmeToGeo, "tme.dat", "", 102.5, 1.0, 1}};
    // The TME file that the last run reads back is the second run's station file.
    ASSERT_TRUE(Completes(RunOf(GeoToTme, "geo.dat", "tme.dat", "102 30", 102.5)));
    for (const auto& r : runs)
    {
        ASSERT_TRUE(Completes(RunOf(r.kind, r.input, "out.csv", r.final, r.dMeridian)));
        std::istringstream csv(Load("out.csv"));
        std::string row;
        std::getline(csv, row);
        const std::vector<std::string> names = Cells(row);
        const size_t nScale = names.size() - 3;
        ASSERT_EQ(names[nScale], "Factor de escala");
        ASSERT_EQ(names[nScale + 1], "Convergencia");
        int nRows = 0;
        while (std::getline(csv, row))
        {
            const std::vector<std::string> cells = Cells(row);
            const double latitude = std::stod(cells[r.nLatitude]);
            const double longitude = std::stod(cells[r.nLatitude + 1]); // east positive
            const double meridian =
                r.dMeridian != 0.0 ? r.dMeridian : 183.0 - 6.0 * std::stoi(cells[3]);
            const GeographicLib::TransverseMercatorExact exact(a, f, r.dScale);
            double x = 0, y = 0, gamma = 0, k = 0;
            exact.Forward(-meridian, latitude, longitude, x, y, gamma, k);
            // Each within its last printed digit, and the decimal coordinates' rounding.
            EXPECT_NEAR(std::stod(cells[nScale]), k, 6e-9) << row;
            EXPECT_NEAR(std::stod(cells[nScale + 1]), gamma, 2e-9) << row;
            ++nRows;
        }
        EXPECT_EQ(nRows, 4) << r.input;
    }
}

// A total station's semicolon file with its heights (decimal commas, as such files write them):
// each record's combined factor is k R/(R+h) at its own height, and a record without one, or
// with one that is no number, has that cell empty.
TEST_F(CsvFactorsTest, TheCombinedFactorTakesEachRecordsHeight)
{
    Save("pnezd.csv", "Punto;Norte;Este;Altura;Descripcion\r\n"
                      "1;2147889,395;486296,912;0;NIVEL DEL MAR\r\n"
                      "2;2147805,786;486186,627;2240,5;CIUDAD DE MEXICO\r\n"
                      "3;2104467,000;675101,000;5636;PICO DE ORIZABA\r\n"
                      "4;2147617,677;486614,621;;SIN ALTURA\r\n"
                      "5;2147617,677;486614,621;alto;ALTURA MALA\r\n");
    ASSERT_TRUE(Completes(RunOf(UtmToGeo, "pnezd.csv", "out.csv", "", 99.0, "14")));
    std::istringstream csv(Load("out.csv"));
    std::string row;
    std::getline(csv, row);
    const std::vector<std::string> names = Cells(row);
    ASSERT_GE(names.size(), 8u);
    ASSERT_EQ(names[5], "Factor de escala");
    ASSERT_EQ(names[7], "Factor combinado");
    ASSERT_EQ(names[8], "Altura");
    const double a = Grs80::kSemiMajorAxis, f = 1.0 / Grs80::kInvFlattening;
    const GeographicLib::TransverseMercatorExact exact(a, f, 0.9996);
    const GeographicLib::Ellipsoid ellipsoid(a, f);
    const double heights[] = {0.0, 2240.5, 5636.0, -1.0, -1.0}; // -1: none
    for (const double height : heights)
    {
        ASSERT_TRUE(std::getline(csv, row));
        const std::vector<std::string> cells = Cells(row);
        if (height < 0.0)
        {
            EXPECT_EQ(cells[7], "") << row;
            continue;
        }
        const double latitude = std::stod(cells[1]);
        double x = 0, y = 0, gamma = 0, k = 0;
        exact.Forward(-99.0, latitude, std::stod(cells[2]), x, y, gamma, k);
        const double radius = std::sqrt(ellipsoid.MeridionalCurvatureRadius(latitude) *
                                        ellipsoid.TransverseCurvatureRadius(latitude));
        EXPECT_NEAR(std::stod(cells[7]), k * radius / (radius + height), 6e-9) << row;
    }
}
} // namespace
