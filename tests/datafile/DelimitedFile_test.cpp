// The reader of delimited text: dialects of CSV as instruments, spreadsheets and GIS write them,
// read into source lines and the converter's inputs.

#include "rumbex/core/DelimitedFile.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/Validators.h"

#include "tests/support/Scratch.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A line the reader should give: a comment (bComment), or a record valid or refused for reason.
struct CExpectedLine
{
    // A comment is expected with bValid false and no reason, which is how it differs from a
    // refused record.
    bool bComment;
    std::string station;
    std::string reason; // empty: valid
    // The values beyond point, coordinates and zone, in the order of the header's extra columns.
    // There may be fewer than columns when a record ends early.
    std::vector<std::string> extras;
    double first = 0.0;           // northing, or latitude in degrees
    double second = 0.0;          // easting, or longitude in degrees, west positive
    // For a UTM zone this is 183 - 6 * zone: 99 for zone 14 and 105 for zone 13.
    double meridianDegrees = 0.0; // the input grid's meridian, west
};

// One file with what the reader should report for it. When fault is set the test ends at the
// header, so extraColumns and lines stay empty.
struct CDialect
{
    const char* name;
    std::string bytes;
    ConversionKind kind;
    const char* initial; // the input grid's zone or meridian as given, "" for none
    std::string fault;   // ReadHeader's message, empty for none
    std::vector<std::string> extraColumns;
    std::vector<CExpectedLine> lines;
};

// Column names are expected byte for byte as the file has them, so this one stays in UTF-8 in the
// results.
const std::string kUtf8Description = "Descripci\xC3\xB3n";

// The reader's dialects: delimiters, encodings, header or not, quoting, decimal commas, and the
// headers and records it refuses. Values in metres and degrees as the files write them.
std::vector<CDialect> Dialects()
{
    // Decimal commas are read where the comma is not the delimiter, or inside quotes where it is.
    // Without a header the columns go by position: point, northing, easting, height, description,
    // then "Columna 6" by its number. Empty lines and lines of only spaces and delimiters, like "
    // , ,", yield no line at all. The byte order mark before "Estaci" is a literal of its own,
    // because the E would otherwise be read as one more hex digit of \xBF.
    return {
        {"comma, UTF-8, header with a longer height name",
         "Nombre,Latitud,Longitud,Altura elipsoidal\r\n"
         "AGS-01,21.840833318,-101.994248327,1865.746\r\n",
         GeoToUtm,
         "",
         "",
         {"Altura elipsoidal"},
         {{false, "AGS-01", "", {"1865.746"}, 21.840833318, 101.994248327}}},
        {"semicolon, UTF-8 with BOM and accented names, decimal commas",
         "\xEF\xBB\xBF"
         "Estaci\xC3\xB3n;Norte;Este;Zona;" +
             kUtf8Description +
             "\n"
             "100;2147889,395;486296,912;14;ESQ BARDA\n"
             "101;2147805,786;486186.627;14;ARBOL\n",
         UtmToGeo,
         "",
         "",
         {kUtf8Description},
         {{false, "100", "", {"ESQ BARDA"}, 2147889.395, 486296.912, 99},
          {false, "101", "", {"ARBOL"}, 2147805.786, 486186.627, 99}}},
        {"tab, Windows-1252 accented header and name, zone given",
         "Estación\tN\tE\tCota\n"
         "Peñón\t2147617.677\t486614.621\t2240,673\n",
         UtmToTme,
         "14",
         "",
         {"Cota"},
         {{false, "Peñón", "", {"2240,673"}, 2147617.677, 486614.621, 99}}},
        {"PNEZD without header: comments, blank lines, quoted commas and quotes",
         "# levantamiento 12/03\r\n"
         "100,2147889.395,486296.912,2242.985,\"BARDA, \"\"NORTE\"\"\"\r\n"
         "\r\n"
         " , ,\r\n"
         "101,2147805.786,486186.627\r\n",
         UtmToGeo,
         "14",
         "",
         {"Altura", "Descripción"},
         {{true, "", "", {}},
          {false, "100", "", {"2242.985", "BARDA, \"NORTE\""}, 2147889.395, 486296.912, 99},
          {false, "101", "", {}, 2147805.786, 486186.627, 99}}},
        {"comma-delimited with quoted decimal commas, and a sixth column",
         "\"P 1\",\"2147889,395\",\"486296,912\",,,x\n",
         UtmToGeo,
         "13",
         "",
         {"Altura", "Descripción", "Columna 6"},
         {{false, "P 1", "", {"", "", "x"}, 2147889.395, 486296.912, 105}}},
        {"TME with its meridian column",
         "P,N,E,MC\n"
         "V1,2418243.507,310705.024,102 30\n",
         TmeToGeo,
         "",
         "",
         {},
         {{false, "V1", "", {}, 2418243.507, 310705.024, 102.5}}},
        {"records refused, each with its reason",
         "P,N,E,Zona\n"
         "1,2147805.786\n"
         "2,\"2147805.786,486186.627,14\n"
         "3,21478x5.786,486186.627,14\n"
         "4,2147805.786,486186.627,0\n"
         "5,2147805.786,486186.627,14,extra\n"
         "6,,486186.627,14\n",
         UtmToGeo,
         "",
         "",
         {},
         {{false, "1", "El registro tiene 2 campos y se esperaban al menos 4", {}},
          {false, "2", "Las comillas de un campo no se cierran antes del fin de la línea", {}},
          {false, "3", "El Norte no debe incluir letras, solo números", {}},
          {false, "4", "Falta indicar la zona UTM inicial", {}},
          {false, "5", "El registro tiene 5 campos y el archivo tiene 4 columnas", {}},
          {false, "6", "Falta indicar el Norte", {}}}},
        {"geodetic kind, grid header",
         "Punto,Norte,Este\n1,2,3\n",
         GeoToUtm,
         "",
         "Se eligió la opción de convertir coordenadas geodésicas, pero el encabezado del "
         "archivo de entrada no tiene las columnas Latitud y Longitud",
         {},
         {}},
        {"grid kind, one coordinate missing",
         "Punto;Norte;Zona\n1;2;14\n",
         UtmToGeo,
         "",
         "Se eligió la opción de convertir coordenadas UTM, pero el encabezado del archivo de "
         "entrada no tiene la columna Este",
         {},
         {}},
        {"UTM without zone column or zone",
         "100,2147889.395,486296.912\n",
         UtmToGeo,
         "",
         "El archivo de entrada no tiene columna Zona: falta indicar la zona UTM inicial",
         {},
         {}},
        {"TME without meridian column or meridian",
         "Punto,Y,X\n1,2,3\n",
         TmeToUtm,
         "",
         "El archivo de entrada no tiene columna MC: falta indicar el Meridiano Central inicial",
         {},
         {}},
    };
}

class DelimitedFileTest : public ScratchTest
{
};

TEST_F(DelimitedFileTest, DialectsReadIntoSourceLinesAndValues)
{
    // The reader and the checks below share this one factor, so the round trip through radians
    // uses the same number both ways.
    const double dpr = CCoordConverter().m_dDegreesPerRadian;
    for (const CDialect& dialect : Dialects())
    {
        SCOPED_TRACE(dialect.name);
        Save("in.csv", dialect.bytes);
        CTextFile input;
        ASSERT_TRUE(input.Open("in.csv", CTextFile::modeRead));
        CDelimitedSource source{"in", "03/01/2027", dialect.initial, 0.0};
        // The caller has to supply the zone or meridian both as text and as a validated meridian.
        // When the text is empty the meridian stays 0.0, and a grid file must bring its own column
        // or its header is refused.
        if (*dialect.initial != '\0')
        {
            const bool bZone = g_kinds[dialect.kind].inputProjection == FileProjection::Utm;
            ASSERT_EQ(bZone ? ValidateZone(dialect.initial, source.dInitialMeridian,
                                           GridEnd::Initial, dpr)
                            : ValidateTypedCentralMeridian(dialect.initial, source.dInitialMeridian,
                                                           GridEnd::Initial, dpr),
                      "");
        }
        // Made only now, because the source must already hold its validated meridian.
        auto reader = MakeDelimitedReader(source, dpr);
        CRunHeader header;
        const Fault fault = reader->ReadHeader(input, g_kinds[dialect.kind], header);
        EXPECT_EQ(MessageOf(fault).str(), dialect.fault);
        // A refused header leaves no columns or lines to compare.
        if (fault)
            continue;
        // Project and date come from the source and not from the file, since delimited text has no
        // labelled lines to hold them.
        EXPECT_EQ(header.strProject, "in");
        EXPECT_EQ(header.strDate, "03/01/2027");
        EXPECT_EQ(header.projection, g_kinds[dialect.kind].inputProjection);
        std::vector<std::string> columns;
        for (const CString& column : header.extraColumns)
            columns.push_back(column.str());
        EXPECT_EQ(columns, dialect.extraColumns);

        // One line and one set of inputs serve the whole file, so remains of an earlier record
        // would show: in the PNEZD rows, 101 must come back without the two extras of 100.
        CSourceLine line;
        CConverterInputs in;
        for (const CExpectedLine& expected : dialect.lines)
        {
            // ASSERT, because after a missing line the remaining expectations would be compared
            // with stale content.
            ASSERT_TRUE(reader->ReadLine(input, line, in));
            SCOPED_TRACE(line.strLine.str());
            EXPECT_EQ(line.kind, expected.bComment ? BodyLine::Comment : BodyLine::Record);
            EXPECT_EQ(line.bValid, !expected.bComment && expected.reason.empty());
            EXPECT_EQ(line.strReason.str(), expected.reason);
            EXPECT_EQ(line.strStation.str(), expected.station);
            std::vector<std::string> extras;
            for (const CString& extra : line.extras)
                extras.push_back(extra.str());
            EXPECT_EQ(extras, expected.extras);
            // The inputs of a refused record may be filled only in part, so they are not compared.
            if (!line.bValid)
                continue;
            const bool bGeo = g_kinds[dialect.kind].inputProjection == FileProjection::Geo;
            if (bGeo)
            {
                // Degrees pass through radians and back, which is not exact, so a small tolerance
                // is allowed. Longitude changes sign on the way: -101.994248327 in the file is
                // 101.994248327 here.
                EXPECT_NEAR(in.dLatitude * dpr, expected.first, 1e-12);
                EXPECT_NEAR(in.dLongitude * dpr, expected.second, 1e-12);
            }
            else
            {
                // Metres are read without any conversion, so they must match to the last bit.
                EXPECT_EQ(in.dNorthing, expected.first);
                EXPECT_EQ(in.dEasting, expected.second);
                EXPECT_NEAR(in.dInitialMeridian * dpr, expected.meridianDegrees, 1e-12);
            }
        }
        // No line may follow the expected ones. As ReadLine also returns false on a read error,
        // the next check makes sure that this was the end of the file.
        EXPECT_FALSE(reader->ReadLine(input, line, in));
        EXPECT_FALSE(input.HasReadFailed());
    }
}

// A refused record and a comment go on as the line was read, BOM aside.
TEST_F(DelimitedFileTest, LinesAreKeptAsRead)
{
    Save("in.csv", "\xEF\xBB\xBF# Obra\r\nP,Lat,Lon\r\nA,\"19,5\",x\r\n");
    CTextFile input;
    ASSERT_TRUE(input.Open("in.csv", CTextFile::modeRead));
    const double dpr = CCoordConverter().m_dDegreesPerRadian;
    auto reader = MakeDelimitedReader({"in", "", "", 0.0}, dpr);
    CRunHeader header;
    // The header is the second line here: ReadHeader passes over the comment before it, and
    // ReadLine must still deliver that comment first.
    ASSERT_FALSE(reader->ReadHeader(input, g_kinds[GeoToTme], header));
    CSourceLine line;
    CConverterInputs in;
    ASSERT_TRUE(reader->ReadLine(input, line, in));
    EXPECT_EQ(line.strLine, "# Obra");
    ASSERT_TRUE(reader->ReadLine(input, line, in));
    // The quotes are kept and only the line ending is gone, so a refused record can be written out
    // just as it came.
    EXPECT_EQ(line.strLine, "A,\"19,5\",x");
    // "x" is no longitude, but the latitude before it is already in the inputs. Callers must
    // therefore look at bValid before using them.
    EXPECT_FALSE(line.bValid);
    EXPECT_NEAR(in.dLatitude * dpr, 19.5, 1e-12); // the quoted decimal comma was read
}

TEST(DelimitedNames, ByExtensionInAnyCase)
{
    // The extension is taken from the last part of the path, so "dir.dat/p.Txt" counts by its
    // "Txt", and a name that is nothing but ".csv" is accepted.
    for (const char* name : {"a.csv", "A.CSV", "dir.dat/p.Txt", ".csv"})
        EXPECT_TRUE(IsDelimitedName(name)) << name;
    // The dot is required and the extension must match in full, which rules out "csv", "a_csv" and
    // "a.csvx".
    for (const char* name : {"a.dat", "a.csvx", "csv", "a.tsv", "-", "a_csv"})
        EXPECT_FALSE(IsDelimitedName(name)) << name;
    // Both kinds of slash end the directory part, and only the last extension is removed, so the
    // year stays in "Peñón.2027".
    EXPECT_EQ(ProjectOfFile("C:\\obras\\Peñón.2027.csv"), "Peñón.2027");
    EXPECT_EQ(ProjectOfFile("../obras/puntos.csv"), "puntos");
    // The date changes from day to day, so only its length is checked: ten characters, as in
    // "03/01/2027".
    EXPECT_EQ(std::string(RunDate()).size(), 10u);
}
} // namespace
