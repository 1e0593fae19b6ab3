// rumbex-cli end to end: the built program with its arguments, standard input, output, error
// and exit status.

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "rumbex/core/InputValidation.h"

#include "rumbex/core/ConversionKind.h"
#include "tests/support/Platform.h"
#include "tests/support/ReferenceCases.h"
#include "tests/support/RunCli.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
const std::string kFixtures = RUMBEX_FIXTURES;

struct Outcome
{
    int status = -1;
    std::string out; // bytes as written: Windows-1252 data
    std::string err; // UTF-8 messages
};

std::string Load(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample parcel's stations as delimited text, "Punto;Norte;Este" and, with pHeight, an
// "Altura" column of its text for each station's name.
std::string ParcelCsv(const char* (*pHeight)(const std::string& name))
{
    std::istringstream records(Load(kFixtures + "/parcela-tme.dat"));
    std::string line, csv = pHeight ? "Punto;Norte;Este;Altura\r\n" : "Punto;Norte;Este\r\n";
    for (int n = 0; std::getline(records, line); ++n)
        if (n >= 3)
        {
            std::istringstream fields(line);
            std::string north, east, degrees, minutes, name;
            fields >> north >> east >> degrees >> minutes >> name;
            csv += name + ";" + north + ";" + east;
            if (pHeight)
                csv += std::string(";") + pHeight(name);
            csv += "\r\n";
        }
    return csv;
}

// Literals here are Windows-1252 like all of the program's text; the terminal gets UTF-8.
std::string U(const std::string& cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

void Save(const fs::path& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("rumbex-cli-");
        ASSERT_FALSE(m_dir.empty());
        Save(m_dir / "obra.dat", Load(kFixtures + "/obra.dat"));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs rumbex-cli in the scratch folder with the arguments given in UTF-8. Its output and
    // messages come back with "\n" line ends (on Windows, checked to be CR LF first).
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "")
    {
        Save(m_dir / ".stdin", input);
        CCliOutcome run =
            RunCli(m_dir, args, {".stdin"}, {".stdout", O_WRONLY | O_CREAT | O_TRUNC});
        return {run.status, FromDisk(Load(m_dir / ".stdout")), FromDisk(run.err)};
    }

    // A command line refused as a usage error, with its message first.
    struct Refusal
    {
        std::vector<std::string> args;
        const char* message;
    };
    // Each is refused with status 2 and its message, writing nothing: no output, and no file
    // x.dat or x.csv.
    void ExpectRefused(std::span<const Refusal> refused)
    {
        for (const Refusal& c : refused)
        {
            const Outcome o = Run(c.args);
            EXPECT_EQ(o.status, 2) << ::testing::PrintToString(c.args);
            EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(fs::exists(m_dir / "x.dat") || fs::exists(m_dir / "x.csv"));
        }
    }

    fs::path m_dir;
};

// The dialog's message for these point fields, as the terminal shows it.
std::string PointMessage(int nKind, const std::vector<const char*>& fields)
{
    TypedFields typed;
    for (size_t i = 0; i < fields.size(); ++i)
        typed[i] = fields[i];
    CConverterInputs in;
    return Cp1252ToUtf8(
               ValidateFields(nKind, typed, in, CCoordConverter().m_dDegreesPerRadian).str()) +
           "\n";
}

// The counts of a run that converted one record, copied no comment and commented nothing out.
const char kOneRecord[] = "Registros convertidos: 1; comentarios copiados: 0; registros no "
                          "válidos escritos como comentario: 0\n";
// And of one that commented its one record out.
const char kOneInvalid[] = "Registros convertidos: 0; comentarios copiados: 0; registros no "
                           "válidos escritos como comentario: 1\n";

TEST_F(CliTest, FileRunWritesTheDialogsBytesAndOnlyTheClosingLines)
{
    Outcome o = Run({"utm-geo", "obra.dat", "obra-geo.dat"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, U("Se terminó de procesar el archivo obra.dat\n"
                       "Registros convertidos: 1; comentarios copiados: 1; registros no "
                       "válidos escritos como comentario: 1\n"));
    EXPECT_EQ(FromDisk(Load(m_dir / "obra-geo.dat")), Load(kFixtures + "/obra-geo.dat"));
}

// A survey on both sides of 102 W, the edge of zones 13 and 14, into zone 13 whole: every
// station against GeographicLib's exact Transverse Mercator (TransverseMercatorExact, GRS80,
// k0 0.9996, meridian 105 W), to the printed millimetre. Without FINAL the zone rule splits it.
TEST_F(CliTest, FileRunIntoAChosenZone)
{
    struct Station
    {
        const char* name;
        double northing;
        double easting;
    };
    const Station exact[] = {
        {"AGS-01", 2418243.507133, 810705.024518}, {"AGS-02", 2420634.934278, 811617.882893},
        {"AGS-03", 2419168.822184, 815388.655655}, {"AGS-04", 2420037.084061, 806982.908809},
        {"AGS-05", 2424410.805767, 813263.726523}, {"AGS-06", 2425216.199033, 802755.894424},
        {"AGS-07", 2421831.942455, 814534.185671}, {"AGS-08", 2420821.882727, 812606.804374},
        {"AGS-09", 2422169.625788, 815594.779290}, {"AGS-10", 2421097.919389, 806135.972229},
        {"AGS-11", 2426280.155531, 805491.765921}, {"AGS-12", 2426707.561533, 817195.286209},
    };
    Save(m_dir / "ags.dat", Load(kFixtures + "/aguascalientes-geo.dat"));
    for (const bool bChosen : {true, false})
    {
        SCOPED_TRACE(bChosen ? "FINAL 13" : "no FINAL");
        std::vector<std::string> args{"geo-utm", "ags.dat", "ags13.dat"};
        if (bChosen)
            args.push_back("13");
        const Outcome o = Run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        std::istringstream written(FromDisk(Load(m_dir / "ags13.dat")));
        std::string line;
        size_t n = 0;
        std::map<std::string, int> zones;
        while (std::getline(written, line))
        {
            double northing = 0.0, easting = 0.0;
            int zone = 0;
            char name[16] = "";
            if (std::sscanf(line.c_str(), "%lf\t%lf\t%d\t%15s", &northing, &easting, &zone, name) !=
                4)
                continue;
            zones[name] = zone;
            if (!bChosen)
                continue;
            ASSERT_LT(n, std::size(exact));
            EXPECT_EQ(name, std::string(exact[n].name));
            EXPECT_LE(std::fabs(northing - exact[n].northing), 0.0005) << line;
            EXPECT_LE(std::fabs(easting - exact[n].easting), 0.0005) << line;
            EXPECT_EQ(zone, 13) << line;
            ++n;
        }
        EXPECT_EQ(zones.size(), std::size(exact));
        // AGS-04 lies west of 102 W and AGS-01 east of it.
        EXPECT_EQ(zones["AGS-04"], 13);
        EXPECT_EQ(zones["AGS-01"], bChosen ? 13 : 14);
    }
}

TEST_F(CliTest, DashesMakeAFilter)
{
    Outcome o = Run({"5", "-", "-"}, Load(kFixtures + "/obra.dat"));
    std::string expected = Load(kFixtures + "/obra-geo.dat");
    const std::string source = "fue: obra.dat";
    expected.replace(expected.find(source), source.size(), "fue: -");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, expected);
    EXPECT_EQ(o.err, U(std::string("Se terminó de procesar el archivo -\n") +
                       "Registros convertidos: 1; comentarios copiados: 1; registros no "
                       "válidos escritos como comentario: 1\n"));
}

// The fields of a line written by a run, split at its tabs.
std::vector<std::string> TabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// What a run gives back for a case: the message and status 1, or the last line of the output,
// the values and the station.
CCaseResult Shown(const Outcome& o, const std::string& output, bool bGeo, const char* station)
{
    CCaseResult shown;
    if (o.status != 0)
    {
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(output, "");
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one message: " << o.err;
        shown.message = o.err.substr(0, o.err.size() - 1);
        return shown;
    }
    EXPECT_GT(output.size(), 2u);
    const std::string last = output.substr(output.rfind('\n', output.size() - 2) + 1);
    std::vector<std::string> fields = TabFields(last.substr(0, last.size() - 1));
    EXPECT_EQ(last.back(), '\n');
    EXPECT_EQ(fields.size(), bGeo ? 3u : 4u) << last;
    fields.resize(4);
    EXPECT_EQ(fields[bGeo ? 2 : 3], station) << last;
    shown.out = {fields[0], fields[1], bGeo ? "" : fields[2]};
    return shown;
}

// Every reference case as one point: the values after --punto are the four fields as typed.
TEST_F(CliTest, PointsOfEveryReferenceCase)
{
    auto convert = [&](int nKind, const TypedFields& input)
    {
        const CKindInfo& kind = g_kinds[nKind];
        Outcome o = Run({kind.pszCliName, "--punto", input[0], input[1], input[2], input[3],
                         "--estacion", U("Peña")});
        if (o.status == 0)
        {
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(o.out.substr(0, o.out.find('\n')), U(kind.pszLogTitle));
        }
        return Shown(o, o.out, kind.output == OutputKind::Angles, U("Peña").c_str());
    };
    for (const CReferenceCase& c : ReferenceCases())
        CheckReferenceCase(c, convert);
}

// Every reference case as the one record of a file of its kind; a record the kind cannot take
// goes out as a comment.
TEST_F(CliTest, FileRunsOfEveryReferenceCase)
{
    const char* const projections[] = {"", "TME", "UTM", "GEO"}; // by FileProjection
    auto convert = [&](int nKind, const TypedFields& fields)
    {
        // The point as a record of its kind's input file, and the record the run writes.
        const CKindInfo& kind = g_kinds[nKind];
        std::string record = fields[0] + " " + fields[1];
        if (kind.fields[2] != FieldKind::None)
            record += " " + fields[2];
        const std::string input = std::string("Proyecto: P\nProyeccion: ") +
                                  projections[static_cast<int>(kind.inputProjection)] +
                                  "\nFecha Proceso: F\n" + record + " Cerro\n";
        Outcome o = Run({std::to_string(nKind), "-", "-", fields[kFinalField]}, input);
        if (o.status != 0) // a FINAL that the kind refuses stops the run before it reads
            return Shown(o, o.out, false, "");
        const bool bRecord =
            o.out.size() < 2 || o.out[o.out.rfind('\n', o.out.size() - 2) + 1] != '#';
        EXPECT_EQ(o.err, U(std::string("Se terminó de procesar el archivo -\n") +
                           (bRecord ? kOneRecord : kOneInvalid)));
        if (!bRecord)
        {
            EXPECT_EQ(o.out.substr(o.out.rfind('\n', o.out.size() - 2) + 1),
                      "#" + record + " Cerro\n");
            return CCaseResult{"commented out", {}};
        }
        return Shown(o, o.out, kind.output == OutputKind::Angles, "Cerro");
    };
    for (const CReferenceCase& c : ReferenceCases())
    {
        if (!c.IsFailure())
        {
            CheckReferenceCase(c, convert);
            continue;
        }
        // A refused point is no valid record: the run writes it out as a comment, saying
        // nothing, unless the refused field is FINAL, which stops the run with its message.
        const bool bFinalRefused = c.failure.find(" final") != std::string::npos;
        EXPECT_EQ(convert(c.nKind, c.input).message, bFinalRefused ? c.failure : "commented out")
            << c.Where();
    }
}

// The body records of a data file: every line after the header that is not a heading line.
std::vector<std::string> Records(const std::string& file)
{
    std::vector<std::string> records;
    std::istringstream in(file);
    std::string line;
    for (int n = 0; std::getline(in, line); ++n)
        if (n >= 3 && line.rfind('h', 0) != 0)
            records.push_back(line);
    return records;
}

// The exact projection of the samples' stations: GeographicLib's TransverseMercatorExact on
// GRS80, UTM's scale, longitudes east positive.
GeographicLib::TransverseMercatorExact ExactUtm()
{
    const CCoordConverter cc;
    return {cc.m_dSemiMajorAxis, 1.0 / cc.m_dInvFlattening, 0.9996};
}

// A GNSS export (header row, decimal degrees, west negative, a height column) into a station
// file: every station in the zone its longitude falls in, within the millimetre that the
// classical series hold in their zone once rounded to the printed digit.
TEST_F(CliTest, GnssCsvIntoAStationFile)
{
    Save(m_dir / "gnss-gis.csv", Load(kFixtures + "/gnss-gis.csv"));
    const Outcome o = Run({"geo-utm", "gnss-gis.csv", "gnss.dat"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, U("Se terminó de procesar el archivo gnss-gis.csv\n"
                       "Registros convertidos: 12; comentarios copiados: 0; registros no "
                       "válidos escritos como comentario: 0\n"));
    const std::string written = FromDisk(Load(m_dir / "gnss.dat"));
    EXPECT_TRUE(std::regex_search(written, std::regex("^Proyecto: gnss-gis\nProyeccion: UTM\n"
                                                      "Fecha Proceso: \\d\\d/\\d\\d/\\d{4}\n")))
        << written;
    std::istringstream samples(Load(kFixtures + "/gnss-gis.csv"));
    std::string sample;
    std::getline(samples, sample); // the header row
    const std::vector<std::string> records = Records(written);
    ASSERT_EQ(records.size(), 12u);
    const auto exact = ExactUtm();
    for (const std::string& record : records)
    {
        ASSERT_TRUE(std::getline(samples, sample));
        char name[16] = "";
        double latitude = 0.0, longitude = 0.0, northing = 0.0, easting = 0.0;
        int zone = 0;
        ASSERT_EQ(std::sscanf(sample.c_str(), "%15[^,],%lf,%lf", name, &latitude, &longitude), 3);
        ASSERT_EQ(std::sscanf(record.c_str(), "%lf\t%lf\t%d\t", &northing, &easting, &zone), 3);
        EXPECT_EQ(record.substr(record.rfind('\t') + 1), name);
        const int expectedZone = static_cast<int>(std::floor((longitude + 180.0) / 6.0)) + 1;
        EXPECT_EQ(zone, expectedZone) << record;
        double x = 0.0, y = 0.0;
        exact.Forward(6.0 * expectedZone - 183.0, latitude, longitude, x, y);
        EXPECT_LE(std::fabs(northing - y), 0.001) << record;
        EXPECT_LE(std::fabs(easting - (x + 500000.0)), 0.001) << record;
    }
}

// A station file saved as .txt (as many were before delimited text came in) is still read as a
// station file: its records are converted as the same file named .dat converts them, and the
// "Proyecto:" line tells it from a delimited file.
TEST_F(CliTest, StationFileNamedTxtStaysAStationFile)
{
    Save(m_dir / "obra.txt", Load(kFixtures + "/obra.dat"));
    Save(m_dir / "OBRA2.TXT", "\xEF\xBB\xBF" + Load(kFixtures + "/obra.dat"));
    ASSERT_EQ(Run({"utm-geo", "obra.dat", "dat.dat"}).status, 0);
    ASSERT_EQ(Run({"utm-geo", "obra.txt", "txt.dat"}).status, 0);
    ASSERT_EQ(Run({"utm-geo", "OBRA2.TXT", "txt2.dat"}).status, 0);
    const std::string fromDat = Load(m_dir / "dat.dat");
    const std::string source = "fue: obra.dat";
    for (const char* name : {"txt.dat", "txt2.dat"})
    {
        std::string fromTxt = Load(m_dir / name);
        const size_t at = fromTxt.find("fue: ");
        ASSERT_NE(at, std::string::npos);
        fromTxt.replace(at, fromTxt.find_first_of("\r\n", at) - at, source);
        EXPECT_EQ(fromTxt, fromDat) << name;
    }
}

// A total station's PNEZD export (no header row) in zone 14 into geodetic coordinates, to the
// printed fifth decimal of the seconds.
TEST_F(CliTest, PnezdCsvWithAZoneIntoAStationFile)
{
    Save(m_dir / "pnezd.csv", Load(kFixtures + "/estacion-total-pnezd.csv"));
    const Outcome o = Run({"utm-geo", "pnezd.csv", "pnezd.dat", "--zona", "14"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> records = Records(FromDisk(Load(m_dir / "pnezd.dat")));
    std::istringstream samples(Load(kFixtures + "/estacion-total-pnezd.csv"));
    ASSERT_EQ(records.size(), 15u);
    const auto exact = ExactUtm();
    std::string sample;
    for (const std::string& record : records)
    {
        ASSERT_TRUE(std::getline(samples, sample));
        int point = 0, latD = 0, latM = 0, lonD = 0, lonM = 0;
        double northing = 0.0, easting = 0.0, latS = 0.0, lonS = 0.0;
        ASSERT_EQ(std::sscanf(sample.c_str(), "%d,%lf,%lf", &point, &northing, &easting), 3);
        ASSERT_EQ(std::sscanf(record.c_str(), "%d %d %lf\t%d %d %lf\t", &latD, &latM, &latS, &lonD,
                              &lonM, &lonS),
                  6)
            << record;
        EXPECT_EQ(record.substr(record.rfind('\t') + 1), std::to_string(point));
        double latitude = 0.0, longitude = 0.0;
        exact.Reverse(-99.0, easting - 500000.0, northing, latitude, longitude);
        EXPECT_NEAR((latD * 60.0 + latM) * 60.0 + latS, latitude * 3600.0, 1e-5) << record;
        EXPECT_NEAR((lonD * 60.0 + lonM) * 60.0 + lonS, -longitude * 3600.0, 1e-5) << record;
    }
}

// The rows of a CSV file as RFC 4180 reads them (no field here spans lines), byte-order mark
// and CR LF line ends taken off.
std::vector<std::vector<std::string>> CsvRows(std::string text)
{
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> row(1);
        bool bQuoted = false;
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (line[i] == '"' && bQuoted && i + 1 < line.size() && line[i + 1] == '"')
                row.back() += line[++i];
            else if (line[i] == '"')
                bQuoted = !bQuoted;
            else if (line[i] == ',' && !bQuoted)
                row.emplace_back();
            else
                row.back() += line[i];
        }
        rows.push_back(row);
    }
    return rows;
}

// A spreadsheet's CSV (semicolons, decimal commas, Windows-1252) into CSV: every extra column
// under its own name and in its place, the comment and the refused record's reason and line in
// "Observación", the converted stations where GeographicLib puts them.
TEST_F(CliTest, CsvIntoCsvKeepsEveryExtraColumn)
{
    Save(m_dir / "barda.csv", "# levantamiento de la barda\r\n"
                              "Punto;Norte;Este;Cota;Descripción;Fecha\r\n"
                              "100;2147889,395;486296,912;2242,985;ESQ BARDA;12/03/2026\r\n"
                              "101;2147805,786;486186,627;2238,064;\"ÁRBOL; FRESNO\";12/03/2026\r\n"
                              "102;21478x7,677;486614,621;2240,673;ARBOL;12/03/2026\r\n");
    const Outcome o = Run({"utm-geo", "barda.csv", "barda-geo.csv", "--zona", "14"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = CsvRows(Load(m_dir / "barda-geo.csv"));
    const std::vector<std::vector<std::string>> expected = {
        {U("Estación"), "Latitud", "Longitud", "Latitud GMS", "Longitud GMS", "Factor de escala",
         "Convergencia", "Cota", U("Descripción"), "Fecha", U("Observación")},
        {"", "", "", "", "", "", "", "", "", "", "# levantamiento de la barda"},
        {"100", "", "", "", "", "", "", "2242,985", "ESQ BARDA", "12/03/2026", ""},
        {"101", "", "", "", "", "", "", "2238,064", U("ÁRBOL; FRESNO"), "12/03/2026", ""},
        {"102", "", "", "", "", "", "", "2240,673", "ARBOL", "12/03/2026",
         U("El Norte no debe incluir letras, solo números; registro: "
           "102;21478x7,677;486614,621;2240,673;ARBOL;12/03/2026")},
    };
    ASSERT_EQ(rows.size(), expected.size());
    const auto exact = ExactUtm();
    for (size_t n = 0; n < rows.size(); ++n)
    {
        std::vector<std::string> row = rows[n];
        ASSERT_EQ(row.size(), expected[n].size()) << n;
        if (n == 2 || n == 3)
        {
            const double northing = n == 2 ? 2147889.395 : 2147805.786;
            const double easting = n == 2 ? 486296.912 : 486186.627;
            double latitude = 0.0, longitude = 0.0;
            exact.Reverse(-99.0, easting - 500000.0, northing, latitude, longitude);
            EXPECT_NEAR(std::stod(row[1]), latitude, 1e-9) << row[0];
            EXPECT_NEAR(std::stod(row[2]), longitude, 1e-9) << row[0];
            // The geodetic texts are the station file's and the factors the CSV's, tested
            // elsewhere.
            for (size_t k = 1; k <= 6; ++k)
                row[k].clear();
        }
        EXPECT_EQ(row, expected[n]);
    }
}

TEST_F(CliTest, FarWestOfTheMeridianRoundTripsThroughTwoFiles)
{
    // Up to 33 degrees west of 85 W: eastings down to some three thousand kilometres below zero,
    // which the second run must read back.
    const std::string geo = "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                            "14 0 0 118 0 0 A\n"
                            "33 0 0 118 0 0 B\n"
                            "14 30 15.25 110 20 30.5 C\n"
                            "33 59 59.999 91 0 0.5 D\n"
                            "20 0 0 86 0 0 E\n";
    const double points[][2] = {{14.0, 118.0},
                                {33.0, 118.0},
                                {14.0 + 30.0 / 60 + 15.25 / 3600, 110.0 + 20.0 / 60 + 30.5 / 3600},
                                {33.0 + 59.0 / 60 + 59.999 / 3600, 91.0 + 0.5 / 3600},
                                {20.0, 86.0}};
    Save(m_dir / "geo.dat", geo);
    Outcome o = Run({"geo-tme", "geo.dat", "tme.dat", "85 0"});
    EXPECT_EQ(o.status, 0);
    const std::vector<std::string> tme = Records(FromDisk(Load(m_dir / "tme.dat")));
    ASSERT_EQ(tme.size(), 5u);
    EXPECT_NE(tme[0].find("\t-"), std::string::npos) << tme[0];

    o = Run({"tme-geo", "tme.dat", "geo2.dat"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, U("Se terminó de procesar el archivo tme.dat\n"
                       "Registros convertidos: 5; comentarios copiados: 0; registros no válidos "
                       "escritos como comentario: 0\n"));
    const std::vector<std::string> back = Records(FromDisk(Load(m_dir / "geo2.dat")));
    ASSERT_EQ(back.size(), 5u);
    for (size_t i = 0; i < back.size(); ++i)
    {
        int latD = 0, latM = 0, lonD = 0, lonM = 0;
        double latS = 0.0, lonS = 0.0;
        ASSERT_EQ(std::sscanf(back[i].c_str(), "%d %d %lf %d %d %lf", &latD, &latM, &latS, &lonD,
                              &lonM, &lonS),
                  6)
            << back[i];
        // Degrees to metres on the equatorial radius: a little more than the ground distance.
        const double metresPerDegree = 6378137.0 * 3.141592653589793 / 180.0;
        const double north = (latD + latM / 60.0 + latS / 3600.0 - points[i][0]) * metresPerDegree;
        const double west = (lonD + lonM / 60.0 + lonS / 3600.0 - points[i][1]) * metresPerDegree *
                            std::cos(points[i][0] * 3.141592653589793 / 180.0);
        EXPECT_LE(std::hypot(north, west), 1e-3) << back[i];
    }

    // 35 degrees east of 120 W; the exact projection gives 2653760.178 4347066.246.
    o = Run({"geo-tme", "--punto", "20 0 0", "85 0 0", "", "120 0"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("2653760.178\t4347066.246\t120 0"), std::string::npos) << o.out;
}

// A final meridian typed as whole degrees is written "ggg mm" in the records, as every station
// file carries its meridians: the output reads back.
TEST_F(CliTest, AMeridianTypedAsWholeDegreesIsWrittenSoTheFileReadsBack)
{
    Save(m_dir / "geo.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                            "19 25 30.5 99 7 45.25 Cerro Alto\n");
    Outcome o = Run({"geo-tme", "geo.dat", "tme.dat", "99"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Records(FromDisk(Load(m_dir / "tme.dat"))),
              std::vector<std::string>{"2148733.801\t486427.392\t99 0\tCerro Alto"});
    o = Run({"tme-geo", "tme.dat", "geo2.dat"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(Records(FromDisk(Load(m_dir / "geo2.dat"))),
              std::vector<std::string>{" 19  25 30.50002\t 99  7 45.25001\tCerro Alto"});
}

TEST_F(CliTest, FileRunMessagesGoToStandardErrorInUtf8)
{
    Save(m_dir / "salida.dat", "anterior\n");
    struct Case
    {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"5", "no-existe.dat", "salida.dat"},
         "Error al abrir el archivo de entrada ...\nEl archivo \"no-existe.dat\" no existe.\n"},
        {{"7", "obra.dat", "salida.dat"}, "Falta indicar la zona UTM final\n"},
        {{"5", "", "salida.dat"}, "No se ha especificado el archivo de entrada\n"},
        {{"geo-utm", "obra.dat", "-"},
         "Se eligió la opción de convertir coordenadas geodésicas, pero el archivo de entrada "
         "tiene datos de otra proyección\n"},
    };
    for (const Case& c : cases)
    {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 1) << c.message;
        EXPECT_EQ(o.err, U(c.message));
        EXPECT_EQ(o.out, "") << c.message;
    }
    EXPECT_EQ(Load(m_dir / "salida.dat"), "anterior\n");
    EXPECT_EQ(Load(m_dir / "obra.dat"), Load(kFixtures + "/obra.dat"));
}

// The cuadro of a real parcel as text, and the same table in its CSV read back, cell for cell;
// the page names the project and every vertex, and neither file is left behind as a temporary.
TEST_F(CliTest, CuadroOfAParcelAsTextCsvAndPage)
{
    Save(m_dir / "parcela.dat", Load(kFixtures + "/parcela-tme.dat"));
    const Outcome text = Run({"cuadro", "parcela.dat"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    std::istringstream lines(text.out);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line))
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "EST\tPV\tRUMBO\tDISTANCIA\tV\tY\tX");
    EXPECT_EQ(rows[3], "V3\tV4\tS 58\xC2\xB0"
                       "34'06.12\" W\t465.148\tV4\t2427972.442\t519735.546");
    EXPECT_EQ(rows[9], "Superficie: 114913.249 m\xC2\xB2 (11-49-13.249 ha)");
    EXPECT_EQ(rows[10], "Per\xC3\xADmetro: 1583.763 m");

    ASSERT_EQ(Run({"cuadro", "parcela.dat", "parcela.csv"}).status, 0);
    const std::string csv = Load(m_dir / "parcela.csv");
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    // Each CSV row, unquoted, is the text's line with its tabs as cells; a summary line is its
    // label and its value.
    std::istringstream csvLines(csv.substr(3));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        ASSERT_TRUE(std::getline(csvLines, line));
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::string cells, cell;
        bool bQuoted = false;
        for (size_t at = 0; at < line.size(); ++at)
        {
            const char c = line[at];
            if (c == '"' && bQuoted && at + 1 < line.size() && line[at + 1] == '"')
                cells += line[++at];
            else if (c == '"')
                bQuoted = !bQuoted;
            else if (c == ',' && !bQuoted)
                cells += i < 9 ? "\t" : ": ";
            else
                cells += c;
        }
        EXPECT_EQ(cells, rows[i]);
    }
    EXPECT_FALSE(std::getline(csvLines, line));

    ASSERT_EQ(Run({"cuadro", "parcela.dat", "parcela.html"}).status, 0);
    const std::string page = Load(m_dir / "parcela.html");
    EXPECT_NE(page.find("@page { size: letter;"), std::string::npos);
    EXPECT_NE(page.find("Proyecto: Ejido San Isidro, parcela 128"), std::string::npos);
    EXPECT_NE(page.find("TME, meridiano central 102 30"), std::string::npos);
    // The croquis names each of the eight vertices once.
    size_t nNames = 0;
    for (size_t at = page.find("<text class=\"v\""); at != std::string::npos;
         at = page.find("<text class=\"v\"", at + 1))
        ++nNames;
    EXPECT_EQ(nNames, 8u);
    for (int v = 1; v <= 8; ++v)
        EXPECT_NE(page.find(">V" + std::to_string(v) + "</text>"), std::string::npos) << v;
    EXPECT_NE(page.find("Per\xC3\xADmetro geod\xC3\xA9sico: 1583.755 m"), std::string::npos);
    size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++nFiles;
    EXPECT_EQ(nFiles, 7u); // obra.dat, parcela.dat, .csv, .html and the runner's three
}

// A delimited file's cuadro, its grid named by --tipo and --mc, is the station file's.
TEST_F(CliTest, CuadroOfADelimitedFileIsTheStationFiles)
{
    Save(m_dir / "parcela.dat", Load(kFixtures + "/parcela-tme.dat"));
    Save(m_dir / "parcela.csv", ParcelCsv(nullptr));
    const Outcome station = Run({"cuadro", "parcela.dat"});
    const Outcome delimited = Run({"cuadro", "parcela.csv", "--tipo", "tme", "--mc", "102 30"});
    EXPECT_EQ(delimited.status, 0) << delimited.err;
    EXPECT_EQ(delimited.out, station.out);
    EXPECT_EQ(delimited.err, "");
    const Outcome untyped = Run({"cuadro", "parcela.csv"});
    EXPECT_EQ(untyped.status, 2);
    EXPECT_EQ(untyped.err.substr(0, untyped.err.find('\n')),
              "Una ENTRADA .csv o .txt de cuadro lleva --tipo utm, tme o geo.");
}

// The parcel with heights: its text and its CSV gain DISTANCIA TERRENO and the ground perímetro,
// and are otherwise the station file's; a vertex without a height leaves them out and says so.
TEST_F(CliTest, CuadroWithHeightsGainsGroundDistances)
{
    Save(m_dir / "parcela.dat", Load(kFixtures + "/parcela-tme.dat"));
    Save(m_dir / "alturas.csv", ParcelCsv([](const std::string&) { return "2240"; }));
    Save(m_dir / "hueco.csv",
         ParcelCsv([](const std::string& name) { return name == "V5" ? "" : "2240"; }));
    const Outcome station = Run({"cuadro", "parcela.dat"});
    std::string line;
    const Outcome text = Run({"cuadro", "alturas.csv", "--tipo", "tme", "--mc", "102 30"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    std::istringstream lines(text.out);
    std::vector<std::string> rows;
    std::string plain;
    while (std::getline(lines, line))
    {
        rows.push_back(line);
        // The line as without heights: the fifth cell of a row out, the ground perímetro out.
        if (line.rfind("Per\xC3\xADmetro en el terreno: ", 0) == 0)
            continue;
        size_t fourth = 0;
        for (int tab = 0; tab < 4 && fourth != std::string::npos; ++tab)
            fourth = line.find('\t', fourth + (tab > 0 ? 1 : 0));
        plain += fourth == std::string::npos
                     ? line
                     : line.substr(0, fourth) + line.substr(line.find('\t', fourth + 1));
        plain += '\n';
    }
    EXPECT_EQ(plain, station.out);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], "EST\tPV\tRUMBO\tDISTANCIA\tDISTANCIA TERRENO\tV\tY\tX");
    EXPECT_EQ(rows[3], "V3\tV4\tS 58\xC2\xB0"
                       "34'06.12\" W\t465.148\t465.310\tV4\t2427972.442\t519735.546");
    EXPECT_EQ(rows[10], "Per\xC3\xADmetro: 1583.763 m");
    EXPECT_EQ(rows[11], "Per\xC3\xADmetro en el terreno: 1584.313 m");

    ASSERT_EQ(
        Run({"cuadro", "alturas.csv", "alturas-cuadro.csv", "--tipo", "tme", "--mc", "102 30"})
            .status,
        0);
    const std::string table = Load(m_dir / "alturas-cuadro.csv");
    EXPECT_EQ(table.rfind("\xEF\xBB\xBF"
                          "EST,PV,RUMBO,DISTANCIA,DISTANCIA TERRENO,V,Y,X\r\n",
                          0),
              0u);
    EXPECT_NE(table.find("\r\nV3,V4,\"S 58\xC2\xB0"
                         "34'06.12\"\" W\",465.148,465.310,V4,2427972.442,519735.546\r\n"),
              std::string::npos);
    EXPECT_NE(table.find("\r\nPer\xC3\xADmetro en el terreno,1584.313 m\r\n"), std::string::npos);

    const Outcome gapped = Run({"cuadro", "hueco.csv", "--tipo", "tme", "--mc", "102 30"});
    EXPECT_EQ(gapped.status, 0);
    EXPECT_EQ(gapped.out, station.out);
    EXPECT_EQ(gapped.err, "El v\xC3\xA9rtice 5 (V5) no tiene altura; el cuadro va sin las "
                          "distancias en el terreno\n");
}

// What stops a cuadro: each message, its exit status, and an existing SALIDA left as it was.
TEST_F(CliTest, CuadroRefusals)
{
    const std::string head = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    Save(m_dir / "dos.dat", head + "2150000 486000 14 A\n2150100 486000 14 B\n");
    Save(m_dir / "repetido.dat",
         head + "2150000 486000 14 A\n2150100 486000 14 B\n2150100 486000 14 C\n"
                "2150100 486100 14 D\n");
    Save(m_dir / "zonas.dat",
         head + "2150000 486000 14 A\n2150100 486000 14 B\n2150100 486100 13 C\n");
    Save(m_dir / "salida.html", "anterior\n");
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string message; // the first line of standard error
    };
    const Case cases[] = {
        {{"cuadro", "dos.dat", "salida.html"},
         1,
         "El cuadro de construcci\xC3\xB3n necesita al menos tres v\xC3\xA9rtices; hay 2"},
        {{"cuadro", "repetido.dat", "salida.html"},
         1,
         "El v\xC3\xA9rtice 3 (C) repite las coordenadas del v\xC3\xA9rtice anterior"},
        {{"cuadro", "zonas.dat", "salida.html"},
         1,
         "Los v\xC3\xA9rtices est\xC3\xA1n en varias zonas UTM (14 y 13); convi\xC3\xA9rtalos "
         "primero a una sola zona"},
        {{"cuadro", "falta.dat", "salida.html"}, 1, "Error al abrir el archivo de entrada"},
        {{"cuadro", "dos.dat", "salida.dat"},
         2,
         "La SALIDA de cuadro debe terminar en .csv o .html."},
        {{"cuadro", "dos.dat", "--tipo", "lambert"}, 2, "--tipo debe ser utm, tme o geo."},
        {{"cuadro", "dos.dat", "--factores"},
         2,
         "cuadro solo lleva ENTRADA, SALIDA, --tipo, --zona y --mc."},
        {{"cuadro"}, 2, "cuadro espera ENTRADA y quiz\xC3\xA1 SALIDA."},
        {{"utm-geo", "dos.dat", "x.dat", "--tipo", "utm"}, 2, "--tipo solo vale con cuadro."},
    };
    for (const Case& c : cases)
    {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')).substr(0, c.message.size()), c.message)
            << o.err;
        EXPECT_EQ(o.out, "");
    }
    EXPECT_EQ(Load(m_dir / "salida.html"), "anterior\n");
    // An invalid record is no vertex, and the command says how many it left out.
    Save(m_dir / "malo.dat", head + "2150000 486000 14 A\n2150100 486000 14 B\nxx 14 M\n"
                                    "2150100 486100 14 C\n");
    const Outcome o = Run({"cuadro", "malo.dat"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "1 registro no v\xC3\xA1lido no es v\xC3\xA9rtice del cuadro\n");
    EXPECT_NE(o.out.find("Superficie: 5000.000 m\xC2\xB2 (0-50-00.000 ha)"), std::string::npos);
}

TEST_F(CliTest, FileErrorsSayWhichFileAndWhy)
{
    Save(m_dir / "salida.dat", "anterior\n");
    Save(m_dir / ".stdin", "");
    fs::create_directory(m_dir / "carpeta");
    fs::create_directory(m_dir / "cerrada");
    Save(m_dir / "cerrada" / "salida.dat", "anterior\n");
    Save(m_dir / "ilegible.dat", Load(kFixtures + "/obra.dat"));
    fs::permissions(m_dir / "cerrada", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(m_dir / "ilegible.dat", fs::perms::none);
    // Permissions do not bind every user (root), nor exist on Windows: those rows are skipped
    // there.
#ifdef _WIN32
    const bool bPermissionsBind = false;
#else
    const bool bPermissionsBind = ::access((m_dir / "ilegible.dat").c_str(), R_OK) != 0;
#endif
    const std::string longName(300, 'n');
    const std::string input = "Error al abrir el archivo de entrada ...\n";
    const std::string output = "Error al abrir el archivo de salida ...\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
        bool bNeedsPermissions = false;
        // Windows names a name too long for it in its own way (a missing file, under Wine).
        bool bPosixOnly = false;
    };
    std::vector<Case> cases = {
        {{"5", "falta.dat", "salida.dat"}, input + "El archivo \"falta.dat\" no existe.\n"},
        {{"5", "obra.dat/x.dat", "salida.dat"},
         input + "El archivo \"obra.dat/x.dat\" no existe.\n"},
        {{"5", "carpeta", "salida.dat"}, input + "\"carpeta\" es una carpeta, no un archivo.\n"},
        {{"5", "ilegible.dat", "salida.dat"},
         input + "No se tiene permiso para leer \"ilegible.dat\".\n",
         true},
        {{"5", longName, "salida.dat"},
         input + "No se pudo abrir \"" + longName + "\" (el nombre es demasiado largo).\n",
         false,
         true},
        {{"5", "obra.dat", "no-hay/salida.dat"},
         output + "La carpeta de \"no-hay/salida.dat\" no existe.\n"},
        {{"5", "obra.dat", "carpeta"}, output + "\"carpeta\" es una carpeta, no un archivo.\n"},
        {{"5", "obra.dat", "carpeta/"}, output + "\"carpeta/\" es una carpeta, no un archivo.\n"},
        {{"5", "obra.dat", "cerrada/salida.dat"},
         output + "No se tiene permiso para escribir \"cerrada/salida.dat\".\n",
         true},
        {{"5", "obra.dat", "./obra.dat"},
         output + "\"./obra.dat\" es el mismo archivo de entrada.\n"},
        {{"5", "obra.dat", "-"}, output + "\"-\" es el mismo archivo de entrada.\n"},
    };
    // A device would swallow the data or make it up; a socket is no file either.
    for (const std::string device : {"/dev/zero", "zocalo", "/dev/null", "/dev/full"})
    {
        const bool bInput = device == "/dev/zero" || device == "zocalo";
        cases.push_back(
            {{"5", bInput ? device : "obra.dat", bInput ? "salida.dat" : device},
             (bInput ? input : output) + "\"" + device + "\" es un dispositivo, no un archivo.\n",
             false,
             true});
    }
#ifndef _WIN32
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (m_dir / "zocalo").string();
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
#endif
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        if ((c.bNeedsPermissions && !bPermissionsBind) || (c.bPosixOnly && kOnWindows))
            continue;
        // Standard output redirected into the input is the input file under another name.
        const CCliOutcome o =
            c.args[2] == "-" ? RunCli(m_dir, c.args, {".stdin"}, {"obra.dat", O_WRONLY})
                             : RunCli(m_dir, c.args, {".stdin"}, {".stdout", O_WRONLY | O_CREAT});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(FromDisk(o.err), U(c.message));
    }
    EXPECT_EQ(Load(m_dir / "salida.dat"), "anterior\n");
    EXPECT_EQ(Load(m_dir / "cerrada" / "salida.dat"), "anterior\n");
    EXPECT_EQ(Load(m_dir / "obra.dat"), Load(kFixtures + "/obra.dat"));
#ifndef _WIN32
    ::close(nSocket);
#endif
    fs::permissions(m_dir / "cerrada", fs::perms::owner_all);
    fs::permissions(m_dir / "ilegible.dat", fs::perms::owner_all);
    if (!bPermissionsBind)
        GTEST_SKIP() << "the other rows ran; the permission rows need a user that permissions bind";
}

// Windows keeps some names for its devices whatever their case, extension, or dots and blanks
// at the end, also as the last part of a path: there they are refused, as input or output,
// before anything is opened (the input "aux" would hang, waiting for a device). Names that only
// look like them, and every name elsewhere, are ordinary files.
TEST_F(CliTest, NamesWindowsKeepsForDevices)
{
    fs::create_directory(m_dir / "sub");
    const char* const reserved[] = {
        "aux",
        "AUX.dat",
        "Aux.",
        "aux ..",
        "aux .dat",
        "con",
        "CON.txt",
        "nul.dat",
        "Nul.tar.gz",
        "prn",
        "PRN.dat",
        "com1",
        "COM9.txt",
        "com1.",
        "lpt1",
        "LPT9.dat",
        "COM\xC2\xB9.dat", // COM¹: the superscript digits name ports too
        "sub/aux.dat",
        kOnWindows ? "sub\\Con.dat" : "sub/Con.dat"};
    const char* const ordinary[] = {"auxiliar.dat", "con2.dat", "COM0",  "LPT10",
                                    "comx.dat",     "nulo.dat", "aux_1", "sub/prnt.dat"};
    const std::string why = U(" es un nombre que Windows reserva para un dispositivo.\n");
    for (const char* name : reserved)
    {
        SCOPED_TRACE(name);
        const Outcome o = Run({"5", "obra.dat", name});
        if (kOnWindows)
        {
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.err, U("Error al abrir el archivo de salida ...\n\"") + name + "\"" + why);
        }
        else
        {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_TRUE(fs::exists(m_dir / name));
        }
    }
    for (const char* name : ordinary)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run({"5", "obra.dat", name}).status, 0);
        EXPECT_TRUE(fs::exists(m_dir / name));
    }
    if (!kOnWindows)
        return;
    for (const char* name : {"aux", "COM1", "nul.dat", "sub\\lpt3"})
    {
        SCOPED_TRACE(name);
        const Outcome o = Run({"5", name, "salida.dat"});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, U("Error al abrir el archivo de entrada ...\n\"") + name + "\"" + why);
    }
    // Nothing was made for the refused names: no output, no temporary file.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".stdin", ".stdout", "COM0", "LPT10", "aux_1",
                                               "auxiliar.dat", "comx.dat", "con2.dat", "errores",
                                               "nulo.dat", "obra.dat", "sub"}));
}

TEST_F(CliTest, PointWritesTheThreeLogLinesInUtf8)
{
    Outcome o = Run({"geo-utm", "--punto", "19 25 30.5", "99 7 45.25", "--estacion",
                     "Pe\xC3\xB1\x61"}); // "Peña" in UTF-8, as a shell passes it
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    // UTF-8 like the messages: these lines are for a person, not a data file.
    EXPECT_EQ(o.out, "Conversi\xC3\xB3n de Coordenadas Geod\xC3\xA9sicas a UTM\n"
                     "       Norte \t      Este                Zona\n"
                     "2147874.307\t486432.821\t14\tPe\xC3\xB1\x61\n");

    o = Run({"--estacion", "", "6", "--punto", "2147874.307", "486432.821", "14", "102 30"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "Conversi\xC3\xB3n de Coordenadas UTM a TME\n"
                     "       Norte \t      Este                    MC\n"
                     "2152196.255\t854163.624\t102 30\t\n");
}

// The factors of the point's grid follow its three lines: the output grid, or the input grid of
// a conversion into geodetic coordinates. The figures are GeographicLib's TransverseMercatorProj
// on GRS80 (-e 6378137 1/298.257222101) and R = sqrt(rho nu) worked by hand.
TEST_F(CliTest, PointFactorsFollowThePointsLines)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string factors;
    };
    const Case cases[] = {
        {{"geo-utm", "--punto", "19 25 30.5", "99 7 45.25", "--factores", "--altura", "2240"},
         "Factor de escala: 0.99960228\nConvergencia: -0 2 34.731\n"
         "Factor de elevaci\xC3\xB3n: 0.99964800\nFactor combinado: 0.99925042\n"},
        // From TME on 99 0 into geodetic: the input grid, k0 1.
        {{"tme-geo", "--punto", "2148733.801", "486427.392", "99 0", "--factores"},
         "Factor de escala: 1.00000228\nConvergencia: -0 2 34.731\n"},
        // The same point on TME 102 30, 3 degrees east of it.
        {{"--factores", "utm-tme", "--punto", "2147874.307", "486432.821", "14", "102 30"},
         "Factor de escala: 1.00155016\nConvergencia: 1 7 19.935\n"},
    };
    for (const Case& c : cases)
    {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 0) << o.err;
        std::vector<std::string> plain;
        for (const std::string& arg : c.args)
            if (arg != "--factores")
                plain.push_back(arg);
        if (plain.size() > 2 && plain[plain.size() - 2] == "--altura")
            plain.resize(plain.size() - 2);
        // The point's own lines stay as they are without the factors.
        EXPECT_EQ(o.out, Run(plain).out + c.factors) << ::testing::PrintToString(c.args);
    }
}

TEST_F(CliTest, PointValuesFollowTheFieldsTheKindShows)
{
    const std::string geoTme = "2148733.801\t486427.392\t99 0\t\n";
    const std::string tmeGeo = " 19  25 30.50002\t 99  7 45.25001\t\n";
    struct Case
    {
        std::vector<std::string> values;
        const char* kind;
        std::string valuesLine;
    };
    const Case cases[] = {
        {{"19 25 30.5", "99 7 45.25", "99 0"}, "geo-tme", geoTme},
        {{"19 25 30.5", "99 7 45.25", "", "99 0"}, "geo-tme", geoTme}, // the dialog's four fields
        {{"2148733.801", "486427.392", "99 0"}, "tme-geo", tmeGeo},
        {{"2148733.801", "486427.392", "99 0", ""}, "tme-geo", tmeGeo},
        {{"19 25 30.5", "99 7 45.25", "", ""}, "geo-utm", "2147874.307\t486432.821\t14\t\n"},
        // The same point as people type it: symbols in UTF-8 with the prime and double prime,
        // hemisphere letters, a signed longitude; a meridian on a whole degree.
        {{"19\xC2\xB0"
          "25\xE2\x80\xB2"
          "30.5\xE2\x80\xB3N",
          "99 7 45.25 O"},
         "geo-utm",
         "2147874.307\t486432.821\t14\t\n"},
        {{"19 25 30.5", "-99 7 45.25"}, "geo-utm", "2147874.307\t486432.821\t14\t\n"},
        {{"19.425139", "-99.129236"}, "geo-utm", "2147874.319\t486432.833\t14\t\n"},
        {{"19 25 30.5", "99 7 45.25", "99"}, "geo-tme", "2148733.801\t486427.392\t99 0\t\n"},
        // A chosen zone is geo-utm's third value (the exact projection gives 2158410.661571
        // 1117157.983501); typed with blanks around it, it is still written as "13".
        {{"19 25 30.5", "99 7 45.25", " 13 "}, "geo-utm", "2158410.662\t1117157.984\t13\t\n"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args{c.kind, "--punto"};
        args.insert(args.end(), c.values.begin(), c.values.end());
        Outcome o = Run(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        ASSERT_GT(o.out.size(), c.valuesLine.size());
        EXPECT_EQ(o.out.substr(o.out.size() - c.valuesLine.size()), c.valuesLine);
    }

    // A value where the kind shows no field is refused, not dropped.
    struct Refused
    {
        std::vector<std::string> args;
        const char* message;
    };
    const Refused refused[] = {
        {{"geo-tme", "--punto", "19 25 30.5", "99 7 45.25", "99 0", "99 0"},
         "Los valores de --punto para geo-tme son LATITUD LONGITUD MC_FINAL.\n"},
        {{"geo-utm", "--punto", "19 25 30.5", "99 7 45.25", "99 0", "13"},
         "Los valores de --punto para geo-utm son LATITUD LONGITUD [ZONA_FINAL].\n"},
        {{"2", "--punto", "2148733.801", "486427.392", "99 0", "102 30"},
         "Los valores de --punto para tme-geo son NORTE ESTE MC.\n"},
    };
    for (const Refused& r : refused)
    {
        Outcome o = Run(r.args);
        EXPECT_EQ(o.status, 2) << r.message;
        EXPECT_EQ(o.err.rfind(r.message, 0), 0u) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(CliTest, VersionIsTheProjects)
{
    for (const char* option : {"--version", "-V"})
    {
        Outcome o = Run({option});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, "rumbex-cli 1.0\n");
        EXPECT_EQ(o.err, "");
    }
}

TEST_F(CliTest, PointValuesThatLookLikeOptionsGoToTheirValidators)
{
    const std::vector<std::pair<int, std::vector<const char*>>> cases = {
        {UtmToGeo, {"2147874.307", "486432.821", "-13"}},
        {GeoToUtm, {"-5", "99 7 45.25"}},
        {GeoToUtm, {"19 25 30.5"}},
        {TmeToTme, {"2148733.801", "486427.392", "99 0", "130 0"}},
    };
    for (const auto& [kind, fields] : cases)
    {
        std::vector<std::string> args{std::to_string(kind), "--punto"};
        args.insert(args.end(), fields.begin(), fields.end());
        std::string expected = PointMessage(kind, fields);
        ASSERT_GT(expected.size(), 1u);
        Outcome o = Run(args);
        EXPECT_EQ(o.status, 1) << expected;
        EXPECT_EQ(o.err, expected);
        EXPECT_EQ(o.out, "") << expected;
    }
}

TEST_F(CliTest, BadCommandLinesGiveUsageAndCreateNothing)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"8", "obra.dat", "x.dat"},
        {"geo", "obra.dat", "x.dat"},
        {"5", "obra.dat"},
        {"5", "obra.dat", "x.dat", "14", "extra"},
        // FINAL for a kind that takes none
        {"utm-geo", "obra.dat", "x.dat", "13"},
        {"2", "obra.dat", "x.dat", "99 0"},
        {"5", "obra.dat", "x.dat", "--estacion", "Sur"},
        {"0", "--punto"},
        {"0", "--punto", "1", "2", "3", "4", "5"},
        {"0", "--punto", "1", "--estacion"},
        {"0", "--punto", "1", "--punto", "x.dat"},
        // no kind: what stands first after --punto is a value
        {"--punto", "1", "2"},
        {"--estacion", "Sur", "--punto", "5", "1", "2"},
        {"5", "obra.dat", "--punto", "1", "2"},
        // unknown options, wherever they stand
        {"utm-geo", "obra.dat", "-o"},
        {"utm-geo", "obra.dat", "x.dat", "--zona", "14"},
        {"--salida", "x.dat", "5", "obra.dat"},
        {"5", "-", "x.dat", "--"},
        {"5", "-X", "x.dat"},
        {"0", "--punto", "-n", "2"},
        // the factors belong to a point, the height to the factors
        {"0", "obra.dat", "x.dat", "--factores"},
        {"0", "--punto", "19", "99", "--altura", "2240"},
        {"0", "--punto", "19", "99", "--factores", "--altura"},
        {"0", "--punto", "19", "99", "--factores", "--altura", "2240 m"},
        {"0", "--punto", "19", "99", "--factores", "--altura", "9100"},
        {"0", "--punto", "19", "99", "--factores", "--factores"},
    };
    for (const std::vector<std::string>& args : cases)
    {
        Outcome o = Run(args);
        EXPECT_EQ(o.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(o.err.find("Uso:\n  rumbex-cli TIPO ENTRADA SALIDA [FINAL]\n"),
                  std::string::npos);
        EXPECT_EQ(o.out, "");
        EXPECT_FALSE(fs::exists(m_dir / "x.dat"));
        EXPECT_FALSE(fs::exists(m_dir / "-o"));
    }
    EXPECT_EQ(Run({"utm-geo", "obra.dat", "-o"}).err.rfind("La opci\xC3\xB3n -o no existe.\n", 0),
              0u);
    EXPECT_EQ(Run({"--punto", "1", "2"}).err.rfind("Falta el tipo de conversi\xC3\xB3n.\n", 0), 0u);
    EXPECT_EQ(Run({"utm-geo", "obra.dat", "x.dat", "13"})
                  .err.rfind("El tipo utm-geo no lleva FINAL.\n", 0),
              0u);
    EXPECT_EQ(Run({"0", "obra.dat", "x.dat", "--factores"})
                  .err.rfind("--factores solo vale con --punto.\n", 0),
              0u);
    EXPECT_EQ(Run({"0", "--punto", "19", "99", "--altura", "1"})
                  .err.rfind("--altura solo vale con --factores.\n", 0),
              0u);
    EXPECT_EQ(
        Run({"0", "--punto", "19", "99", "--factores", "--altura", "2,5"})
            .err.rfind("La altura debe ser un n\xC3\xBAmero de metros, como 2240 o -12.5.\n", 0),
        0u);
    // An empty FINAL is none, as an empty field the kind hides is in a point.
    EXPECT_EQ(Run({"utm-geo", "obra.dat", "x.dat", ""}).status, 0);
}

// --zona and --mc name the input grid of a delimited file that has no column for it; anywhere
// else they would be dropped, so they are usage errors.
TEST_F(CliTest, InputZoneAndMeridianOnlyForDelimitedGridFiles)
{
    Save(m_dir / "p.csv", "100,2147889.395,486296.912\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"geo-utm", "p.csv", "x.dat", "--zona", "14"},
         "--zona solo vale para una ENTRADA .csv o .txt de coordenadas UTM."},
        {{"tme-geo", "p.csv", "x.dat", "--zona", "14"},
         "--zona solo vale para una ENTRADA .csv o .txt de coordenadas UTM."},
        {{"utm-geo", "obra.dat", "x.dat", "--zona", "14"},
         "--zona solo vale para una ENTRADA .csv o .txt de coordenadas UTM."},
        {{"utm-geo", "-", "x.dat", "--zona", "14"},
         "--zona solo vale para una ENTRADA .csv o .txt de coordenadas UTM."},
        {{"utm-geo", "p.csv", "x.dat", "--mc", "99 0"},
         "--mc solo vale para una ENTRADA .csv o .txt de coordenadas TME."},
        {{"utm-geo", "p.csv", "x.dat", "--zona", "14", "--mc", "99"},
         "--zona y --mc no se indican juntas."},
        {{"utm-geo", "p.csv", "x.dat", "--zona", "14", "--zona", "13"},
         "--zona se indic\xC3\xB3 dos veces."},
        {{"tme-geo", "p.csv", "x.dat", "--mc"}, "Falta el meridiano despu\xC3\xA9s de --mc."},
        {{"utm-geo", "--punto", "1", "2", "14", "--zona", "14"},
         "--zona y --mc no valen con --punto."},
    };
    for (const auto& [args, why] : cases)
    {
        const Outcome o = Run(args);
        EXPECT_EQ(o.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(o.err.rfind(why + "\nUso:\n", 0), 0u) << o.err;
        EXPECT_FALSE(fs::exists(m_dir / "x.dat"));
    }
    // A value the zone's validator refuses is the dialog's message, before anything is written.
    const Outcome o = Run({"utm-geo", "p.csv", "x.dat", "--zona", "17"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "El rango de la zona UTM inicial es de 11 a 16\n");
    EXPECT_FALSE(fs::exists(m_dir / "x.dat"));
}

// SALIDA's extension chooses the format; "-" is the station file unless --formato says
// otherwise, and a --formato that a named SALIDA's extension contradicts is refused.
TEST_F(CliTest, OutputFormatByExtensionOrFormato)
{
    const struct
    {
        std::vector<std::string> args;
        const char* start; // of the output written, to "ok.*" or to standard output
    } cases[] = {
        {{"utm-geo", "obra.dat", "ok.CSV"},
         "\xEF\xBB\xBF"
         "Estaci\xC3\xB3n,Latitud,Longitud,"},
        {{"utm-geo", "obra.dat", "ok.kml"}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {{"utm-geo", "obra.dat", "ok.geojson", "--formato", "geojson"}, "{\"type\": \"Feature"},
        {{"utm-geo", "-", "-", "--formato", "KML"}, "<?xml version="},
        {{"utm-geo", "-", "-"}, "Proyecto: Obra Norte\n"},
    };
    for (const auto& c : cases)
    {
        const Outcome o = Run(c.args, Load(kFixtures + "/obra.dat"));
        EXPECT_EQ(o.status, 0) << ::testing::PrintToString(c.args) << o.err;
        const std::string written = c.args[2] == "-" ? o.out : Load(m_dir / c.args[2]);
        EXPECT_EQ(written.rfind(c.start, 0), 0u) << ::testing::PrintToString(c.args) << written;
    }
    const Refusal refused[] = {
        {{"utm-geo", "obra.dat", "x.dat", "--formato", "xml"},
         "El formato debe ser csv, kml o geojson.\n"},
        {{"utm-geo", "obra.dat", "x.csv", "--formato", "kml"},
         "--formato no coincide con la extensi\xC3\xB3n de SALIDA.\n"},
        {{"utm-geo", "obra.dat", "x.dat", "--formato", "csv"},
         "--formato no coincide con la extensi\xC3\xB3n de SALIDA.\n"},
        {{"utm-geo", "--punto", "1", "2", "14", "--formato", "csv"},
         "--formato solo vale con un archivo.\n"},
        {{"utm-geo", "-", "-", "--formato"}, "Falta el formato despu\xC3\xA9s de --formato.\n"},
        {{"utm-geo", "-", "-", "--formato", "csv", "--formato", "csv"},
         "--formato se indic\xC3\xB3 dos veces.\n"},
    };
    ExpectRefused(refused);
}

// --hilos chooses how many threads convert a file, not what they write: every count gives the
// bytes and lines of one thread. A count that is no whole number from 1 to 256, or one given
// where no file is converted, is refused before anything is written.
TEST_F(CliTest, HilosChoosesTheThreadsNotTheBytes)
{
    std::string input = Load(kFixtures + "/obra.dat");
    for (int i = 0; i < 3000; ++i)
        input += i % 5 ? "2147874.307 486432.821 14 Cerro\n" : "# nota\n";
    Save(m_dir / "big.dat", input);
    const Outcome one = Run({"utm-geo", "big.dat", "uno.dat", "--hilos", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    for (const char* count : {"2", "8", "256"})
    {
        const Outcome o = Run({"--hilos", count, "utm-geo", "big.dat", "varios.dat"});
        EXPECT_EQ(o.status, 0) << count << o.err;
        EXPECT_EQ(o.err, one.err) << count;
        EXPECT_EQ(Load(m_dir / "varios.dat"), Load(m_dir / "uno.dat")) << count;
    }
    const Refusal refused[] = {
        {{"utm-geo", "big.dat", "x.dat", "--hilos", "0"},
         "El n\xC3\xBAmero de hilos debe ser un entero de 1 a 256.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos", "257"},
         "El n\xC3\xBAmero de hilos debe ser un entero de 1 a 256.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos", "-2"},
         "El n\xC3\xBAmero de hilos debe ser un entero de 1 a 256.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos", "4x"},
         "El n\xC3\xBAmero de hilos debe ser un entero de 1 a 256.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos", ""},
         "El n\xC3\xBAmero de hilos debe ser un entero de 1 a 256.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos"},
         "Falta el n\xC3\xBAmero de hilos despu\xC3\xA9s de --hilos.\n"},
        {{"utm-geo", "big.dat", "x.dat", "--hilos", "2", "--hilos", "2"},
         "--hilos se indic\xC3\xB3 dos veces.\n"},
        {{"utm-geo", "--punto", "1", "2", "14", "--hilos", "2"},
         "--hilos solo vale con un archivo.\n"},
        {{"cuadro", "big.dat", "x.dat", "--hilos", "2"},
         "cuadro solo lleva ENTRADA, SALIDA, --tipo, --zona y --mc.\n"},
    };
    ExpectRefused(refused);
}

TEST_F(CliTest, HelpIsSpanishOnStandardOutput)
{
    for (const char* option : {"--help", "-h"})
    {
        Outcome o = Run({"5", option});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out.rfind("Uso:\n", 0), 0u);
        EXPECT_NE(o.out.find("  7 utm-zona   cambio de Zonas UTM   NORTE ESTE ZONA ZONA_FINAL\n"),
                  std::string::npos);
        EXPECT_NE(
            o.out.find("  1 geo-tme    de Geod\xC3\xA9sicas a TME   LATITUD LONGITUD MC_FINAL\n"),
            std::string::npos);
        EXPECT_NE(o.out.find("para los tipos 0, 1, 3, 4, 6 y 7.\nEn los tipos 0 y 3 es optativo"),
                  std::string::npos);
        EXPECT_NE(o.out.find("Geod\xC3\xA9sicas"), std::string::npos); // UTF-8 for the terminal
    }
}

// A line of the manual's troff as text: without font changes, its minus signs hyphens.
std::string Plain(std::string troff)
{
    for (const char* font : {"\\fB", "\\fI", "\\fR"})
        for (size_t at; (at = troff.find(font)) != std::string::npos;)
            troff.erase(at, 3);
    for (size_t at; (at = troff.find("\\-")) != std::string::npos;)
        troff.erase(at, 1);
    return troff;
}

// The manual's synopsis and options say what --help says: its usage lines, and each option with
// its description, as a sentence.
TEST_F(CliTest, ManualSynopsisAndOptionsAreTheHelps)
{
    SKIP_ON_WINDOWS("the manual pages belong to the Linux install");
    std::istringstream manual(Load(RUMBEX_MAN_CLI));
    const std::string help = Run({"--help"}).out;
    std::string section, line, usage = "Uso:\n";
    int nOptions = 0;
    while (std::getline(manual, line))
    {
        if (line.rfind(".SH ", 0) == 0)
            section = line.substr(4);
        else if (section == "SINOPSIS" && line == ".B rumbex\\-cli" && std::getline(manual, line))
            usage += "  rumbex-cli " + Plain(line) + "\n";
        else if (section == "OPCIONES" && line == ".TP")
        {
            std::string option, sentence;
            ASSERT_TRUE(std::getline(manual, option) && std::getline(manual, sentence));
            ASSERT_EQ(sentence.back(), '.') << sentence;
            sentence.back() = '\n';
            sentence[0] = static_cast<char>(std::tolower(sentence[0]));
            const std::string name = "\n  " + Plain(option) + " ";
            const size_t at = help.find(name);
            ASSERT_NE(at, std::string::npos) << name;
            const size_t end = help.find('\n', at + 1) + 1;
            EXPECT_EQ(help.compare(end - sentence.size(), sentence.size(), sentence), 0)
                << help.substr(at, end - at) << " ~ " << sentence;
            ++nOptions;
        }
    }
    EXPECT_EQ(help.rfind(usage, 0), 0u) << usage;
    EXPECT_EQ(usage.find("[--estacion NOMBRE]"), usage.find("V4]]] ") + 6);
    EXPECT_EQ(nOptions, 11);
}

// The manual's kinds and their point values are --help's table of kinds: each kind's number,
// name and selector item (as a sentence), its values, and the last number.
TEST_F(CliTest, ManualKindsAndPointValuesAreTheHelps)
{
    SKIP_ON_WINDOWS("the manual pages belong to the Linux install");
    // One line a kind, "number name|selector item|values", from --help's table.
    std::string helpKinds;
    const std::regex row("  ([0-9]+) ([a-z-]+) +([^ ].*[^ ])  +([A-Z_]+( \\[?[A-Z_]+\\]?)*)");
    std::istringstream help(Run({"--help"}).out);
    std::string line, last;
    while (std::getline(help, line))
        if (std::smatch m; std::regex_match(line, m, row))
        {
            helpKinds += m.str(1) + " " + m.str(2) + "|" + m.str(3) + "|" + m.str(4) + "\n";
            last = m.str(1);
        }
    ASSERT_EQ(std::count(helpKinds.begin(), helpKinds.end(), '\n'), kKindCount) << helpKinds;

    // The same from the manual: the kinds' entries, then the point values of each name.
    std::istringstream manual(Load(RUMBEX_MAN_CLI));
    std::vector<std::string> kinds; // "number name|selector item"
    std::map<std::string, std::string> values;
    std::string section, manualText;
    while (std::getline(manual, line))
    {
        manualText += line + "\n";
        if (line.rfind(".SH ", 0) == 0)
            section = line.substr(4);
        else if (section == "TIPOS DE CONVERSI\xC3\x93N" && line.rfind(".BR ", 0) == 0)
        {
            std::string sentence;
            ASSERT_TRUE(std::getline(manual, sentence));
            ASSERT_EQ(sentence.back(), '.') << sentence;
            sentence.pop_back();
            sentence[0] = static_cast<char>(std::tolower(sentence[0]));
            std::string entry = Plain(line.substr(4));
            entry.replace(entry.find(" \", \" "), 6, " ");
            kinds.push_back(entry + "|" + Plain(sentence));
        }
        else if (section == "VALORES DE UN PUNTO" && line.rfind(".TP", 0) == 0 &&
                 std::getline(manual, line) &&
                 (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0))
        {
            // An entry of kinds: their names in bold, then their values.
            std::string names = Plain(line.substr(line.find(' ') + 1)), italic;
            ASSERT_TRUE(std::getline(manual, italic) && italic.rfind(".I ", 0) == 0) << italic;
            for (size_t at; (at = names.find(" \", \" ")) != std::string::npos;)
                names.replace(at, 6, "\n");
            std::istringstream each(names);
            for (std::string name; std::getline(each, name);)
                values[name] = italic.substr(3);
        }
    }
    std::string manualKinds;
    for (const std::string& kind : kinds)
    {
        const std::string name =
            kind.substr(kind.find(' ') + 1, kind.find('|') - kind.find(' ') - 1);
        EXPECT_EQ(values.count(name), 1u) << name;
        manualKinds += kind + "|" + values[name] + "\n";
    }
    EXPECT_EQ(manualKinds, helpKinds);
    EXPECT_EQ(values.size(), kinds.size());
    EXPECT_NE(manualText.find("como n\xC3\xBAmero de 0 a " + last + " "), std::string::npos);
}
} // namespace
