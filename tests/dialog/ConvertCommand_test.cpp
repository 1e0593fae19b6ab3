// "Convertir" through the dialog: one point into the output fields and the log, and a whole
// data file, with the messages a person sees.

#include "tests/dialog/DriveDialog.h"
#include "tests/mfc/QtTestMain.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
const char GRID[] = "       Norte \t      Este ";
const char ZONE[] = "               Zona";
const char MC[] = "                   MC";
const char GEO[] = "       Latitud                  Longitud";

// Types a point, as a person does after choosing the kind.
void TypePoint(CConverterDlg& dlg, int nKind, const char* const input[4], const char* station)
{
    ChooseKind(dlg, nKind == 3 ? 0 : 3);
    ChooseKind(dlg, nKind);
    Type(dlg, IDC_INPUT1, input[0]);
    Type(dlg, IDC_INPUT2, input[1]);
    Type(dlg, IDC_INPUT3, input[2]);
    Type(dlg, IDC_INPUT4, input[3]);
    Type(dlg, IDC_STATION, station);
}

// The example point 19 25 30.5 N, 99 7 45.25 W in every kind. Reference values: the
// published results of the conversions for this point.
struct PointRow
{
    int nKind;
    const char* input[4];
    const char* north;
    const char* east;
    const char* zone; // "previa" when the kind leaves the field as it was
    const char* log;
};

const PointRow pointRows[] = {
    {0,
     {"19 25 30.5", "99 7 45.25", "", ""},
     "2147874.307",
     "486432.821",
     "14",
     "Conversión de Coordenadas Geodésicas a UTM\r\n"
     "       Norte \t      Este                Zona\r\n"
     "2147874.307\t486432.821\t14\tCerro Alto\r\n\r\n"},
    {1,
     {"19 25 30.5", "99 7 45.25", "", "99 0"},
     "2148733.801",
     "486427.392",
     "99 0",
     "Conversión de Coordenadas Geodésicas a TME\r\n"
     "       Norte \t      Este                    MC\r\n"
     "2148733.801\t486427.392\t99 0\tCerro Alto\r\n\r\n"},
    {2,
     {"2148733.801", "486427.392", "99 0", ""},
     " 19  25 30.50002",
     " 99  7 45.25001",
     "previa",
     "Conversión de Coordenadas TME a Geodésicas\r\n"
     "       Latitud                  Longitud\r\n"
     " 19  25 30.50002\t 99  7 45.25001\tCerro Alto\r\n\r\n"},
    {3,
     {"2148733.801", "486427.392", "99 0", ""},
     "2147874.307",
     "486432.821",
     "14",
     "Conversión de Coordenadas TME a UTM\r\n"
     "       Norte \t      Este                Zona\r\n"
     "2147874.307\t486432.821\t14\tCerro Alto\r\n\r\n"},
    {4,
     {"2148733.801", "486427.392", "99 0", "102 30"},
     "2152196.256",
     "854163.624",
     "102 30",
     "Conversión de Coordenadas TME a TME\r\n"
     "       Norte \t      Este                    MC\r\n"
     "2152196.256\t854163.624\t102 30\tCerro Alto\r\n\r\n"},
    {5,
     {"2147874.307", "486432.821", "14", ""},
     " 19  25 30.50000",
     " 99  7 45.25001",
     "previa",
     "Conversión de Coordenadas UTM a Geodésicas\r\n"
     "       Latitud                  Longitud\r\n"
     " 19  25 30.50000\t 99  7 45.25001\tCerro Alto\r\n\r\n"},
    {6,
     {"2147874.307", "486432.821", "14", "102 30"},
     "2152196.255",
     "854163.624",
     "102 30",
     "Conversión de Coordenadas UTM a TME\r\n"
     "       Norte \t      Este                    MC\r\n"
     "2152196.255\t854163.624\t102 30\tCerro Alto\r\n\r\n"},
    {7,
     {"2147874.307", "486432.821", "14", "13"},
     "2158410.662",
     "1117157.983",
     "13",
     "Conversión de Coordenadas: Cambio de zona UTM\r\n"
     "       Norte \t      Este                Zona\r\n"
     "2158410.662\t1117157.983\t13\tCerro Alto\r\n\r\n"},
};

TEST(ConvertPoint, EveryKindFillsFieldsAndLog)
{
    for (const PointRow& row : pointRows)
    {
        SCOPED_TRACE("kind " + std::to_string(row.nKind));
        CScriptedPrompts prompts;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.m_strOutZone = "previa";
        dlg.m_strLog = "antes\r\n";
        dlg.UpdateData(FALSE);
        TypePoint(dlg, row.nKind, row.input, "Cerro Alto");

        Click(dlg, IDC_CONVERT);

        EXPECT_TRUE(prompts.m_messages.empty());
        EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH), row.north);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_EAST), row.east);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE), row.zone);
        EXPECT_EQ(TextOf(dlg, IDC_LOG), CString("antes\r\n") + row.log);
        EXPECT_EQ(dlg.m_strLog, CString("antes\r\n") + row.log);
        // The typed point stays in its fields.
        EXPECT_EQ(TextOf(dlg, IDC_INPUT1), row.input[0]);
    }
}

TEST(ConvertPoint, EmptyStationEndsTheValueLineWithATab)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const char* const input[4] = {"2147874.307", "486432.821", "14", ""};
    TypePoint(dlg, 5, input, "");
    Click(dlg, IDC_CONVERT);
    EXPECT_EQ(dlg.m_strLog, CString("Conversión de Coordenadas UTM a Geodésicas\r\n") + GEO +
                                "\r\n 19  25 30.50000\t 99  7 45.25001\t\r\n\r\n");
}

// Each command appends its own block; the log is never cleared and its end is brought into
// view.
TEST(ConvertPoint, ConversionsInARowAppendBlocks)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.GetWidget()->show();
    const char* const input[4] = {"19 25 30.5", "99 7 45.25", "", ""};
    TypePoint(dlg, 0, input, "P1");
    Click(dlg, IDC_CONVERT);
    Type(dlg, IDC_STATION, "P2");
    ChooseKind(dlg, 1);
    Type(dlg, IDC_INPUT4, "102 30");
    Click(dlg, IDC_CONVERT);
    Click(dlg, IDC_CONVERT);

    const CString first = CString("Conversión de Coordenadas Geodésicas a UTM\r\n") + GRID + ZONE +
                          "\r\n2147874.307\t486432.821\t14\tP1\r\n\r\n";
    const CString second = CString("Conversión de Coordenadas Geodésicas a TME\r\n") + GRID + MC +
                           "\r\n2152196.255\t854163.624\t102 30\tP2\r\n\r\n";
    EXPECT_EQ(dlg.m_strLog, first + second + second);
    EXPECT_EQ(dlg.m_ctlLog.GetLineCount(), 13);
    EXPECT_GT(dlg.m_ctlLog.GetFirstVisibleLine(), 0);
    EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE), "102 30");
}

// A refused value is shown once, in a message box with the program's name and an OK button;
// nothing else changes.
TEST(ConvertPoint, ValidationFailureShowsItsMessageOnly)
{
    struct Case
    {
        int nKind;
        const char* input[4];
        const char* message;
    };
    const Case cases[] = {
        {3, {"21487a3", "486427.392", "99 x", ""}, "El Norte no debe inculir letras, solo numeros"},
        {7, {"2147874.307", "486432.821", "14", ""}, "Falta indicar la zona UTM final"},
        {0,
         {"19 2x 30.5", "99 7 45.25", "", ""},
         "La Latitud no debe inculir letras en los minutos, "
         "solo numeros"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        CScriptedPrompts prompts;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.m_strOutNorth = "1.000";
        dlg.m_strLog = "antes\r\n";
        dlg.UpdateData(FALSE);
        TypePoint(dlg, c.nKind, c.input, "Cerro Alto");
        Click(dlg, IDC_CONVERT);

        ASSERT_EQ(prompts.m_messages.size(), 1u);
        EXPECT_EQ(prompts.m_messages[0].text, c.message);
        EXPECT_EQ(prompts.m_messages[0].caption, AfxGetAppName());
        EXPECT_EQ(prompts.m_messages[0].nType, static_cast<UINT>(MB_OK));
        EXPECT_EQ(TextOf(dlg, IDC_LOG), "antes\r\n");
        EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH), "1.000");
        EXPECT_EQ(TextOf(dlg, IDC_INPUT1), c.input[0]);
    }
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// File runs in a folder of their own, with the works file «obra.dat» beside the output, so that
// names are typed as a person types them.
class ConvertFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        m_dir = std::filesystem::temp_directory_path() /
                ("rumbex-convert-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        std::filesystem::copy_file(std::filesystem::path(RUMBEX_FIXTURES) / "obra.dat",
                                   m_dir / "obra.dat");
        std::filesystem::current_path(m_dir);
        ASSERT_TRUE(m_dlg.Create());
        m_dlg.m_strLog = "antes\r\n";
        m_dlg.m_strOutNorth = "1.000";
        m_dlg.UpdateData(FALSE);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    void Run(int nKind, const char* input, const char* output, const char* finalZone = "")
    {
        ChooseKind(m_dlg, nKind == 3 ? 0 : 3);
        ChooseKind(m_dlg, nKind);
        Click(m_dlg, IDC_PROCESS_FILE);
        Type(m_dlg, IDC_INPUT_FILE, input);
        Type(m_dlg, IDC_OUTPUT_FILE, output);
        Type(m_dlg, IDC_FINAL_ZONE, finalZone);
        Click(m_dlg, IDC_CONVERT);
    }

    CScriptedPrompts m_prompts;
    CConverterDlg m_dlg;
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

TEST_F(ConvertFile, WorksFileToGeodetic)
{
    Type(m_dlg, IDC_INPUT1, "sin leer");
    Run(5, "obra.dat", "obra-geo.dat");
    EXPECT_TRUE(m_prompts.m_messages.empty());
    EXPECT_EQ(ReadAll("obra-geo.dat"),
              ReadAll(std::filesystem::path(RUMBEX_FIXTURES) / "obra-geo.dat"));
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\nSe terminó de procesar el archivo obra.dat\r\n");
    // The point fields are neither used nor changed.
    EXPECT_EQ(TextOf(m_dlg, IDC_OUT_NORTH), "1.000");
    EXPECT_EQ(TextOf(m_dlg, IDC_INPUT1), "sin leer");
}

// The run takes the top row's final zone, not the point's.
TEST_F(ConvertFile, ZoneChangeWritesTheTopRowZone)
{
    ChooseKind(m_dlg, 7);
    Type(m_dlg, IDC_INPUT4, "15");
    Run(7, "obra.dat", "zona13.dat", "13");
    EXPECT_TRUE(m_prompts.m_messages.empty());
    EXPECT_NE(ReadAll("zona13.dat").find("2158410.662\t1117157.983\t13\tCerro Alto\n"),
              std::string::npos);
}

// A header that does not fit the kind stops the run: its message, no log line, and an output
// only a completed run replaces: an existing one stays as it was, a new one is not created.
TEST_F(ConvertFile, BadHeaderLeavesTheOutputAlone)
{
    std::ofstream("salida.dat") << "Proyecto: anterior\n";
    Run(0, "obra.dat", "salida.dat");
    ASSERT_EQ(m_prompts.m_messages.size(), 1u);
    EXPECT_FALSE(m_prompts.m_messages[0].text.IsEmpty());
    EXPECT_EQ(m_prompts.m_messages[0].nType, static_cast<UINT>(MB_OK));
    EXPECT_EQ(ReadAll("salida.dat"), "Proyecto: anterior\n");
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\n");
    Click(m_dlg, IDC_PROCESS_FILE); // back to point mode
    m_prompts.m_messages.clear();
    Run(0, "obra.dat", "nueva.dat");
    EXPECT_EQ(m_prompts.m_messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("nueva.dat"));
}

// Failures before the run opens no file: an existing output keeps what it holds.
TEST_F(ConvertFile, RefusedRunsLeaveFilesAlone)
{
    std::ofstream("salida.dat") << "Proyecto: anterior\n";
    const std::string obra = ReadAll("obra.dat");
    struct Case
    {
        int nKind;
        const char* input;
        const char* output;
        const char* finalZone;
        const char* message;
    };
    const Case cases[] = {
        {7, "obra.dat", "salida.dat", "", "Falta indicar la zona UTM final"},
        {5, "", "salida.dat", "", "No se ha especificado el archivo de entrada"},
        {5, "obra.dat", "", "", "No se ha especificado el archivo de salida"},
        {5, "falta.dat", "salida.dat", "", "Error al abrir el archivo de entrada ..."},
        // The input named again as output would be replaced before it is read whole.
        {5, "obra.dat", "./obra.dat", "", "Error al abrir el archivo de salida ..."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        m_prompts.m_messages.clear();
        Run(c.nKind, c.input, c.output, c.finalZone);
        EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{c.message});
        EXPECT_EQ(ReadAll("salida.dat"), "Proyecto: anterior\n");
        EXPECT_EQ(ReadAll("obra.dat"), obra);
        EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\n");
        Click(m_dlg, IDC_PROCESS_FILE); // back to point mode for the next case
    }
}
} // namespace
