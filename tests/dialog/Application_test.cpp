// The application object, its resources and the About box.

#include "rumbex/Resource.h"
#include "rumbex/ResourceScript.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/rumbex.h"
#include "rumbex/rumbexDlg.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/DialogDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include "platform/mfc/BackendQt.h"
#include <QIcon>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
class CRecordingPrompts : public CPromptHook
{
public:
    CRecordingPrompts() : m_pOld(AfxSetPromptHook(this)) {}
    ~CRecordingPrompts() override { AfxSetPromptHook(m_pOld); }
    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        m_caption = request.caption;
        m_text = request.text;
        m_nType = request.nType;
        return IDOK;
    }
    int FileDialog(const AfxFileDialogRequest&, CString&) override { return IDCANCEL; }
    BOOL ShowDocument(const CString& strPath) override
    {
        m_document = strPath;
        return m_bBrowser;
    }

    CString m_caption;
    CString m_text;
    UINT m_nType = 0;
    CString m_document;
    BOOL m_bBrowser = TRUE;

private:
    CPromptHook* m_pOld;
};

TEST(Application, MessageBoxCaptionFollowsProgramFileName)
{
    CRecordingPrompts prompts;
    AfxWinInit("/opt/otra/convertidor.exe");
    EXPECT_STREQ(AfxGetAppName(), "convertidor");

    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.MessageBox("mensaje");
    EXPECT_EQ(prompts.m_caption, "convertidor");
    EXPECT_EQ(prompts.m_text, "mensaje");
    dlg.MessageBox("mensaje", "propio");
    EXPECT_EQ(prompts.m_caption, "propio");

    AfxWinInit("/usr/bin/rumbex");
    AfxMessageBox("otro");
    EXPECT_EQ(prompts.m_caption, "rumbex");
}

// F1 opens the guide named after the program in the browser: the copy beside the program (a
// build's bin/) first, then the installed one in share/<program>/ beside the program's bin/.
// Without the guide, or without a browser, a message box says where it is or was looked for.
TEST(Application, HelpOpensTheGuideOrSaysWhereItIs)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rumbex-guia-" + std::to_string(::getpid()));
    // Paths as the system writes them (backslashes on Windows).
    const std::string bin = (root / "bin").make_preferred().string();
    const std::string beside = (root / "bin" / "rumbex.html").make_preferred().string();
    const std::string installed =
        (root / "share" / "rumbex" / "rumbex.html").make_preferred().string();
    struct Case
    {
        const char* name;
        std::vector<std::string> guides; // the copies that exist
        BOOL bBrowser;                   // a browser starts
        std::string opened;              // the guide handed to the browser
        std::string message;             // the message box, empty for none
        UINT nIcon;
    };
    const Case cases[] = {
        {"beside the program", {beside, installed}, TRUE, beside, "", 0},
        {"installed", {installed}, TRUE, installed, "", 0},
        {"no browser",
         {installed},
         FALSE,
         installed,
         "No se pudo abrir un navegador para mostrar la guía del usuario.\n"
         "Ábrala con cualquier navegador; está en:\n" +
             installed,
         MB_ICONINFORMATION},
        {"not installed",
         {},
         TRUE,
         "",
         "No se encuentra la guía del usuario: no está instalada. Se buscó en:\n" + beside + "\n" +
             installed,
         MB_ICONWARNING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "share/rumbex");
        std::filesystem::create_directories(root / "bin");
        for (const std::string& guide : c.guides)
            std::ofstream(guide) << "<html></html>\n";
        CRecordingPrompts prompts;
        prompts.m_bBrowser = c.bBrowser;
        AfxWinInit((bin + "/rumbex").c_str());
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.SendMessage(WM_COMMAND, ID_HELP, 0);
        EXPECT_EQ(prompts.m_document, c.opened.c_str());
        EXPECT_EQ(prompts.m_text, c.message.c_str());
        if (!c.message.empty())
        {
            EXPECT_EQ(prompts.m_caption, "rumbex");
            EXPECT_EQ(prompts.m_nType, MB_OK | c.nIcon);
        }
    }
    std::filesystem::remove_all(root);
}

// A message box given no icon shows the one its buttons call for, whichever way it is asked
// for; an icon given is kept. The window system's box shows the icon the hook is handed.
TEST(Application, MessageBoxesCarryAnIcon)
{
    struct Case
    {
        const char* name;
        std::function<void(CWnd&)> ask;
        UINT nType; // what the prompt is asked with
    };
    const Case cases[] = {
        {"a conversion's message", [](CWnd& w) { w.MessageBox("m"); }, MB_OK | MB_ICONWARNING},
        {"OK and Cancel", [](CWnd& w) { w.MessageBox("m", nullptr, MB_OKCANCEL); },
         MB_OKCANCEL | MB_ICONWARNING},
        {"Yes and No", [](CWnd& w) { w.MessageBox("m", nullptr, MB_YESNO); },
         MB_YESNO | MB_ICONQUESTION},
        {"Yes and No with a warning",
         [](CWnd& w) { w.MessageBox("m", nullptr, MB_YESNO | MB_ICONWARNING); },
         MB_YESNO | MB_ICONWARNING},
        {"information", [](CWnd&) { AfxMessageBox("m", MB_OK | MB_ICONINFORMATION); },
         MB_OK | MB_ICONINFORMATION},
        {"an error", [](CWnd&) { AfxMessageBox("m", MB_ICONERROR); }, MB_OK | MB_ICONERROR},
        {"the application's box", [](CWnd&) { AfxMessageBox("m"); }, MB_OK | MB_ICONWARNING},
        {"the application's question", [](CWnd&) { AfxMessageBox("m", MB_YESNO); },
         MB_YESNO | MB_ICONQUESTION},
    };
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingPrompts prompts;
        c.ask(dlg);
        EXPECT_EQ(prompts.m_nType, c.nType);
    }

    // The window system's own box, read while it is up and closed; on Windows its button speaks
    // Spanish (where the system has Spanish texts, as Wine has).
    const std::pair<UINT, UINT> shown[] = {
        {MB_OK, MB_ICONWARNING},
        {MB_YESNO, MB_ICONQUESTION},
        {MB_OK | MB_ICONINFORMATION, MB_ICONINFORMATION},
    };
    for (const auto& [nType, nIcon] : shown)
    {
        ShownMessageBox seen;
        ReadNextMessageBox(seen);
        dlg.MessageBox("m", nullptr, nType);
        EXPECT_EQ(seen.nIcon, nIcon) << nType;
#ifdef _WIN32 // Qt's Spanish texts come with its translator, which only the program's entry loads
        if ((nType & MB_TYPEMASK) == MB_OK)
        {
            EXPECT_EQ(seen.buttons, std::vector<CString>{"Aceptar"}) << nType;
        }
#endif
    }
}

// Salir, Esc and the close box end the dialog, and with it InitInstance.
TEST(Application, EveryWayOutEndsTheProgram)
{
    struct Way
    {
        const char* name;
        std::function<void(HWND)> act;
    };
    const Way ways[] = {
        {"Salir", [](HWND hDlg) { ClickDialogButton(hDlg, IDCANCEL); }},
        {"Esc", [](HWND hDlg) { PressEscape(hDlg); }},
        {"close box", [](HWND hDlg) { PressCloseBox(hDlg); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        bool bActed = false;
        WhenModal(
            [&](HWND hDlg)
            {
                bActed = true;
                way.act(hDlg);
            });
        EXPECT_EQ(theApp.InitInstance(), FALSE);
        EXPECT_TRUE(bActed);
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    }
}

// The keys of the running dialog, each pressed on the control that has the focus. Enter is
// "Convertir" from every control but a push button, which takes it for itself; the system menu
// opens from the keyboard in an edit field too, whose own menu would open otherwise.
TEST(Application, KeysOfTheDialog)
{
    struct Case
    {
        const char* name;
        int focus; // id of the control with the focus
        DialogKey key;
        bool bEnds;      // the dialog ends, as IDCANCEL
        bool bConverts;  // the typed point reaches the log
        bool bMenuOpens; // the system menu opens
    };
    using K = DialogKey;
    const Case cases[] = {
        {"Enter in a field", IDC_INPUT1, K::Enter, false, true, false},
        {"keypad Enter in the station", IDC_STATION, K::KeypadEnter, false, true, false},
        {"Enter on the selector", IDC_KIND, K::Enter, false, true, false},
        {"Enter on the check box", IDC_PROCESS_FILE, K::Enter, false, true, false},
        {"Enter on Convertir", IDC_CONVERT, K::Enter, false, true, false},
        {"Enter on Salir", IDCANCEL, K::Enter, true, false, false},
        {"Esc in a field", IDC_INPUT1, K::Escape, true, false, false},
        {"Shift+F10 in a field", IDC_INPUT2, K::ShiftF10, false, false, true},
        {"Shift+F10 on the selector", IDC_KIND, K::ShiftF10, false, false, true},
        {"Menu key in a field", IDC_INPUT1, K::MenuKey, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConverterDlg dlg;
        std::vector<CString> menuItems;
        bool bStillRunning = false;
        WhenModal(
            [&](HWND hDlg)
            {
                const char* const point[] = {"2147874.307", "486432.821", "14"};
                for (int i = 0; i < 3; ++i)
                    Type(dlg, IDC_INPUT1 + i, point[i]);
                ChooseKind(dlg, UtmToGeo);
                EXPECT_TRUE(FocusControl(hDlg, c.focus));
                // An opened menu is read and closed; it runs its own loop meanwhile.
                ReadNextPopupMenu(menuItems);
                PressKeyInFocus(hDlg, c.key);
                bStillRunning = dlg.IsModalLoopRunning() && dlg.IsWindowVisible();
                if (bStillRunning)
                    dlg.EndDialog(IDCANCEL);
            });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(bStillRunning, !c.bEnds);
        EXPECT_EQ(dlg.m_strLog.Find("Conversión de Coordenadas UTM a Geodésicas") == 0, c.bConverts)
            << dlg.m_strLog.GetString();
        EXPECT_EQ(std::count(menuItems.begin(), menuItems.end(), CString("&Acerca de rumbex...")),
                  c.bMenuOpens ? 1 : 0);
    }
}

// Without a graphical display both programs say so in Spanish and end with status 1, rather
// than the window system aborting them with its own English text.
TEST(Application, WithoutADisplayBothProgramsSaySo)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has a desktop to show windows on; no display is X's case";
#else
    // No desktop at all, or the X desktop asked for by name where there is none.
    for (const char* pszEnvironment : {"-u QT_QPA_PLATFORM", "QT_QPA_PLATFORM=xcb"})
        for (const char* pszProgram : {"rumbex", "portada"})
        {
            SCOPED_TRACE(std::string(pszProgram) + " " + pszEnvironment);
            // A program that hung instead of ending is stopped after a minute, and fails.
            const std::string command =
                std::string("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY ") + pszEnvironment +
                " " + RUMBEX_PROGRAMS + "/" + pszProgram + " 2>&1";
            FILE* pPipe = popen(command.c_str(), "r");
            ASSERT_NE(pPipe, nullptr);
            std::string output;
            char buffer[256];
            while (size_t n = fread(buffer, 1, sizeof buffer, pPipe))
                output.append(buffer, n);
            const int nStatus = pclose(pPipe);
            EXPECT_TRUE(WIFEXITED(nStatus));
            EXPECT_EQ(WEXITSTATUS(nStatus), 1);
            EXPECT_EQ(output, "No hay una pantalla gr\xC3\xA1"
                              "fica donde mostrar la ventana; para "
                              "convertir sin ventanas use rumbex-cli\n");
        }
#endif
}

// The version block is the Windows program file's; tests/resources reads it there.
TEST(Resources, StringAndIcon)
{
    CString text;
    EXPECT_TRUE(AfxLoadString(IDS_ABOUTBOX, text));
    EXPECT_EQ(text, "&Acerca de rumbex...");
    EXPECT_FALSE(AfxLoadString(999, text));

#ifndef _WIN32 // on Windows the icon is a resource of the program's .exe (tests/resources)
    const HICON hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(hIcon, nullptr);
    const QList<QSize> sizes = AfxIconToQIcon(hIcon).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    CConverterDlg dlg;
    EXPECT_EQ(dlg.m_hIcon, hIcon);
#endif
}

TEST(AboutBox, TextsIconAndButton)
{
    const DLGTEMPLATE& t = g_aboutDialogTemplate;
    EXPECT_EQ(t.id, 100u);
    EXPECT_EQ(t.cx, 263);
    EXPECT_EQ(t.cy, 74);
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);

    CAboutBox about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.GetWindowText(), "Acerca de rumbex");
    EXPECT_EQ(about.GetDlgItem(IDOK)->GetWindowText(), "Aceptar");

    bool bIconShown = false;
    const std::vector<CString> texts = LabelTexts(about, bIconShown);
#ifndef _WIN32 // the icon is the .exe's own resource on Windows, which the suite lacks
    EXPECT_TRUE(bIconShown);
#endif
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "rumbex Versi\xF3n 1.0");
    for (const CString& line : texts)
        EXPECT_NE(std::string(line.GetString()).find_first_not_of(' '), std::string::npos);

    // Aceptar is the About box's default button: Enter ends it as IDOK.
    WhenModal([](HWND hDlg) { PressEnter(hDlg); });
    CAboutBox modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
}
} // namespace
