// The formats beside the station file: which one a name chooses, and each one's bytes for a
// small fixture (tests/fixtures/formats: a comment with a comma and quotes, a refused record,
// names in Windows-1252 and in UTF-8 with a comma, with & < > " and with control characters),
// the same on every platform but for the maps' line ends.

#include "engine/CoordConverter.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/Records.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/Scratch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::string kFormats = std::string(RUMBEX_FIXTURES) + "/formats/";

TEST(OutputFormatOf, GoesByTheExtensionInAnyCase)
{
    const struct
    {
        const char* name;
        OutputFormat format;
    } cases[] = {
        {"obra.csv", OutputFormat::Csv},
        {"OBRA.CSV", OutputFormat::Csv},
        {"c:\\trabajo\\obra.Kml", OutputFormat::Kml},
        {"/srv/obra.geojson", OutputFormat::GeoJson},
        {"obra.GeoJSON", OutputFormat::GeoJson},
        {"obra.dat", OutputFormat::Station},
        {"obra", OutputFormat::Station},
        {"obra.json", OutputFormat::Station},
        {"obra.csv.dat", OutputFormat::Station},
        {"obra.csv.", OutputFormat::Station},
        {"datos.csv/obra", OutputFormat::Station},
        {"datos.kml\\obra", OutputFormat::Station},
        {"-", OutputFormat::Station},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputFormatOf(c.name), c.format) << c.name;
}

TEST(OutputFormatOf, StandardOutputTakesTheRunsFormat)
{
    CFileRun run{g_kinds[GeoToUtm]};
    run.strOutputFile = "-";
    run.bStandardStreams = true;
    EXPECT_EQ(OutputFormatOfRun(run), OutputFormat::Station);
    run.strFormat = "KML";
    EXPECT_EQ(OutputFormatOfRun(run), OutputFormat::Kml);
    // A file named "-" (the dialog's) goes by its name, which has no extension.
    run.bStandardStreams = false;
    EXPECT_EQ(OutputFormatOfRun(run), OutputFormat::Station);
    run.strOutputFile = "obra.geojson";
    EXPECT_EQ(OutputFormatOfRun(run), OutputFormat::GeoJson);
}

using FormatRunTest = ScratchTest;

TEST_F(FormatRunTest, EachFormatWritesItsExpectedBytes)
{
    const struct
    {
        ConversionKind kind;
        const char* input;
        const char* output; // and the expected file's name
        long long nConverted, nCopied, nInvalid;
    } cases[] = {
        {GeoToUtm, "geo.dat", "geo-utm.csv", 4, 1, 1},
        {GeoToUtm, "geo.dat", "geo-utm.kml", 4, 1, 1},
        {GeoToUtm, "geo.dat", "geo-utm.geojson", 4, 1, 1},
        {UtmToGeo, "utm.dat", "utm-geo.csv", 4, 2, 0},
        {UtmToGeo, "utm.dat", "utm-geo.kml", 4, 2, 0},
        {UtmToGeo, "utm.dat", "utm-geo.geojson", 4, 2, 0},
    };
    for (const auto& c : cases)
    {
        CCoordConverter converter;
        CFileRun run{g_kinds[c.kind]};
        run.strInputFile = kFormats + c.input;
        run.strOutputFile = c.output;
        std::string messages;
        CFileRunCounts counts;
        EXPECT_EQ(RunFile(
                      converter, run, [&](const CString& m) { messages += m.str(); }, &counts),
                  FileRunEnd::Completed)
            << c.output << ": " << messages;
        // The CSV's CR LF is its own; the maps end their lines as the platform does.
        const bool bCsv = std::string(c.output).ends_with(".csv");
        EXPECT_EQ(bCsv ? Load(c.output) : FromDisk(Load(c.output)), Load(kFormats + c.output))
            << c.output;
        // Refused records and comments are rows of a CSV and no features of a map, but the
        // counts are the run's, whatever the format.
        EXPECT_EQ(counts.nConverted, c.nConverted) << c.output;
        EXPECT_EQ(counts.nCopied, c.nCopied) << c.output;
        EXPECT_EQ(counts.nInvalid, c.nInvalid) << c.output;
    }
}

// An input with no record is still a document: a CSV of its header row, a KML and a GeoJSON
// with no feature.
TEST_F(FormatRunTest, AnEmptyInputIsAnEmptyDocument)
{
    Save("vacio.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n");
    const struct
    {
        const char* output;
        std::string expected;
    } cases[] = {
        {"vacio.csv",
         "\xEF\xBB\xBF"
         "Estaci\xC3\xB3n,Norte,Este,Zona,Latitud,Longitud,Factor de escala,Convergencia,"
         "Observaci\xC3\xB3n\r\n"},
        {"vacio.geojson", "{\"type\": \"FeatureCollection\", \"features\": []}\n"},
    };
    for (const auto& c : cases)
    {
        CCoordConverter converter;
        CFileRun run{g_kinds[GeoToUtm]};
        run.strInputFile = "vacio.dat";
        run.strOutputFile = c.output;
        EXPECT_EQ(RunFile(converter, run, [](const CString&) {}), FileRunEnd::Completed);
        const bool bCsv = std::string(c.output).ends_with(".csv");
        EXPECT_EQ(bCsv ? Load(c.output) : FromDisk(Load(c.output)), c.expected) << c.output;
    }
}

#ifndef _WIN32
// A disk that fills fails each format's run as it fails the station file's: at the header, or at
// a record after the header reached the disk, and no output is left behind.
TEST_F(FormatRunTest, AFullDiskFailsTheHeaderOrARecordOfEveryFormat)
{
    std::string input = "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n";
    for (int i = 0; i < 5000; ++i)
        input += "19 25 10.5 99 8 22.25 E" + std::to_string(i) + "\n";
    Save("geo.dat", input);
    const struct
    {
        const char* output;
        rlim_t nLimit;
        const char* message;
    } cases[] = {
        {"obra.csv", 0, "Error al escribir el encabezado en el archivo de salida"},
        {"obra.kml", 0, "Error al escribir el encabezado en el archivo de salida"},
        {"obra.geojson", 0, "Error al escribir el encabezado en el archivo de salida"},
        {"obra.csv", 4096, "Error al escribir en el archivo de salida"},
        {"obra.kml", 4096, "Error al escribir en el archivo de salida"},
        {"obra.geojson", 4096, "Error al escribir en el archivo de salida"},
    };
    for (const auto& c : cases)
    {
        const std::string failure = InChildWithFileSizeLimit(
            c.nLimit,
            [&c]() -> std::string
            {
                CCoordConverter converter;
                CFileRun run{g_kinds[GeoToUtm]};
                run.strInputFile = "geo.dat";
                run.strOutputFile = c.output;
                std::vector<std::string> messages;
                if (RunFile(converter, run,
                            [&](const CString& m)
                            { messages.push_back(m.str()); }) == FileRunEnd::Completed)
                    return "the run completed";
                std::string said;
                for (const std::string& m : messages)
                    said += "[" + m + "]";
                return messages == std::vector<std::string>{c.message} ? "" : "it said " + said;
            });
        EXPECT_EQ(failure, "") << c.output << " limited to " << c.nLimit << " bytes";
        EXPECT_FALSE(std::filesystem::exists(c.output)) << c.output;
    }
}
#endif
} // namespace
