// The application object, its resources and the About box.

#include "rumbex/Resource.h"
#include "rumbex/ResourceScript.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/rumbex.h"
#include "rumbex/rumbexDlg.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/mfc/QtTestMain.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <gtest/gtest.h>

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
        return IDOK;
    }
    int FileDialog(const AfxFileDialogRequest&, CString&) override { return IDCANCEL; }

    CString m_caption;
    CString m_text;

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

TEST(Application, HelpSaysThereIsNoHelpFile)
{
    CRecordingPrompts prompts;
    AfxWinInit("/nonexistent/rumbex");
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SendMessage(WM_COMMAND, ID_HELP, 0);
    EXPECT_EQ(prompts.m_caption, "rumbex");
    EXPECT_EQ(prompts.m_text, "No se encuentra el archivo de ayuda /nonexistent/rumbex.HLP.");
}

// Salir, Esc and the close box end the dialog, and with it InitInstance.
TEST(Application, EveryWayOutEndsTheProgram)
{
    struct Way
    {
        const char* name;
        std::function<void(QWidget*)> act;
    };
    const Way ways[] = {
        {"Salir", [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("2"))->click(); }},
        {"Esc", [](QWidget* w) { PressKey(w, Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        bool bActed = false;
        WhenModal(
            [&](QWidget* w)
            {
                bActed = true;
                way.act(w);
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
        const char* focus; // id of the control with the focus
        int key;
        Qt::KeyboardModifiers modifiers;
        bool bEnds;      // the dialog ends, as IDCANCEL
        bool bConverts;  // the typed point reaches the log
        bool bMenuOpens; // the system menu opens
    };
    const Case cases[] = {
        {"Enter in a field", "1019", Qt::Key_Return, Qt::NoModifier, false, true, false},
        {"keypad Enter in the station", "1044", Qt::Key_Enter, Qt::NoModifier, false, true, false},
        {"Enter on the selector", "1012", Qt::Key_Return, Qt::NoModifier, false, true, false},
        {"Enter on the check box", "1023", Qt::Key_Return, Qt::NoModifier, false, true, false},
        {"Enter on Convertir", "1032", Qt::Key_Return, Qt::NoModifier, false, true, false},
        {"Enter on Salir", "2", Qt::Key_Return, Qt::NoModifier, true, false, false},
        {"Esc in a field", "1019", Qt::Key_Escape, Qt::NoModifier, true, false, false},
        {"Shift+F10 in a field", "1020", Qt::Key_F10, Qt::ShiftModifier, false, false, true},
        {"Shift+F10 on the selector", "1012", Qt::Key_F10, Qt::ShiftModifier, false, false, true},
        {"Menu key in a field", "1019", Qt::Key_Menu, Qt::NoModifier, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConverterDlg dlg;
        QStringList menuItems;
        bool bStillRunning = false;
        WhenModal(
            [&](QWidget* w)
            {
                const char* const point[] = {"2147874.307", "486432.821", "14"};
                for (int i = 0; i < 3; ++i)
                    Type(dlg, IDC_INPUT1 + i, point[i]);
                ChooseKind(dlg, UtmToGeo);
                QWidget* pFocus = w->findChild<QWidget*>(QString::fromLatin1(c.focus));
                w->activateWindow();
                pFocus->setFocus();
                QApplication::processEvents();
                EXPECT_EQ(w->focusWidget(), pFocus);
                // An opened menu is read and closed; it runs its own loop meanwhile.
                QTimer::singleShot(0,
                                   [&]
                                   {
                                       if (QWidget* pPopup = QApplication::activePopupWidget())
                                       {
                                           for (QAction* pAction : pPopup->actions())
                                               menuItems << pAction->text();
                                           pPopup->close();
                                       }
                                   });
                if (c.key == Qt::Key_Menu)
                {
                    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                           pFocus->mapToGlobal(QPoint(2, 2)));
                    QApplication::sendEvent(pFocus, &menu);
                }
                else
                {
                    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
                    QApplication::sendEvent(pFocus, &press);
                }
                QApplication::processEvents();
                bStillRunning = dlg.IsModalLoopRunning() && w->isVisible();
                if (bStillRunning)
                    dlg.EndDialog(IDCANCEL);
            });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(bStillRunning, !c.bEnds);
        EXPECT_EQ(dlg.m_strLog.Find("Conversión de Coordenadas UTM a Geodésicas") == 0, c.bConverts)
            << dlg.m_strLog.GetString();
        EXPECT_EQ(menuItems.contains(QStringLiteral("&Acerca de rumbex...")), c.bMenuOpens);
    }
}

// Without a graphical display both programs say so in Spanish and end with status 1, rather
// than the window system aborting them with its own English text.
TEST(Application, WithoutADisplayBothProgramsSaySo)
{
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
}

TEST(Resources, StringIconAndVersionBlock)
{
    CString text;
    EXPECT_TRUE(AfxLoadString(IDS_ABOUTBOX, text));
    EXPECT_EQ(text, "&Acerca de rumbex...");
    EXPECT_FALSE(AfxLoadString(999, text));

    const HICON hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(hIcon, nullptr);
    const QList<QSize> sizes = AfxIconToQIcon(hIcon).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    CConverterDlg dlg;
    EXPECT_EQ(dlg.m_hIcon, hIcon);

    const unsigned short version[] = {1, 0, 0, 1};
    EXPECT_TRUE(std::equal(version, version + 4, g_versionInfo.fileVersion));
    EXPECT_TRUE(std::equal(version, version + 4, g_versionInfo.productVersion));
    EXPECT_EQ(g_versionInfo.language, 0x0C0A);
    EXPECT_EQ(g_versionInfo.codePage, 1200);
    const std::pair<const char*, const char*> expected[] = {
        {"CompanyName", ""},
        {"FileDescription", "Aplicación MFC rumbex"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "rumbex"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "rumbex.EXE"},
        {"ProductName", "Aplicación rumbex"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    ASSERT_EQ(g_versionInfo.stringCount, 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_STREQ(g_versionInfo.strings[i].key, expected[i].first);
        EXPECT_STREQ(g_versionInfo.strings[i].value, expected[i].second);
    }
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

    QStringList texts;
    bool bIconShown = false;
    for (QLabel* pLabel : about.GetWidget()->findChildren<QLabel*>())
    {
        if (!pLabel->pixmap().isNull())
            bIconShown = true;
        else
            texts << pLabel->text();
    }
    EXPECT_TRUE(bIconShown);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], QStringLiteral("rumbex Versión 1.0"));
    for (const QString& line : texts)
        EXPECT_FALSE(line.trimmed().isEmpty());

    // Aceptar is the About box's default button: Enter ends it as IDOK.
    WhenModal([](QWidget* w) { PressKey(w, Qt::Key_Return); });
    CAboutBox modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
}
} // namespace
