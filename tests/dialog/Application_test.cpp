// The application object, its resources and the About box.

#include "rumbex/Resource.h"
#include "rumbex/ResourceScript.h"
#include "rumbex/rumbex.h"
#include "rumbex/rumbexDlg.h"
#include "tests/mfc/QtTestMain.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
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

// Salir, Esc, the close box and Enter all end the dialog, and with it InitInstance.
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
        {"Enter", [](QWidget* w) { PressKey(w, Qt::Key_Return); }},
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

TEST(Application, EnterEndsAsOkAfterExchanging)
{
    CConverterDlg dlg;
    WhenModal(
        [](QWidget* w)
        {
            w->findChild<QWidget*>(QStringLiteral("1044"))
                ->setProperty("text", QStringLiteral("Estación 1"));
            PressKey(w, Qt::Key_Return);
        });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStation, "Estación 1");

    WhenModal([](QWidget* w) { PressKey(w, Qt::Key_Escape); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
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
