// "Convertir" through the dialog: one point into the output fields and the log, and a whole
// data file, with the messages a person sees.

#include "rumbex/core/ConversionKind.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/Platform.h"
#include "tests/support/ReferenceCases.h"
#include "tests/support/TextModeLines.h"

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "rumbex/core/FileRun.h"

#ifndef _WIN32
#include "platform/mfc/BackendQt.h"
#include "tests/mfc/QtTestMain.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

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

// A reference case typed as a person types it after choosing the kind: the message box that
// refuses it, or the output fields and the block added to the log.
CCaseResult ConvertInDialog(int nKind, const TypedFields& fields)
{
    const char* const input[4] = {fields[0].c_str(), fields[1].c_str(), fields[2].c_str(),
                                  fields[3].c_str()};
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    CCaseResult shown;
    EXPECT_TRUE(dlg.Create());
    dlg.m_strLog = "antes\r\n";
    dlg.UpdateData(FALSE);
    TypePoint(dlg, nKind, input, "Cerro Alto");
    // The zone of a point converted before, with this kind chosen.
    Type(dlg, IDC_OUT_ZONE, "previa");

    Click(dlg, IDC_CONVERT);

    // The typed point stays in its fields.
    EXPECT_EQ(TextOf(dlg, IDC_INPUT1), input[0]);
    if (!prompts.m_messages.empty())
    {
        EXPECT_EQ(prompts.m_messages.size(), 1u);
        EXPECT_EQ(dlg.m_strLog, "antes\r\n");
        shown.message = Cp1252ToUtf8(prompts.m_messages[0].text.str());
        return shown;
    }
    // The kinds into geodetic leave the zone field as it was.
    const CKindInfo& kind = g_kinds[nKind];
    const bool bGeo = kind.output == OutputKind::Angles;
    const CString zone = TextOf(dlg, IDC_OUT_ZONE);
    shown.out = {TextOf(dlg, IDC_OUT_NORTH).str(), TextOf(dlg, IDC_OUT_EAST).str(),
                 bGeo ? "" : zone.str()};
    if (bGeo)
    {
        EXPECT_EQ(zone, "previa");
    }
    // The kind's title and heading, whose texts the core's own tests check.
    CString log = CString(kind.pszLogTitle) + "\r\n" + kind.pszLogHeading + "\r\n" +
                  shown.out[0].c_str() + "\t" + shown.out[1].c_str();
    if (!bGeo)
        log += "\t" + zone;
    log += "\tCerro Alto\r\n\r\n";
    EXPECT_EQ(TextOf(dlg, IDC_LOG), CString("antes\r\n") + log);
    EXPECT_EQ(dlg.m_strLog, CString("antes\r\n") + log);
    return shown;
}

TEST(ConvertPoint, EveryReferenceCase)
{
    for (const CReferenceCase& c : ReferenceCases())
        CheckReferenceCase(c, ConvertInDialog);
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

// An angle typed with its symbols and hemisphere letter, and a longitude with the sign GIS
// software gives it, convert as the same point in degrees, minutes and seconds.
TEST(ConvertPoint, AngleTypedWithSymbolsAndSign)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const char* const input[4] = {"19\xB0"
                                  "25'30.5\" N",
                                  "-99 7 45.25", "", ""};
    TypePoint(dlg, 0, input, "P1");
    Click(dlg, IDC_CONVERT);
    EXPECT_EQ(dlg.m_strLog, CString("Conversión de Coordenadas Geodésicas a UTM\r\n") + GRID +
                                ZONE + "\r\n2147874.307\t486432.821\t14\tP1\r\n\r\n");
}

// Each command appends its own block; the log is never cleared and its end is brought into
// view.
TEST(ConvertPoint, ConversionsInARowAppendBlocks)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(SW_SHOW);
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
    EXPECT_GT(FirstVisibleLine(dlg.m_ctlLog), 0);
    EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE), "102 30");
}

// The factors' box adds the factor lines of rumbex-cli's --factores to the point's block, and
// their values to the factors' fields; unchecked, the block is the one it always was, whatever
// the height field holds. A height that is no height is refused with its message and the focus
// on it, and nothing converts.
TEST(ConvertPoint, FactorsAskedForByTheBox)
{
    struct Case
    {
        const char* name;
        bool bFactors;
        const char* height;
        const char* lines; // after the point's value line
        const char* factors[3];
        const char* message;
    };
    const Case cases[] = {
        {"unchecked, a height left typed", false, "dos mil", "", {"", "", ""}, nullptr},
        {"checked, no height",
         true,
         "",
         "Factor de escala: 0.99960228\r\nConvergencia: -0 2 34.731\r\n",
         {"0.99960228", "-0 2 34.731", ""},
         nullptr},
        {"checked, Mexico City's height",
         true,
         "2240",
         "Factor de escala: 0.99960228\r\nConvergencia: -0 2 34.731\r\n"
         "Factor de elevación: 0.99964800\r\nFactor combinado: 0.99925042\r\n",
         {"0.99960228", "-0 2 34.731", "0.99925042"},
         nullptr},
        {"checked, a decimal comma",
         true,
         "2240,5",
         nullptr,
         {"", "", ""},
         "La altura debe ser un número de metros, como 2240 o -12.5"},
        {"checked, above every summit",
         true,
         "9500",
         nullptr,
         {"", "", ""},
         "La altura debe estar entre -11000 y 9000 metros"},
    };
    const int factorFields[] = {IDC_OUT_SCALE, IDC_OUT_CONVERGENCE, IDC_OUT_COMBINED};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedPrompts prompts;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.ShowWindow(SW_SHOW);
        const char* const input[4] = {"19 25 30.5", "99 7 45.25", "", ""};
        TypePoint(dlg, GeoToUtm, input, "P1");
        if (c.bFactors)
            Click(dlg, IDC_FACTORS);
        Type(dlg, IDC_HEIGHT, c.height);
        Click(dlg, IDC_CONVERT);

        if (c.message)
        {
            EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>{c.message});
            EXPECT_EQ(dlg.m_strLog, "");
            EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH), "");
            EXPECT_EQ(FocusedControl(dlg), IDC_HEIGHT);
        }
        else
        {
            EXPECT_TRUE(prompts.m_messages.empty());
            EXPECT_EQ(dlg.m_strLog, CString("Conversión de Coordenadas Geodésicas a UTM\r\n") +
                                        GRID + ZONE + "\r\n2147874.307\t486432.821\t14\tP1\r\n" +
                                        c.lines + "\r\n");
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextOf(dlg, factorFields[i]), c.factors[i]) << factorFields[i];
        dlg.ShowWindow(SW_HIDE);
    }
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
        {3, {"21487a3", "486427.392", "99 x", ""}, "El Norte no debe incluir letras, solo números"},
        {7, {"2147874.307", "486432.821", "14", ""}, "Falta indicar la zona UTM final"},
        {7,
         {"2147874,307", "486432.821", "14", "13"},
         "El Norte debe llevar punto decimal, no coma"},
        // An empty northing is one left out, not the equator; a northing past the pole has no
        // point at all.
        {6, {"", "", "14", "99 0"}, "Falta indicar el Norte"},
        {6,
         {"10000000", "500000", "14", "99 0"},
         "El Norte debe estar entre 0 y 9997964.942 metros"},
        {0,
         {"19 2x 30.5", "99 7 45.25", "", ""},
         "La Latitud no debe incluir letras en los minutos, "
         "solo números"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        CScriptedPrompts prompts;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.m_strLog = "antes\r\n";
        dlg.UpdateData(FALSE);
        TypePoint(dlg, c.nKind, c.input, "Cerro Alto");
        Type(dlg, IDC_OUT_NORTH, "1.000"); // a point converted before, with this kind chosen
        Click(dlg, IDC_CONVERT);

        ASSERT_EQ(prompts.m_messages.size(), 1u);
        EXPECT_EQ(prompts.m_messages[0].text, c.message);
        EXPECT_EQ(prompts.m_messages[0].caption, AfxGetAppName());
        EXPECT_EQ(prompts.m_messages[0].nType, MB_OK | MB_ICONEXCLAMATION);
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

// How a long run went: the timer's ticks, those once the bar was up, and whether the focus was
// where the run found it once it ended.
struct CLongRun
{
    std::string input;
    int nTicks = 0;
    int nShownTicks = 0;
    bool bFocusKept = false;
};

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
        Type(m_dlg, IDC_OUT_NORTH, "1.000"); // a point converted before, with this kind chosen
        Click(m_dlg, IDC_PROCESS_FILE);
        Type(m_dlg, IDC_INPUT_FILE, input);
        Type(m_dlg, IDC_OUTPUT_FILE, output);
        Type(m_dlg, IDC_FINAL_ZONE, finalZone);
        Click(m_dlg, IDC_CONVERT);
    }

    // Runs kind 5 into salida.dat from a pipe fed slowly (a FIFO here, a named pipe on Windows:
    // the run waits 0.7 s for its rest, on any machine), in the dialog shown with its focus on
    // the selector. A 20 ms timer calls onShown on each of its ticks once the bar is up.
    CLongRun RunLong(const std::string& data, const std::function<void()>& onShown);
    // After a long run the dialog is as before it: open, taking input, with "Salir" in its place
    // and the focus where it was, no bar and no "Cancelar", and no message was shown.
    void ExpectDialogAsBefore(const CLongRun& run)
    {
        EXPECT_FALSE(IsShown(m_dlg, IDC_PROGRESS));
        EXPECT_FALSE(IsShown(m_dlg, IDC_CANCEL_RUN));
        EXPECT_TRUE(IsShown(m_dlg, IDCANCEL));
        EXPECT_TRUE(run.bFocusKept);
        EXPECT_EQ(m_dlg.GetResult(), -1);
        EXPECT_TRUE(m_dlg.IsWindowVisible()); // neither Esc nor the close box ended it
        EXPECT_EQ(m_dlg.GetStyle() & WS_DISABLED, 0u);
        EXPECT_TRUE(m_prompts.m_messages.empty());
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
    EXPECT_EQ(FromDisk(ReadAll("obra-geo.dat")),
              ReadAll(std::filesystem::path(RUMBEX_FIXTURES) / "obra-geo.dat"));
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\nSe terminó de procesar el archivo obra.dat\r\n"
                                      "Registros convertidos: 1; comentarios copiados: 1; "
                                      "registros no válidos escritos como comentario: 1\r\n");
    // The point fields are neither used nor changed.
    EXPECT_EQ(TextOf(m_dlg, IDC_OUT_NORTH), "1.000");
    EXPECT_EQ(TextOf(m_dlg, IDC_INPUT1), "sin leer");
}

// The grid area of a station file's vertices by the shoelace sum, "%.3f" m².
std::string ShoelaceArea(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::pair<double, double>> vertices;
    for (int n = 0; std::getline(in, line); ++n)
    {
        double north = 0.0, east = 0.0;
        if (n >= 3 && std::sscanf(line.c_str(), "%lf %lf", &north, &east) == 2)
            vertices.emplace_back(east, north);
    }
    double twice = 0.0;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const auto& [x0, y0] = vertices[i];
        const auto& [x1, y1] = vertices[(i + 1) % vertices.size()];
        twice += x0 * y1 - x1 * y0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(twice) / 2.0);
    return text;
}

// "Cuadro de construcción..." saves the cuadro of the input's stations where the Save chooser
// says, as the page or the CSV by the name's extension or else by the type chosen, and logs its
// summary; a cancelled chooser writes and logs nothing, and a polygon the cuadro refuses is its
// message.
TEST_F(ConvertFile, CuadroOfTheInputSavedAsChosen)
{
    const std::filesystem::path fixture =
        std::filesystem::path(RUMBEX_FIXTURES) / "parcela-tme.dat";
    std::filesystem::copy_file(fixture, "parcela.dat");
    struct Case
    {
        const char* input;
        int nAnswer;         // the chooser's
        const char* chosen;  // the name typed into it
        DWORD nType;         // the type chosen, 0 for the one shown first
        const char* written; // null: nothing
        const char* starts;  // the file's first bytes
        const char* message; // the one message shown, or null
    };
    const Case cases[] = {
        {"parcela.dat", IDOK, "parcela.html", 0, "parcela.html", "<!DOCTYPE html>", nullptr},
        {"parcela.dat", IDOK, "parcela", 2, "parcela.csv",
         "\xEF\xBB\xBF"
         "EST,PV,RUMBO,",
         nullptr},
        {"parcela.dat", IDCANCEL, "", 0, nullptr, nullptr, nullptr},
        {"obra.dat", IDOK, "obra.html", 0, nullptr, nullptr,
         "El cuadro de construcción necesita al menos tres vértices; hay 1"},
    };
    Click(m_dlg, IDC_PROCESS_FILE);
    EXPECT_TRUE(IsEnabled(m_dlg, IDC_CUADRO));
    CString log = "antes\r\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.input) + " as " + c.chosen);
        m_prompts.m_messages.clear();
        m_prompts.m_nChosenType = c.nType;
        m_prompts.m_fileAnswers.emplace_back(c.nAnswer, c.chosen);
        Type(m_dlg, IDC_INPUT_FILE, c.input);
        Click(m_dlg, IDC_CUADRO);

        EXPECT_EQ(m_prompts.m_fileRequests.back().bOpen, FALSE);
        EXPECT_EQ(m_prompts.m_fileRequests.back().filter,
                  "Página para imprimir (*.html)|*.html|CSV para hojas de cálculo (*.csv)|*.csv||");
        if (c.message)
        {
            EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{c.message});
        }
        else
        {
            EXPECT_TRUE(m_prompts.m_messages.empty());
        }
        if (c.written)
        {
            EXPECT_EQ(ReadAll(c.written).rfind(c.starts, 0), 0u);
            log += CString("Cuadro de construcción del archivo parcela.dat en ") + c.written +
                   "\r\nSuperficie: " + ShoelaceArea(fixture).c_str() +
                   " m² (11-49-13.249 ha)\r\nPerímetro: 1583.763 m\r\n"
                   "Superficie geodésica: 114912.112 m²\r\nPerímetro geodésico: 1583.755 m\r\n";
        }
        EXPECT_EQ(TextOf(m_dlg, IDC_LOG), log);
    }
    EXPECT_FALSE(std::filesystem::exists("obra.html"));
    Click(m_dlg, IDC_PROCESS_FILE);
    EXPECT_FALSE(IsEnabled(m_dlg, IDC_CUADRO));
}

// The run takes the top row's final zone, not the point's.
TEST_F(ConvertFile, ZoneChangeWritesTheTopRowZone)
{
    ChooseKind(m_dlg, 7);
    Type(m_dlg, IDC_INPUT4, "15");
    Run(7, "obra.dat", "zona13.dat", "13");
    EXPECT_TRUE(m_prompts.m_messages.empty());
    EXPECT_NE(FromDisk(ReadAll("zona13.dat")).find("2158410.662\t1117157.983\t13\tCerro Alto\n"),
              std::string::npos);
}

// A header that does not fit the kind stops the run: its message, no log line, and an output
// only a completed run replaces: an existing one stays as it was, a new one is not created.
TEST_F(ConvertFile, BadHeaderLeavesTheOutputAlone)
{
    std::ofstream("salida.dat", std::ios::binary) << "Proyecto: anterior\n";
    Run(0, "obra.dat", "salida.dat");
    ASSERT_EQ(m_prompts.m_messages.size(), 1u);
    EXPECT_FALSE(m_prompts.m_messages[0].text.IsEmpty());
    EXPECT_EQ(m_prompts.m_messages[0].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadAll("salida.dat"), "Proyecto: anterior\n");
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\n");
    Click(m_dlg, IDC_PROCESS_FILE); // back to point mode
    m_prompts.m_messages.clear();
    Run(0, "obra.dat", "nueva.dat");
    EXPECT_EQ(m_prompts.m_messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("nueva.dat"));
}

#ifdef _WIN32
// Writes data into a new named pipe of that name from a thread of its own, pausing for nPause ms
// after the first nFirst bytes: a run that reads the pipe lasts at least that long, on any
// machine. The pipe exists once this returns; a run that never opens it, or stops reading it,
// ends the feeding (after a minute at most) instead of hanging the suite; the checks then fail.
std::thread Feed(const char* path, const std::string& data, size_t nFirst, unsigned nPause)
{
    const HANDLE hPipe = ::CreateNamedPipeA(
        path, PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 0, 0, nullptr);
    EXPECT_NE(hPipe, INVALID_HANDLE_VALUE) << ::GetLastError();
    return std::thread(
        [hPipe, &data, nFirst, nPause]
        {
            if (hPipe == INVALID_HANDLE_VALUE)
                return;
            OVERLAPPED overlapped{};
            overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            // Each step waits a minute at most; false when it failed or timed out.
            auto finish = [&](BOOL bDone)
            {
                DWORD nDone = 0;
                if (!bDone && ::GetLastError() == ERROR_IO_PENDING &&
                    ::WaitForSingleObject(overlapped.hEvent, 60000) != WAIT_OBJECT_0)
                {
                    ::CancelIo(hPipe);
                    ::GetOverlappedResult(hPipe, &overlapped, &nDone, TRUE);
                    return false;
                }
                return bDone || ::GetLastError() == ERROR_PIPE_CONNECTED ||
                       ::GetOverlappedResult(hPipe, &overlapped, &nDone, FALSE);
            };
            auto writeAll = [&](const char* p, size_t n)
            {
                while (n > 0)
                {
                    DWORD nWritten = 0;
                    const DWORD nChunk = static_cast<DWORD>(std::min<size_t>(n, 65536));
                    if (!finish(::WriteFile(hPipe, p, nChunk, nullptr, &overlapped)) ||
                        !::GetOverlappedResult(hPipe, &overlapped, &nWritten, FALSE) ||
                        nWritten == 0)
                        return false;
                    p += nWritten;
                    n -= nWritten;
                }
                return true;
            };
            if (finish(::ConnectNamedPipe(hPipe, &overlapped)) && writeAll(data.data(), nFirst))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(nPause));
                writeAll(data.data() + nFirst, data.size() - nFirst);
            }
            ::CloseHandle(hPipe); // the reader reads what is left, then the end
            ::CloseHandle(overlapped.hEvent);
        });
}

// Calls the action on each tick of a timer of this thread, served wherever its messages are.
class CTicker
{
public:
    CTicker(UINT nElapse, std::function<void()> action)
    {
        Action() = std::move(action);
        m_nTimer = ::SetTimer(nullptr, 0, nElapse, [](HWND, UINT, UINT_PTR, DWORD) { Action()(); });
    }
    ~CTicker() { Stop(); }
    void Stop()
    {
        if (m_nTimer)
            ::KillTimer(nullptr, m_nTimer);
        m_nTimer = 0;
    }

private:
    static std::function<void()>& Action()
    {
        static std::function<void()> action;
        return action;
    }
    UINT_PTR m_nTimer = 0;
};

// A left click at the centre of a window as the mouse gives it: through the system's input,
// which takes the window under it.
void ClickWithMouse(HWND hWnd)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}
#else
// Writes data into the named pipe path from a thread of its own, pausing for nPause ms after
// the first nFirst bytes: a run that reads the pipe lasts at least that long, on any machine.
// A run that never opens the pipe, or stops reading it, ends the feeding (after a minute at
// most) instead of hanging the suite or killing it with SIGPIPE; the test's checks then fail.
std::thread Feed(const char* path, const std::string& data, size_t nFirst, unsigned nPause)
{
    return std::thread(
        [path, &data, nFirst, nPause]
        {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            // Without a reader the pipe refuses a non-blocking open; wait for the run to open it.
            int fd = -1;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while ((fd = ::open(path, O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (fd < 0)
                return;
            ::fcntl(fd, F_SETFL, 0);
            auto writeAll = [fd](const char* p, size_t n)
            {
                for (ssize_t w; n > 0 && (w = ::write(fd, p, n)) > 0; p += w, n -= w)
                    ;
                return n == 0;
            };
            if (writeAll(data.data(), nFirst))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(nPause));
                writeAll(data.data() + nFirst, data.size() - nFirst);
            }
            ::close(fd);
        });
}

#endif

// A run long enough to show its bar: 400000 body lines, one in a hundred a comment.
std::string LongRunData()
{
    std::string data = "Proyecto: Grande\nProyeccion: UTM\nFecha Proceso: 12/03/2002\n";
    for (int i = 0; i < 400000; ++i)
        data += i % 100 ? "2147874.307 486432.821 14 Cerro Alto\n" : "# nota\n";
    return data;
}

CLongRun ConvertFile::RunLong(const std::string& data, const std::function<void()>& onShown)
{
    CConverterDlg& dlg = m_dlg;
    CLongRun run;
    auto onTick = [&]
    {
        ++run.nTicks;
        if (!IsShown(dlg, IDC_PROGRESS))
            return;
        ++run.nShownTicks;
        onShown();
    };
#ifdef _WIN32
    run.input = "\\\\.\\pipe\\rumbex-grande-" + std::to_string(::getpid());
    const HWND hDlg = dlg.GetSafeHwnd();
    HWND hFocus = nullptr; // where "Convertir" left the focus as the run began
    CTicker tick(20,
                 [&]
                 {
                     if (IsShown(dlg, IDC_PROGRESS) && !hFocus)
                         hFocus = ::GetFocus();
                     onTick();
                 });
    ::ShowWindow(hDlg, SW_SHOW);
    ::SetForegroundWindow(hDlg);
#else
    run.input = "grande.dat";
    std::filesystem::remove(run.input);
    EXPECT_EQ(mkfifo(run.input.c_str(), 0600), 0);
    QWidget* pWindow = AfxGetWidget(&dlg);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, onTick);
    pWindow->show();
    QWidget* pFocus = AfxGetWidget(dlg.GetDlgItem(IDC_KIND));
    pWindow->activateWindow();
    QApplication::processEvents();
    pFocus->setFocus();
    EXPECT_EQ(pWindow->focusWidget(), pFocus);
    tick.start(20);
#endif
    std::thread feeder = Feed(run.input.c_str(), data, 100000, 700);
    Run(5, run.input.c_str(), "salida.dat");
    feeder.join();
#ifdef _WIN32
    tick.Stop();
    run.bFocusKept = hFocus != nullptr && ::GetFocus() == hFocus;
#else
    tick.stop();
    run.bFocusKept = pWindow->focusWidget() == pFocus;
#endif
    return run;
}

// A run that lasts past the half second shows its progress over "Convertir" and "Cancelar" in
// the place of "Salir", keeps the window drawn, refuses what could start or alter another run
// meanwhile (keys, the mouse, a second "Convertir"), and writes the bytes a run without a window
// writes.
TEST_F(ConvertFile, LongRunShowsProgressAndRefusesAnotherRun)
{
    const std::string data = LongRunData();
    bool bShownAsLaidOut = true;
#ifdef _WIN32
    const HWND hDlg = m_dlg.GetSafeHwnd();
    auto refuse = [&]
    {
        // Keys as the system queues them for a field, served through the dialog manager like
        // every other message meanwhile.
        const HWND hField = ::GetDlgItem(hDlg, IDC_OUTPUT_FILE);
        ::PostMessageW(hField, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(hField, WM_KEYUP, VK_RETURN, 0xC0000001);
        ClickWithMouse(::GetDlgItem(hDlg, IDC_CONVERT));
        // As a program would: the dialog ignores it.
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_CONVERT)));
        // A click from the system moves no focus either: an Enter after the run must not land
        // on the check box.
        ClickWithMouse(::GetDlgItem(hDlg, IDC_PROCESS_FILE));
#else
    QWidget* pWindow = AfxGetWidget(&m_dlg);
    auto* pConvert = qobject_cast<QPushButton*>(AfxGetWidget(m_dlg.GetDlgItem(IDC_CONVERT)));
    QWidget* pField = AfxGetWidget(m_dlg.GetDlgItem(IDC_OUTPUT_FILE));
    auto refuse = [&]
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(pField, &press);
        const QPointF centre(pConvert->width() / 2.0, pConvert->height() / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        {
            QMouseEvent mouse(type, centre, pConvert->mapToGlobal(centre), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pConvert, &mouse);
        }
        pConvert->click(); // as a program would: the dialog ignores it
        // A click from the window system moves no focus either: an Enter after the run must
        // not land on the check box.
        QWidget* pCheck = AfxGetWidget(m_dlg.GetDlgItem(IDC_PROCESS_FILE));
        QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, {}, pCheck->geometry().center());
#endif
        bShownAsLaidOut = bShownAsLaidOut && IsShown(m_dlg, IDC_CANCEL_RUN) &&
                          !IsShown(m_dlg, IDCANCEL) && (m_dlg.GetStyle() & WS_DISABLED) != 0;
    };
    const CLongRun run = RunLong(data, refuse);

    EXPECT_GT(run.nShownTicks, 0);
    EXPECT_EQ(run.nShownTicks, run.nTicks); // the window is served only once the bar is up
    EXPECT_TRUE(bShownAsLaidOut);
    ExpectDialogAsBefore(run);
    EXPECT_EQ(m_dlg.m_bProcessFile, 1);
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG),
              CString("antes\r\nSe terminó de procesar el archivo ") + run.input.c_str() +
                  "\r\nRegistros convertidos: 396000; comentarios copiados: 4000; registros no "
                  "válidos escritos como comentario: 0\r\n");

    CFileRun reference{g_kinds[UtmToGeo]};
    reference.strInputFile = run.input.c_str();
    reference.strOutputFile = "referencia.dat";
    CCoordConverter converter;
    std::thread feeder = Feed(run.input.c_str(), data, 0, 0);
    EXPECT_EQ(RunFile(converter, reference, [](const CString&) {}), FileRunEnd::Completed);
    feeder.join();
    EXPECT_TRUE(ReadAll("salida.dat") == ReadAll("referencia.dat"));
}

// "Cancelar", and Esc and the close box that click it, stop a long run at its next report of
// progress, and so does a request to close the dialog from another program: the dialog stays open
// with the focus where it was, the existing output stays as it was with no temporary file beside
// it, the log says how far the run had come, and the bar and the button hide. Each way is asked for
// once, on the first tick the bar shows.
TEST_F(ConvertFile, LongRunIsCancelled)
{
    const std::string data = LongRunData();
#ifdef _WIN32
    const HWND hDlg = m_dlg.GetSafeHwnd();
    auto post = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    { ::PostMessageW(hWnd, message, wParam, lParam); };
    const HWND hField = ::GetDlgItem(hDlg, IDC_OUTPUT_FILE);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancelar", [&] { ClickWithMouse(::GetDlgItem(hDlg, IDC_CANCEL_RUN)); }},
        {"Esc", [&] { post(hField, WM_KEYDOWN, VK_ESCAPE, 1); }},
        {"Alt+F4", [&] { post(hField, WM_SYSKEYDOWN, VK_F4, 0x20000001); }},
        {"el cuadro de cierre", [&] { post(hDlg, WM_NCLBUTTONDOWN, HTCLOSE, 0); }},
        {"cerrar desde la barra de tareas", [&] { post(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"otro programa", [&] { ::SendMessageW(hDlg, WM_CLOSE, 0, 0); }},
    };
#else
    QWidget* pWindow = AfxGetWidget(&m_dlg);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancelar",
         [&]
         {
             QWidget* pCancel = AfxGetWidget(m_dlg.GetDlgItem(IDC_CANCEL_RUN));
             QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, {},
                               pCancel->geometry().center());
         }},
        {"Esc",
         [&]
         {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(AfxGetWidget(m_dlg.GetDlgItem(IDC_OUTPUT_FILE)), &press);
         }},
        {"el cuadro de cierre", [&] { pWindow->close(); }},
        {"otro programa",
         [&] { m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }},
    };
#endif
    const std::string before = "Proyecto: anterior\n";
    for (const auto& [way, askOnce] : ways)
    {
        SCOPED_TRACE(way);
        const std::function<void()>& ask = askOnce; // a lambda takes no structured binding
        std::ofstream("salida.dat", std::ios::binary) << before;
        m_dlg.m_strLog = "antes\r\n";
        m_dlg.UpdateData(FALSE);
        if (m_dlg.m_bProcessFile)
            Click(m_dlg, IDC_PROCESS_FILE); // Run checks it again
        bool bAsked = false;
        const CLongRun run = RunLong(data,
                                     [&]
                                     {
                                         if (!bAsked)
                                             ask();
                                         bAsked = true;
                                     });

        EXPECT_TRUE(bAsked);
        ExpectDialogAsBefore(run);
        EXPECT_TRUE(ReadAll("salida.dat") == before); // not the whole run's bytes on failure
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_NE(entry.path().filename().string().rfind(".rumbex-", 0), 0u) << entry.path();

        // The counts of the lines before the report that stopped it: the run stops at one of
        // its reports, every 4096 lines, and well before the end.
        const std::string log = TextOf(m_dlg, IDC_LOG).str();
        const std::string closing =
            "antes\r\nSe canceló el procesamiento del archivo " + run.input + "\r\n";
        ASSERT_EQ(log.substr(0, closing.size()), closing);
        long long nConverted = -1, nCopied = -1, nInvalid = -1;
        ASSERT_EQ(std::sscanf(log.c_str() + closing.size(),
                              "Registros convertidos: %lld; comentarios copiados: %lld; "
                              "registros no válidos escritos como comentario: %lld\r\n",
                              &nConverted, &nCopied, &nInvalid),
                  3)
            << log;
        EXPECT_EQ(log, closing + CountsLogLine({nConverted, nCopied, nInvalid}).str() + "\r\n");
        EXPECT_EQ(nInvalid, 0);
        EXPECT_EQ((nConverted + nCopied + 1) % 4096, 0) << nConverted + nCopied;
        EXPECT_LT(nConverted + nCopied, 200000);
    }
}

// Without a kind (a program can empty the selector; a person cannot) "Convertir" converts
// nothing and says nothing, in either mode.
TEST_F(ConvertFile, WithoutAKindNothingIsConverted)
{
    std::ofstream("salida.dat", std::ios::binary) << "Proyecto: anterior\n";
    Run(-1, "obra.dat", "salida.dat");
    Click(m_dlg, IDC_PROCESS_FILE);
    Click(m_dlg, IDC_CONVERT);
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{});
    EXPECT_EQ(ReadAll("salida.dat"), "Proyecto: anterior\n");
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\n");
}

TEST_F(ConvertFile, RefusedRunsLeaveFilesAlone)
{
    std::ofstream("salida.dat", std::ios::binary) << "Proyecto: anterior\n";
    std::filesystem::create_directory("carpeta");
    const std::string obra = ReadAll("obra.dat");
    const std::string input = "Error al abrir el archivo de entrada ...\n";
    const std::string output = "Error al abrir el archivo de salida ...\n";
    struct Case
    {
        int nKind;
        const char* input;
        const char* output;
        const char* finalZone;
        std::string message;
    };
    // A file that does not open gets one box: the open message, then which file and why.
    const Case cases[] = {
        {7, "obra.dat", "salida.dat", "", "Falta indicar la zona UTM final"},
        {5, "", "salida.dat", "", "No se ha especificado el archivo de entrada"},
        {5, "obra.dat", "", "", "No se ha especificado el archivo de salida"},
        {5, "falta.dat", "salida.dat", "", input + "El archivo \"falta.dat\" no existe."},
        {5, "carpeta", "salida.dat", "", input + "\"carpeta\" es una carpeta, no un archivo."},
        // The window system gives '?' for a character Windows-1252 lacks.
        {5, "ca?a.dat", "salida.dat", "",
         input + "No se pudo abrir \"ca?a.dat\" (el nombre tiene caracteres que no existen en "
                 "Windows-1252)."},
        {5, "obra.dat", "no-hay/salida.dat", "",
         output + "La carpeta de \"no-hay/salida.dat\" no existe."},
        {5, "obra.dat", "carpeta", "", output + "\"carpeta\" es una carpeta, no un archivo."},
        // The input named again as output would be replaced before it is read whole.
        {5, "obra.dat", "./obra.dat", "",
         output + "\"./obra.dat\" es el mismo archivo de entrada."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        m_prompts.m_messages.clear();
        Run(c.nKind, c.input, c.output, c.finalZone);
        EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{CString(c.message)});
        EXPECT_EQ(ReadAll("salida.dat"), "Proyecto: anterior\n");
        EXPECT_EQ(ReadAll("obra.dat"), obra);
        EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\n");
        Click(m_dlg, IDC_PROCESS_FILE); // back to point mode for the next case
    }
}

// A point and a file run of every kind, each in a dialog of its own. The point is a worked
// example of the reference points (by name); the run converts a small data file of the kind's
// input projection (tests/fixtures/runs) holding a heading line, a comment line and a record
// that is not valid among its stations, with the final meridian or zone below.
//
// The expected output of each run, runs/KIND.dat (KIND as rumbex-cli names it), was written by
// the Linux rumbex-cli, the same core the dialog runs, with runs/remake.sh (which says how to
// remake them; its finals are these). So that they do not merely repeat the program,
// ExpectedFilesAgreeWithReferencePoints checks the stations that are reference points.
struct CRunOfKind
{
    int nKind;
    const char* pszPointCase; // the name of a reference case of the kind, exact to the digit
    const char* pszInput;     // in runs/
    const char* pszFinal;     // the final meridian or zone of the run
    int nConverted;           // records converted; each input has one comment and one invalid
};

const CRunOfKind kRunsOfEveryKind[] = {
    {GeoToUtm, "the station in UTM", "geo.dat", "", 4},
    {GeoToTme, "the station in TME on 99 0", "geo.dat", "99 0", 4},
    {TmeToGeo, "TME on 99 0 back to geodetic", "tme.dat", "", 3},
    {TmeToUtm, "TME on 99 0 to UTM", "tme.dat", "", 3},
    {TmeToTme, "TME on 99 0 to 102 30", "tme.dat", "102 30", 3},
    {UtmToGeo, "UTM zone 14 back to geodetic", "utm.dat", "", 4},
    {UtmToTme, "UTM zone 14 to TME on 102 30", "utm.dat", "102 30", 4},
    // The run's final zone is not the point's.
    {UtmZoneChange, "UTM zone 14 to zone 13", "utm.dat", "14", 4},
};

const std::filesystem::path kRuns = std::filesystem::path(RUMBEX_FIXTURES) / "runs";

std::filesystem::path ExpectedRun(const CRunOfKind& run)
{
    return kRuns / (std::string(g_kinds[run.nKind].pszCliName) + ".dat");
}

// Makes the scratch folder the current one, with a copy of one input, so that the input is
// typed by its bare name and the output header names it as the expected file does.
class CRunFolder
{
public:
    explicit CRunFolder(const char* pszInput)
        : m_previous(std::filesystem::current_path()), m_dir(MakeScratchFolder("rumbex-runs-"))
    {
        EXPECT_FALSE(m_dir.empty());
        std::filesystem::copy_file(kRuns / pszInput, m_dir / pszInput);
        std::filesystem::current_path(m_dir);
    }
    ~CRunFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }
    CRunFolder(const CRunFolder&) = delete;
    CRunFolder& operator=(const CRunFolder&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_dir;
};

// The point's results and log block, then the run's output file, closing line and counts. The
// output header copies the input's project and date: "Fecha Proceso:" carries the input's date,
// not the day of the run, so the whole file is compared byte for byte, once each of the
// platform's line ends is read as "\n" (FromDisk: on Windows every line must end in CR LF).
TEST(ConvertEveryKind, PointThenFileRunAsOnEveryPlatform)
{
    const std::vector<CReferenceCase> cases = ReferenceCases();
    for (const CRunOfKind& run : kRunsOfEveryKind)
    {
        const CKindInfo& kind = g_kinds[run.nKind];
        SCOPED_TRACE(kind.pszCliName);
        auto point =
            std::find_if(cases.begin(), cases.end(),
                         [&](const CReferenceCase& c) { return c.name == run.pszPointCase; });
        ASSERT_NE(point, cases.end()) << run.pszPointCase;
        ASSERT_EQ(point->nKind, run.nKind);
        ASSERT_EQ(point->tolerance.unit, CTolerance::Exact);
        CRunFolder folder(run.pszInput);
        CScriptedPrompts prompts;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());

        const char* const input[4] = {point->input[0].c_str(), point->input[1].c_str(),
                                      point->input[2].c_str(), point->input[3].c_str()};
        TypePoint(dlg, run.nKind, input, "Cerro Alto");
        Click(dlg, IDC_CONVERT);
        // The kinds into geodetic coordinates leave the zone field as it was: empty.
        const std::array<std::string, 3> shown = {TextOf(dlg, IDC_OUT_NORTH).str(),
                                                  TextOf(dlg, IDC_OUT_EAST).str(),
                                                  TextOf(dlg, IDC_OUT_ZONE).str()};
        EXPECT_EQ(shown, point->expect);

        Click(dlg, IDC_PROCESS_FILE);
        Type(dlg, IDC_INPUT_FILE, run.pszInput);
        Type(dlg, IDC_OUTPUT_FILE, "salida.dat");
        Type(dlg, IDC_FINAL_ZONE, run.pszFinal);
        Click(dlg, IDC_CONVERT);
        EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>{});

        CString values = CString(point->expect[0].c_str()) + "\t" + point->expect[1].c_str();
        if (!reference_cases::IntoGeodetic(run.nKind))
            values += CString("\t") + point->expect[2].c_str();
        const CString log = CString(kind.pszLogTitle) + "\r\n" + kind.pszLogHeading + "\r\n" +
                            values + "\tCerro Alto\r\n\r\nSe terminó de procesar el archivo " +
                            run.pszInput +
                            "\r\nRegistros convertidos: " + std::to_string(run.nConverted).c_str() +
                            "; comentarios copiados: 1; registros no válidos escritos como "
                            "comentario: 1\r\n";
        EXPECT_EQ(TextOf(dlg, IDC_LOG), log);
        EXPECT_EQ(FromDisk(ReadAll("salida.dat")), ReadAll(ExpectedRun(run)));
    }
}

// The body lines of a data file that each give one output line: past its nHeader header
// lines, all but the heading lines, without their newlines.
std::vector<std::string> OutputtingLines(const std::string& bytes, size_t nHeader)
{
    std::vector<std::string> lines;
    for (std::string line : TextModeLines(bytes))
    {
        if (nHeader > 0)
        {
            --nHeader;
            continue;
        }
        if (line.back() == '\n')
            line.pop_back();
        if (line.empty() || line[0] != 'h')
            lines.push_back(line);
    }
    return lines;
}

// The expected files against the reference points: a station of the input that is the input of
// a reference case of the kind, with the run's final meridian or zone, has the case's values on
// its output line, within the case's tolerance. Each kind meets some: GeographicLib's exact
// projection where the reference points have it (geo-tme, tme-geo, utm-geo, utm-zona), and the
// worked examples, exact to the digit.
TEST(ConvertEveryKind, ExpectedFilesAgreeWithReferencePoints)
{
    const std::vector<CReferenceCase> cases = ReferenceCases();
    for (const CRunOfKind& run : kRunsOfEveryKind)
    {
        SCOPED_TRACE(g_kinds[run.nKind].pszCliName);
        const bool bGeodetic = reference_cases::IntoGeodetic(run.nKind);
        const auto in = OutputtingLines(ReadAll(kRuns / run.pszInput), 3);
        const auto out = OutputtingLines(ReadAll(ExpectedRun(run)), 7);
        ASSERT_EQ(in.size(), out.size());
        int nChecked = 0;
        for (const CReferenceCase& c : cases)
        {
            if (c.nKind != run.nKind || c.IsFailure() || c.input[kFinalField] != run.pszFinal)
                continue;
            // The record's fields, as the input file writes them, then the station name.
            std::string fields = c.input[0] + " " + c.input[1] + " ";
            if (!c.input[2].empty())
                fields += c.input[2] + " ";
            for (size_t i = 0; i < in.size(); ++i)
            {
                if (in[i].rfind(fields, 0) != 0)
                    continue;
                std::array<std::string, 3> got;
                std::istringstream line(out[i]);
                for (size_t n = 0; n < (bGeodetic ? 2u : 3u); ++n)
                    std::getline(line, got[n], '\t');
                EXPECT_TRUE(reference_cases::Agree(bGeodetic, got, c.expect, c.tolerance))
                    << c.Where() << ", line " << out[i];
                ++nChecked;
            }
        }
        EXPECT_GE(nChecked, 1) << "no station of " << run.pszInput << " is a reference point";
    }
}
} // namespace
