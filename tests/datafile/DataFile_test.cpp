/*
 * Checks the parts a data file is read and written with: telling body lines apart, reading and
 * refusing headers, writing headers and composing record lines. ReadHeader and WriteHeader both
 * take an entry of g_kinds, which decides the projection a file must hold and the one written, and
 * both return a message that is empty on success. Reading starts at the top of an open CTextFile
 * and leaves it at the fourth line, where the body begins. The tests work on real bytes in a
 * scratch directory, because line endings, encodings and failed writes are part of what is
 * checked. Record lines are checked against printf.
 */
#include "rumbex/core/DataFile.h"

#include "engine/CoordConverter.h"
#include "platform/text/Cp1252Case.h"
#include "rumbex/core/ConversionKind.h"

#include "tests/support/Scratch.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PrintfSamples.h"

#include <string>
#include <vector>

// The tables of cases name the grids as the data files do.
using enum FileProjection;

namespace
{
// The messages are compared whole. This one answers a file that ends before its third line; the
// label messages below answer a line that is there but wrong.
const char kDamaged[] =
    "El archivo de entrada está dañado o el encabezado del archivo no es válido.";
const char kLine1[] =
    "La primera línea del archivo de entrada debe tener la etiqueta \"Proyecto:\"";
const char kLine2[] =
    "La segunda línea del archivo de entrada debe tener la etiqueta \"Proyeccion:\"";
const char kLine2Value[] =
    "Error en la segunda línea, el tipo de proyección debe ser TME, UTM o GEO";
const char kLine3[] =
    "La tercera línea del archivo de entrada debe tener la etiqueta \"Fecha Proceso:\"";
// The next three are chosen by the conversion asked for, not by what the file holds: a UTM file
// given to GeoToTme yields this one.
const char kNotGeo[] = "Se eligió la opción de convertir coordenadas geodésicas, pero el archivo "
                       "de entrada tiene datos de otra proyección";
const char kNotTme[] = "Se eligió la opción de convertir coordenadas TME, pero el archivo de "
                       "entrada tiene datos de otra proyección";
const char kNotUtm[] = "Se eligió la opción de convertir coordenadas UTM, pero el archivo de "
                       "entrada tiene datos de otra proyección";

TEST(Cp1252Case, UpperCasesBySetRulesNotTheCLocale)
{
    // In Windows-1252 most accented small letters lie 0x20 above their capitals, but š œ ž lie
    // 0x10 above theirs and ÿ (0xFF) goes to 0x9F. The sign ÷ (0xF7) sits among the letters and
    // must not turn into × (0xD7). ß and µ have no capital in the set and stay.
    CString text("proyección ñandú šœžÿ ß µ ÷ 123 ABC");
    MakeUpperCp1252(text);
    EXPECT_EQ(text, "PROYECCIÓN ÑANDÚ ŠŒŽŸ ß µ ÷ 123 ABC");
}

// A body line is told by its first byte alone, after its newline is gone: only a lower-case 'h'
// heads and only a '#' in the first place comments.
TEST(BodyLine, TheFirstByteTellsHeadingCommentAndRecord)
{
    // No leading space is skipped, so " # nota" is a record, not a comment. An empty line is a
    // record too, which leaves it to the record's reading to refuse it.
    const std::pair<const char*, BodyLine> rows[] = {
        {"h columnas\n", BodyLine::Heading},
        {"h", BodyLine::Heading},
        {"# nota\n", BodyLine::Comment},
        {"#", BodyLine::Comment},
        {"H columnas", BodyLine::Record},
        {" # nota", BodyLine::Record},
        {"\n", BodyLine::Record},
        {"", BodyLine::Record},
        {"2147874.307 486432.821 14 Cerro\n", BodyLine::Record},
    };
    for (const auto& [text, expected] : rows)
    {
        CString line(text);
        // Has to come before the classification: it makes "\n" and "" the same empty text, and a
        // row without a newline must pass through unchanged.
        RemoveNewline(line);
        EXPECT_EQ(line.Find('\n'), -1) << text;
        EXPECT_EQ(ClassifyBodyLine(line), expected) << text;
    }
}

class ReadHeaderTest : public ScratchTest
{
};

// A file's bytes and what ReadHeader should make of them. Rows that expect a message stop there
// and leave the remaining members at their defaults.
struct HeaderCase
{
    const char* name;
    // Written to disk exactly as given, since several rows differ only in line endings or in the
    // encoding of one letter.
    std::string bytes;
    // Used as an index into g_kinds.
    int nKind;
    const char* message;
    const char* project = ""; // expected when message is empty
    const char* date = "";
    FileProjection projection = Tme;
};

// The message of a line over CTextFile's limit, for the line of that number.
std::string TooLong(int nLine)
{
    // The limit is written out here while the cases build their lines from
    // CTextFile::kMaxLineLength, so the two have to agree.
    return "La línea " + std::to_string(nLine) +
           " del archivo de entrada es demasiado larga: tiene más de 1048576 caracteres";
}

TEST_F(ReadHeaderTest, ChecksLabelsValuesAndTheKind)
{
    const std::string longText(600, 'x');
    // "Proyecto: " and the name fill a line to the limit; one more character is past it.
    const std::string fullName(CTextFile::kMaxLineLength - 10, 'n');
    // Named strings, because the rows keep only the pointers from c_str(); a temporary made inside
    // a row would be gone before the loop reads it.
    const std::string tooLong1 = TooLong(1), tooLong2 = TooLong(2), tooLong3 = TooLong(3);
    // Labels match in any case and with spaces around them, but not with changed spaces inside:
    // "Fecha  Proceso" fails. A value is everything after the first colon, trimmed, so "Obra:
    // Norte" keeps its colon. The projection's value must be in capitals, and "geo" is refused.
    // CR, LF and CR LF each end a line, which is why "Proyecto: a\rb" makes "b" the second line.
    // Checks go in line order, so a wrong projection is reported before a bad third line.
    const HeaderCase cases[] = {
        {"plain", "Proyecto: Obra Norte\nProyeccion: UTM\nFecha Proceso: 12/03/2002\n", UtmToGeo,
         "", "Obra Norte", "12/03/2002", Utm},
        {"CR LF and spaced labels",
         " proyecto :  Obra\r\nPROYECCION:TME \r\nFecha Proceso:\thoy\r\n", TmeToGeo, "", "Obra",
         "hoy", Tme},
        {"accented label, lower case", "Proyecto: a\nProyección: GEO\nFecha Proceso: b\n", GeoToUtm,
         "", "a", "b", Geo},
        {"accented label, upper case", "Proyecto: a\nPROYECCIÓN: GEO\nFecha Proceso: b\n", GeoToTme,
         "", "a", "b", Geo},
        // An editor that saves UTF-8 writes the accent in two bytes; the rest of the line and
        // the values are copied byte for byte, whatever their encoding.
        {"accented label in UTF-8, lower case",
         "\xEF\xBB\xBFProyecto: Ca\xC3\xB1on\nProyecci\xC3\xB3n: UTM\nFecha Proceso: b\n", UtmToGeo,
         "", "Ca\xC3\xB1on", "b", Utm},
        {"accented label in UTF-8, upper case",
         "Proyecto: a\nPROYECCI\xC3\x93N: TME\nFecha Proceso: b\n", TmeToUtm, "", "a", "b", Tme},
        {"half a UTF-8 accent is another label",
         "Proyecto: a\nProyecci\xC3n: UTM\nFecha Proceso: b\n", UtmToGeo, kLine2},
        {"value keeps further colons",
         "Proyecto: Obra: Norte\nProyeccion: UTM\nFecha Proceso: 1:2\n", UtmZoneChange, "",
         "Obra: Norte", "1:2", Utm},
        {"empty values", "Proyecto:\nProyeccion: UTM\nFecha Proceso:", UtmToTme, "", "", "", Utm},
        {"date on a last line without newline",
         "Proyecto: a\nProyeccion: UTM\nFecha Proceso: 12/03/2002", UtmToGeo, "", "a", "12/03/2002",
         Utm},
        {"values of 600 characters are read whole",
         "Proyecto: " + longText + "\nProyeccion: UTM\nFecha Proceso: " + longText + "\n", UtmToGeo,
         "", longText.c_str(), longText.c_str(), Utm},
        {"CR alone ends each line", "Proyecto: Obra\rProyeccion: GEO\rFecha Proceso: hoy\r",
         GeoToUtm, "", "Obra", "hoy", Geo},
        {"LF, CR LF and CR mixed", "Proyecto: Obra\nProyeccion: TME\r\nFecha Proceso: hoy\r",
         TmeToUtm, "", "Obra", "hoy", Tme},
        {"a lone CR in line 1 ends it", "Proyecto: a\rb\nProyeccion: UTM\nFecha Proceso: c\n",
         UtmToGeo, kLine2},
        {"a line 1 at the limit is read whole",
         "Proyecto: " + fullName + "\rProyeccion: UTM\rFecha Proceso: c", UtmToGeo, "",
         fullName.c_str(), "c", Utm},
        {"line 1 past the limit", "Proyecto: " + fullName + "n\nProyeccion: UTM\n", UtmToGeo,
         tooLong1.c_str()},
        {"line 2 past the limit, ended by CR",
         "Proyecto: a\rProyeccion: UTM" + fullName + "\rFecha Proceso: c\r", UtmToGeo,
         tooLong2.c_str()},
        {"line 3 past the limit, the file's end",
         "Proyecto: a\nProyeccion: UTM\nFecha Proceso: " + fullName, UtmToGeo, tooLong3.c_str()},
        {"a UTF-8 byte order mark before line 1",
         "\xEF\xBB\xBFProyecto: a\r\nProyeccion: UTM\r\nFecha Proceso: b\r\n", UtmToGeo, "", "a",
         "b", Utm},
        {"the mark only counts at the start of the file",
         "Proyecto: a\n\xEF\xBB\xBFProyeccion: UTM\nFecha Proceso: b\n", UtmToGeo, kLine2},
        {"empty file", "", UtmToGeo, kDamaged},
        {"two lines", "Proyecto: a\nProyeccion: UTM\n", UtmToGeo, kDamaged},
        {"line 1 without colon", "Proyecto a\nProyeccion: UTM\nFecha Proceso: b\n", UtmToGeo,
         kLine1},
        {"line 1 another label", "Proyectos: a\nProyeccion: UTM\nFecha Proceso: b\n", UtmToGeo,
         kLine1},
        {"line 2 another label", "Proyecto: a\nProyecion: UTM\nFecha Proceso: b\n", UtmToGeo,
         kLine2},
        {"line 2 value in lower case", "Proyecto: a\nProyeccion: geo\nFecha Proceso: b\n", GeoToUtm,
         kLine2Value},
        {"geodetic kind, UTM file", "Proyecto: a\nProyeccion: UTM\nFecha Proceso: b\n", GeoToTme,
         kNotGeo},
        {"TME kind, GEO file", "Proyecto: a\nProyeccion: GEO\nFecha Proceso: b\n", TmeToTme,
         kNotTme},
        {"UTM kind, TME file", "Proyecto: a\nProyeccion: TME\nFecha Proceso: b\n", UtmZoneChange,
         kNotUtm},
        {"projection message wins over a bad line 3", "Proyecto: a\nProyeccion: UTM\nFecha: b\n",
         GeoToUtm, kNotGeo},
        {"line 3 with two inner spaces", "Proyecto: a\nProyeccion: UTM\nFecha  Proceso: b\n",
         UtmToGeo, kLine3},
        {"line 3 without colon", "Proyecto: a\nProyeccion: UTM\nFecha Proceso\n", UtmToGeo, kLine3},
    };
    for (const HeaderCase& c : cases)
    {
        Save("in.dat", c.bytes);
        CTextFile file;
        ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
        // "?" matches no expected value, so the row with empty values proves that ReadHeader
        // stores an empty text and does not merely leave the variable as it was.
        CString project("?"), date("?");
        FileProjection projection = Tme;
        EXPECT_EQ(ReadHeader(file, g_kinds[c.nKind], project, date, projection), c.message)
            << c.name;
        // The output variables are compared only on success; these rows promise nothing about
        // their content after a refusal.
        if (*c.message == '\0')
        {
            EXPECT_EQ(project, c.project) << c.name;
            EXPECT_EQ(date, c.date) << c.name;
            EXPECT_EQ(projection, c.projection) << c.name;
        }
    }
}

TEST_F(ReadHeaderTest, ReadingGoesOnWithTheFourthLine)
{
    Save("in.dat", "Proyecto: a\nProyeccion: UTM\nFecha Proceso: b\nh columnas\n");
    CTextFile file;
    ASSERT_TRUE(file.Open("in.dat", CTextFile::modeRead));
    CString project, date, line;
    FileProjection projection;
    // ASSERT, because the next read means something only if the header was accepted and its three
    // lines consumed.
    ASSERT_EQ(ReadHeader(file, g_kinds[UtmToGeo], project, date, projection), "");
    ASSERT_TRUE(file.ReadLine(line));
    // ReadLine keeps the newline, which is why RemoveNewline comes before ClassifyBodyLine.
    EXPECT_EQ(line, "h columnas\n");
}

class WriteHeaderTest : public ScratchTest
{
protected:
    // Writes a header for the kind and returns the file's bytes. The source name is only text for
    // the header: no such file is saved here.
    std::string Write(int nKind, const char* project = "Obra", const char* date = "hoy")
    {
        CTextFile file;
        EXPECT_TRUE(file.Open("out.dat", CTextFile::modeWrite));
        EXPECT_EQ(WriteHeader(file, g_kinds[nKind], project, date, "datos/obra.dat"), "");
        // Closed before loading, so that buffered text has reached the file, and checked because
        // closing can be where a write fails.
        EXPECT_TRUE(file.Close());
        return Load("out.dat");
    }
};

TEST_F(WriteHeaderTest, WritesTheSevenLinesOfTheOutputProjection)
{
    // The source is named with its directory, just as the caller gave it.
    const std::string common = "h Archivo convertido con el programa rumbex\n"
                               "h El archivo fuente para este archivo fue: datos/obra.dat\n";
    const std::string tme =
        "Proyecto: Obra\nProyeccion: TME\nFecha Proceso: hoy\n" + common +
        "h     Norte         Este     MCg MCm      Nombre_de_la_Estacion\n"
        "h 9999999.999   999999.999   gg mm    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n";
    const std::string utm = "Proyecto: Obra\nProyeccion: UTM\nFecha Proceso: hoy\n" + common +
                            "h     Norte         Este     Zona       Nombre_de_la_Estacion\n"
                            "h 9999999.999   999999.999   99    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n";
    const std::string geo =
        "Proyecto: Obra\nProyeccion: GEO\nFecha Proceso: hoy\n" + common +
        "h Lag Lam Las    Log Lom Los          Nombre_de_la_Estacion\n"
        "h  gg mm ss.sss  ggg mm ss.sss     AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n";
    // Eight kinds share three headers because only the output projection counts: GeoToUtm,
    // TmeToUtm and UtmZoneChange all write the UTM one.
    const std::pair<int, const std::string*> cases[] = {
        {GeoToUtm, &utm}, {GeoToTme, &tme}, {TmeToGeo, &geo}, {TmeToUtm, &utm},
        {TmeToTme, &tme}, {UtmToGeo, &geo}, {UtmToTme, &tme}, {UtmZoneChange, &utm},
    };
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(Write(kind), OnDisk(*expected)) << "kind " << kind;
}

TEST_F(WriteHeaderTest, AnEmptyProjectNameLeavesTheLabelAndItsSpace)
{
    // Only the first line is compared. The space after the colon is written even with no name to
    // follow it.
    const std::string first = OnDisk("Proyecto: \n");
    EXPECT_EQ(Write(UtmToGeo, "").substr(0, first.size()), first);
}

TEST_F(WriteHeaderTest, HeaderWriteFailures)
{
    // The skip ends the test on Windows at run time; the #ifndef below also keeps code that needs
    // the limit from being compiled there.
    SKIP_ON_WINDOWS("no file-size limit to stand in for a full disk");
#ifndef _WIN32
    const char kFailure[] = "Error al escribir el encabezado en el archivo de salida";
    // A disk with no room left.
    const std::string failure = InChildWithFileSizeLimit(
        0,
        [&kFailure]() -> std::string
        {
            CTextFile file;
            // Told apart from a failed header, since a file that never opened would prove nothing
            // about WriteHeader.
            if (!file.Open("lleno.dat", CTextFile::modeWrite))
                return "the file did not open";
            // The message is taken before any Close, so WriteHeader itself has to notice the
            // failure; text still waiting in a buffer would not have failed yet.
            const CString message = WriteHeader(file, g_kinds[UtmToGeo], "Obra", "hoy", "obra.dat");
            return message == kFailure ? "" : "the header said \"" + message.str() + "\"";
        });
    EXPECT_EQ(failure, "");
#endif
}

// The record lines of the grid kinds against the formats they stand for.
TEST(ComposeRecordLine, MatchesPrintfOfTheRecordFormats)
{
    // The results are set by hand below and no projection is computed, so a mismatch can only come
    // from the formatting.
    CCoordConverter converter;
    const CString zone = "99 30", station = "Cerro Alto";
    const std::vector<double> values = SampleDoubles();
    CString line;
    CPointValues point;
    // Takes neighbouring samples as northing and easting, seven apart to keep the run short. At i
    // = 63 the pair is values[63] and values[64] with zone 63 % 61 = 2. Writing the test as i + 1
    // < size() also holds for an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < values.size(); i += 7)
    {
        converter.m_dNorthing = values[i];
        converter.m_dEasting = values[i + 1];
        converter.m_dZone = static_cast<double>(i % 61);
        // For UTM output the zone is the converter's number, printed without decimals, and the
        // text "99 30" passed beside it must not appear.
        ComposePointValues(point, g_kinds[GeoToUtm], converter, zone);
        ComposeRecordLine(line, point, station);
        ASSERT_EQ(line.str(), Printf("%0.3lf\t%0.3lf\t%d\t%s", values[i], values[i + 1],
                                     static_cast<int>(i % 61), "Cerro Alto"));
        // For TME output the given text is written as it is and the converter's number is ignored.
        // Both point and line are used again, so the calls must replace their old content, not add
        // to it.
        ComposePointValues(point, g_kinds[UtmToTme], converter, zone);
        ComposeRecordLine(line, point, station);
        ASSERT_EQ(line.str(), Printf("%0.3lf\t%0.3lf\t%s\t%s", values[i], values[i + 1], "99 30",
                                     "Cerro Alto"));
    }
}
} // namespace
