// The factors a CSV output carries for each record, against GeographicLib's exact Transverse
// Mercator: into UTM (each point's own zone, k0 0.9996) and into TME on 102 30 (k0 1), from
// geodetic input and back from the grid, so that both the output grid and the input grid are
// the grid of the factors.

#include "engine/CoordConverter.h"
#include "rumbex/core/FileRun.h"

#include "tests/support/Scratch.h"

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
    {
        CCoordConverter converter;
        CFileRun run{g_kinds[GeoToTme]};
        run.strInputFile = "geo.dat";
        run.strOutputFile = "tme.dat";
        run.strFinal = "102 30";
        run.dFinalMeridian = 102.5 / Grs80::kDegreesPerRadian;
        ASSERT_EQ(RunFile(converter, run, [](const CString&) {}), FileRunEnd::Completed);
    }
    for (const auto& r : runs)
    {
        CCoordConverter converter;
        CFileRun run{g_kinds[r.kind]};
        run.strInputFile = r.input;
        run.strOutputFile = "out.csv";
        run.strFinal = r.final;
        run.dFinalMeridian = r.dMeridian / Grs80::kDegreesPerRadian;
        ASSERT_EQ(RunFile(converter, run, [](const CString&) {}), FileRunEnd::Completed);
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
} // namespace
