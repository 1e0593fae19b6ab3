/*
 * Runs whole-file and single-point conversions through the core and checks the bytes written, the
 * messages shown and the files left behind. Each file test saves an input in its scratch
 * directory, has the fixture's Run validate the typed values and call RunFile, then loads the
 * output for comparison. RunFile reports a failure twice over, by returning false and by handing
 * one message to a callback, and the tests check both. The failure tests also check that an
 * existing output keeps its old content. The last test skips files altogether: it feeds eight
 * kinds of conversion to ConvertPoint and compares the result's fields and log text.
 */
#include "rumbex/core/ConvertRun.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

#include "Scratch.h"

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace
{
// These three texts are compared whole with what RunFile passes to its callback, so a change of
// wording there has to be repeated here.
const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";
const char kWriteOutput[] = "Error al escribir en el archivo de salida";
// A std::string, not a char array, so that file names can be appended with +.
const std::string kFixtures = RUMBEX_FIXTURES;

// Gives the file tests one call that validates, runs and collects the messages, so a test states
// only the kind, the two file names and the final zone or meridian.
class FileRunTest : public ScratchTest
{
protected:
    // Runs the file command as the dialog would after validating finalZone.
    bool Run(int nKind, const char* input, const char* output, const char* finalZone = "")
    {
        CInputValues values;
        values.nKind = nKind;
        values.bProcessFile = 1;
        values.strInputFile = input;
        values.strOutputFile = output;
        values.strFinalZone = finalZone;
        CCoordConverter converter;
        CConverterInputs in;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void and Run returns
        // bool. The coordinates stay empty here: with bProcessFile set they come from the file's
        // records.
        EXPECT_EQ(ValidateInput(values, in.dNorthing, in.dEasting, in.dInitialMeridian,
                                in.dFinalMeridian, in.dLatitude, in.dLongitude,
                                converter.m_dDegreesPerRadian),
                  "");
        // Of the validated inputs only the final meridian goes into the run. It travels beside the
        // text it was derived from, so the two must always belong to the same finalZone.
        CFileRun run{nKind, input, output, finalZone, in.dFinalMeridian};
        // Several tests call Run more than once; clearing here makes m_messages hold the messages
        // of the latest run only.
        m_messages.clear();
        return RunFile(converter, run,
                       [this](const CString& message) { m_messages.push_back(message.str()); });
    }

    std::vector<std::string> m_messages;
};

TEST_F(FileRunTest, ConvertsTheWorksFileByteForByte)
{
    // The fixture is copied to a short name because the output's header names its source file as
    // given. Running on the fixture in place would put its directory into the output and break the
    // byte comparison.
    Save("obra.dat", Load(kFixtures + "/obra.dat")); // CR LF lines, as written on Windows
    EXPECT_TRUE(Run(UtmToGeo, "obra.dat", "obra-geo.dat"));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Load("obra-geo.dat"), Load(kFixtures + "/obra-geo.dat"));
    EXPECT_EQ(ClosingLogLine("obra.dat"), "Se terminó de procesar el archivo obra.dat\r\n");
}

TEST_F(FileRunTest, WritesOneLinePerBodyLineThatIsNoHeading)
{
    const std::string header = "Proyecto: P\r\nProyeccion: UTM\r\nFecha Proceso: F\r\n";
    const std::string longLine(260, '9');
    // Eight body lines go in and seven come out: the "h" line is dropped and not replaced. The
    // line before the last lacks its zone and the last is a single field of 260 digits, so neither
    // can be converted.
    Save("in.dat", header +
                       "h skipped\r\n"
                       "H not a heading\r\n"
                       "# kept\r\n"
                       "#\r\n"
                       "\r\n"
                       "  2147874.307 \t 486432.821\t\t14  Cerro Alto\r\n"
                       "2147874.307 486432.821\r\n" +
                       longLine + "\r\n");
    EXPECT_TRUE(Run(UtmZoneChange, "in.dat", "out.dat", "13"));
    EXPECT_TRUE(m_messages.empty());
    std::string out = Load("out.dat");
    size_t body = 0;
    // The output's header has seven lines: three labels, two about the source and two of column
    // headings. Each pass moves body just past the next newline, so it ends at the first body
    // line.
    for (int i = 0; i < 7; ++i)
        body = out.find('\n', body) + 1;
    // A line that cannot be converted is kept behind a '#', and an empty line becomes a bare '#',
    // so no input is lost silently. Comments pass unchanged. In the converted record one space
    // after the zone is the separator and the second belongs to the station, hence " Cerro Alto".
    // Lines end in LF although the input had CR LF.
    EXPECT_EQ(out.substr(body), "#H not a heading\n"
                                "# kept\n"
                                "#\n"
                                "#\n"
                                "2158410.662\t1117157.983\t13\t Cerro Alto\n"
                                "#2147874.307 486432.821\n"
                                "#" +
                                    longLine + "\n");
}

TEST_F(FileRunTest, LongStationNamesAreWrittenWhole)
{
    // 226: the record line is 248 characters, its output 252. 600: the line's tail would be a
    // record or a heading of its own if the line were read in pieces.
    for (const std::string& name :
         {std::string(226, 'N'), std::string(227, 'N') + "19 25 30.5 99 7 45.25 fantasma" +
                                     std::string(219, 'N') + "h " + std::string(122, 'N')})
    {
        // The coordinates and their spaces take 22 characters. In the 600-character name the ghost
        // record therefore starts at offset 22 + 227 = 249 and the "h " at 249 + 30 + 219 = 498,
        // exactly where the second and third pieces of 249 characters would begin.
        Save("in.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n19 25 30.5 99 7 45.25 " +
                           name + "\n");
        EXPECT_TRUE(Run(GeoToUtm, "in.dat", "out.dat"));
        std::string out = Load("out.dat");
        // Comparing from the last heading line to the end of the file also proves that no extra
        // line follows the record.
        EXPECT_EQ(out.substr(out.find("h 9999999.999")),
                  "h 9999999.999   999999.999   99    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
                  "2147874.307\t486432.821\t14\t" +
                      name + "\n")
            << name.size();
    }
}

TEST_F(FileRunTest, AnOutputFileReadsBackAsInput)
{
    Save("geo.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                    "19 25 30.5 99 7 45.25 Cerro Alto\n# nota\n");
    // ASSERT, because the second run reads the file this one writes. The TME file carries the
    // meridian 99 0 in each record, so the way back needs no final zone.
    ASSERT_TRUE(Run(GeoToTme, "geo.dat", "tme.dat", "99 0"));
    ASSERT_TRUE(Run(TmeToGeo, "tme.dat", "back.dat"));
    // The seconds come back as 30.50002 and 45.25001 because the TME file between holds metres to
    // three decimals; 0.00002 seconds of latitude is about 0.6 mm. The "h" lines of tme.dat are
    // replaced by new ones, while "# nota" survives both runs.
    EXPECT_EQ(Load("back.dat"), "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                                "h Archivo convertido con el programa rumbex\n"
                                "h El archivo fuente para este archivo fue: tme.dat\n"
                                "h Lag Lam Las    Log Lom Los          Nombre_de_la_Estacion\n"
                                "h  gg mm ss.sss  ggg mm ss.sss     " +
                                    std::string(33, 'A') +
                                    "\n"
                                    " 19  25 30.50002\t 99  7 45.25001\tCerro Alto\n"
                                    "# nota\n");
}

TEST_F(FileRunTest, FailuresShowTheirMessagesAndEndTheRun)
{
    Save("utm.dat", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n");
    // An output that already exists, to show below that a failed run does not empty it.
    Save("salida.dat", "anterior\n");
    EXPECT_FALSE(Run(UtmToGeo, "no-existe.dat", "salida.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{kOpenInput});
    EXPECT_EQ(Load("salida.dat"), "anterior\n");

    // The directory "falta" does not exist, so the output cannot be created.
    EXPECT_FALSE(Run(UtmToGeo, "utm.dat", "falta/salida.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{kOpenOutput});

    EXPECT_FALSE(Run(GeoToUtm, "utm.dat", "salida.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{
                              "Se eligió la opcion de convertir coordenadas geodésicas, pero el "
                              "archivo de entrada tiene datos de otra proyección"});
    // Refused before a line was written: the existing output stays, and nothing else appears.
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
    // The two are utm.dat and salida.dat; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(FileRunTest, RefusesToWriteOverItsOwnInput)
{
    const std::string data = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n";
    Save("utm.dat", data);
    // The directory has to exist, since the system walks through "sub" when it resolves
    // "./sub/../utm.dat".
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("utm.dat", "enlace.dat");
    std::filesystem::create_symlink("utm.dat", "simbolico.dat");
    // Four ways to reach one file: the same text, another path, a hard link and a symbolic link.
    // Comparing names would catch only the first, so the check has to be on the file itself.
    for (const char* output : {"utm.dat", "./sub/../utm.dat", "enlace.dat", "simbolico.dat"})
    {
        EXPECT_FALSE(Run(UtmToGeo, "utm.dat", output)) << output;
        EXPECT_EQ(m_messages, std::vector<std::string>{kOpenOutput}) << output;
        EXPECT_EQ(Load("utm.dat"), data) << output;
    }
}

TEST_F(FileRunTest, AFailedBodyWriteStopsTheRunWithoutTheClosingLine)
{
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 100; ++i)
        input += "2147874.307 486432.821 14 Cerro Alto\n";
    // Both files are saved before the limit is lowered, since the input alone is over 3700 bytes.
    Save("utm.dat", input);
    Save("geo.dat", "anterior\n");
    // A file size limit lets the header through and stops the body part way.
    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Only the soft limit changes. The hard one stays as it was, so the process may raise the soft
    // limit again afterwards.
    rlimit limited = previous;
    // A converted line takes 44 bytes, so the 100 records need 4400 and cross 2000 within the
    // body, while the header takes only a few hundred.
    limited.rlim_cur = 2000;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
    // the write to fail with an error that RunFile can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only after limit and handler are restored, so that a failure
    // report and the later tests write under the usual conditions.
    bool bCompleted = Run(UtmToGeo, "utm.dat", "geo.dat");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(bCompleted);
    EXPECT_EQ(m_messages, std::vector<std::string>{kWriteOutput});
    // The output is not cut part way: it stays as it was, and the unfinished one is gone.
    EXPECT_EQ(Load("geo.dat"), "anterior\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(FileRunTest, AFullDiskFailsTheHeader)
{
    Save("utm.dat", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n");
    // On Linux /dev/full opens normally and refuses each write for lack of space, so the run gets
    // past the opening and fails at its first output, the header.
    EXPECT_FALSE(Run(UtmToGeo, "utm.dat", "/dev/full"));
    EXPECT_EQ(m_messages,
              std::vector<std::string>{"Error al escribir el encabezado en el archivo de salida"});
}

// One conversion with its expected fields and log text. The pointers own nothing: the headings
// built at run time must outlive the table.
struct PointCase
{
    int nKind;
    // In order: latitude or northing, longitude or easting, initial zone or meridian, final zone
    // or meridian, with "" where the kind takes none. The test reads indexes 0 to 3, so each row
    // needs all four.
    std::vector<const char*> input; // the four fields
    const char* station;
    const char* north;
    const char* east;
    const char* zone; // the zone field afterwards; it comes in as "antes"
    const char* title;
    const char* heading;
};

TEST(ConvertPoint, GivesTheOutputFieldsAndTheLogLines)
{
    const char* grid = "       Norte \t      Este ";
    const std::string zone = std::string(grid) + "               Zona";
    const std::string mc = std::string(grid) + "                   MC";
    const char* geo = "       Latitud                  Longitud";
    // Published values of the engine's example point, 19 25 30.5 N 99 7 45.25 W.
    // clang-format off
    const PointCase cases[] = {
        {GeoToUtm, {"19 25 30.5", "99 7 45.25", "", ""}, "Cerro", "2147874.307", "486432.821",
         "14", "Conversión de Coordenadas Geodésicas a UTM", zone.c_str()},
        {GeoToTme, {"19 25 30.5", "99 7 45.25", "", "99 0"}, "", "2148733.801", "486427.392",
         "99 0", "Conversión de Coordenadas Geodésicas a TME", mc.c_str()},
        {TmeToGeo, {"2148733.801", "486427.392", "99 0", ""}, "", " 19  25 30.50002",
         " 99  7 45.25001", "antes", "Conversión de Coordenadas TME a Geodésicas", geo},
        {TmeToUtm, {"2148733.801", "486427.392", "99 0", ""}, "", "2147874.307", "486432.821",
         "14", "Conversión de Coordenadas TME a UTM", zone.c_str()},
        {TmeToTme, {"2148733.801", "486427.392", "99 0", "102 30"}, "", "2152196.256",
         "854163.624", "102 30", "Conversión de Coordenadas TME a TME", mc.c_str()},
        {UtmToGeo, {"2147874.307", "486432.821", "14", ""}, "Cerro", " 19  25 30.50000",
         " 99  7 45.25001", "antes", "Conversión de Coordenadas UTM a Geodésicas", geo},
        {UtmToTme, {"2147874.307", "486432.821", "14", "102 30"}, "", "2152196.255",
         "854163.624", "102 30", "Conversión de Coordenadas UTM a TME", mc.c_str()},
        {UtmZoneChange, {"2147874.307", "486432.821", "14", "13"}, "", "2158410.662",
         "1117157.983", "13", "Conversión de Coordenadas: Cambio de zona UTM", zone.c_str()},
    };
    // clang-format on
    for (const PointCase& c : cases)
    {
        CInputValues values;
        values.nKind = c.nKind;
        for (int i = 0; i < 4; ++i)
            values.strInput[i] = c.input[static_cast<size_t>(i)];
        CCoordConverter converter;
        CConverterInputs in;
        ASSERT_EQ(ValidateInput(values, in.dNorthing, in.dEasting, in.dInitialMeridian,
                                in.dFinalMeridian, in.dLatitude, in.dLongitude,
                                converter.m_dDegreesPerRadian),
                  "");
        CPointResult result;
        // A marker to show that the two kinds with geodetic output leave the zone field alone,
        // while the other six overwrite it.
        result.strOutZone = "antes";
        // The final zone goes in as text, so a meridian comes out as typed, "102 30". When the
        // output is UTM without a chosen zone it is worked out: 99 7 45.25 W lies between 102 and
        // 96 W, which is zone 14.
        ConvertPoint(converter, c.nKind, in, values.strInput[3], c.station, result);
        EXPECT_EQ(result.strOutNorth, c.north) << c.nKind;
        EXPECT_EQ(result.strOutEast, c.east) << c.nKind;
        EXPECT_EQ(result.strOutZone, c.zone) << c.nKind;
        bool bGeo = c.nKind == TmeToGeo || c.nKind == UtmToGeo;
        // Geodetic output has no zone column. The tab before the station is written even when the
        // station is empty, so such a line ends in a tab.
        std::string values3 = std::string(c.north) + "\t" + c.east + "\t" +
                              (bGeo ? "" : std::string(c.zone) + "\t") + c.station;
        EXPECT_EQ(PointLogBlock(result).str(),
                  std::string(c.title) + "\r\n" + c.heading + "\r\n" + values3 + "\r\n\r\n")
            << c.nKind;
    }
}
} // namespace
