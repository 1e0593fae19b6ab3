// "Convertir" through the dialog: one point into the output fields and the log, and a whole
// data file, with the messages a person sees.

#include "rumbex/core/ConversionKind.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/Platform.h"
#include "tests/support/ReferenceCases.h"

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "rumbex/core/ConvertRun.h"

#ifndef _WIN32
#include "platform/mfc/qt/QtWindows.h"
#include "tests/mfc/QtTestMain.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#endif

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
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
    dlg.m_strOutZone = "previa";
    dlg.m_strLog = "antes\r\n";
    dlg.UpdateData(FALSE);
    TypePoint(dlg, nKind, input, "Cerro Alto");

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
        {3, {"21487a3", "486427.392", "99 x", ""}, "El Norte no debe incluir letras, solo números"},
        {7, {"2147874.307", "486432.821", "14", ""}, "Falta indicar la zona UTM final"},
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
        dlg.m_strOutNorth = "1.000";
        dlg.m_strLog = "antes\r\n";
        dlg.UpdateData(FALSE);
        TypePoint(dlg, c.nKind, c.input, "Cerro Alto");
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
    EXPECT_EQ(FromDisk(ReadAll("obra-geo.dat")),
              ReadAll(std::filesystem::path(RUMBEX_FIXTURES) / "obra-geo.dat"));
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\nSe terminó de procesar el archivo obra.dat\r\n"
                                      "Registros convertidos: 1; comentarios copiados: 1; "
                                      "registros no válidos escritos como comentario: 1\r\n");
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

#ifndef _WIN32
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

// A run that lasts past the half second shows its progress over "Convertir" and keeps the
// window drawn, refuses what could start or alter another run meanwhile (keys, the mouse, the
// close box and a second "Convertir"), and writes the bytes a run without a window writes.
TEST_F(ConvertFile, LongRunShowsProgressAndRefusesAnotherRun)
{
    SKIP_ON_WINDOWS("the run is fed through a FIFO and watched through Qt's events");
#ifndef _WIN32
    std::string data = "Proyecto: Grande\nProyeccion: UTM\nFecha Proceso: 12/03/2002\n";
    for (int i = 0; i < 400000; ++i)
        data += i % 100 ? "2147874.307 486432.821 14 Cerro Alto\n" : "# nota\n";
    ASSERT_EQ(mkfifo("grande.dat", 0600), 0);

    QWidget* pWindow = AfxGetWidget(&m_dlg);
    auto* pConvert = qobject_cast<QPushButton*>(AfxGetWidget(m_dlg.GetDlgItem(IDC_CONVERT)));
    QWidget* pField = AfxGetWidget(m_dlg.GetDlgItem(IDC_OUTPUT_FILE));
    int nTicks = 0;
    int nShownTicks = 0;
    QTimer tick;
    QObject::connect(
        &tick, &QTimer::timeout,
        [&]
        {
            ++nTicks;
            if (!IsShown(m_dlg, IDC_PROGRESS))
                return;
            ++nShownTicks;
            for (int key : {Qt::Key_Return, Qt::Key_Escape})
            {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(pField, &press);
            }
            const QPointF centre(pConvert->width() / 2.0, pConvert->height() / 2.0);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            {
                QMouseEvent mouse(type, centre, pConvert->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(pConvert, &mouse);
            }
            pConvert->click(); // as a program would: the dialog ignores it
            // A click from the window system moves no focus either: an Enter after the run
            // must not land on "Salir".
            QWidget* pSalir = AfxGetWidget(m_dlg.GetDlgItem(IDCANCEL));
            QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, {},
                              pSalir->geometry().center());
            pWindow->close();
        });
    pWindow->show();
    QWidget* pFocus = AfxGetWidget(m_dlg.GetDlgItem(IDC_KIND));
    pWindow->activateWindow();
    QApplication::processEvents();
    pFocus->setFocus();
    ASSERT_EQ(pWindow->focusWidget(), pFocus);
    tick.start(20);
    std::thread feeder = Feed("grande.dat", data, 100000, 700);
    Run(5, "grande.dat", "salida.dat");
    feeder.join();
    tick.stop();

    EXPECT_GT(nShownTicks, 0);
    EXPECT_EQ(nShownTicks, nTicks); // the window is served only once the bar is up
    EXPECT_FALSE(IsShown(m_dlg, IDC_PROGRESS));
    EXPECT_TRUE(pWindow->isVisible()); // neither Esc nor the close box ended the dialog
    EXPECT_EQ(m_dlg.GetResult(), -1);
    EXPECT_EQ(pWindow->focusWidget(), pFocus);
    EXPECT_EQ(m_dlg.GetStyle() & WS_DISABLED, 0u);
    EXPECT_TRUE(m_prompts.m_messages.empty());
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), "antes\r\nSe terminó de procesar el archivo grande.dat\r\n"
                                      "Registros convertidos: 396000; comentarios copiados: "
                                      "4000; registros no válidos escritos como comentario: "
                                      "0\r\n");

    CFileRun run;
    run.nKind = 5;
    run.strInputFile = "grande.dat";
    run.strOutputFile = "referencia.dat";
    CCoordConverter converter;
    feeder = Feed("grande.dat", data, 0, 0);
    EXPECT_TRUE(RunFile(converter, run, [](const CString&) {}));
    feeder.join();
    EXPECT_TRUE(ReadAll("salida.dat") == ReadAll("referencia.dat"));
#endif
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
} // namespace
