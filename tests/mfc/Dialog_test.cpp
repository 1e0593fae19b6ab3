// Dialogs from templates, data exchange and the controls' operations.

#include "tests/mfc/TestScript.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/Platform.h"

#include <cmath>
#include <gtest/gtest.h>
#ifndef _WIN32
#include "platform/mfc/BackendQt.h"

#include <QFontInfo>
#include <QFontMetrics>
#endif

namespace
{
class CExchangeDlg : public CSampleDlg
{
public:
    CEdit m_ctlEdit;
    CComboBox m_ctlCombo;
    CStatic m_ctlLabel;
    CEdit m_ctlLog;
    CString m_strEdit;
    CString m_strLabel;
    CString m_strLog;
    int m_nIndex = -1;
    BOOL m_bCheck = FALSE;
    int m_nExchanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++m_nExchanges;
        DDX_Control(pDX, IDC_SAMPLE_EDIT, m_ctlEdit);
        DDX_Control(pDX, IDC_SAMPLE_COMBO, m_ctlCombo);
        DDX_Control(pDX, IDC_SAMPLE_LABEL, m_ctlLabel);
        DDX_Control(pDX, IDC_SAMPLE_LOG, m_ctlLog);
        DDX_Text(pDX, IDC_SAMPLE_EDIT, m_strEdit);
        DDX_Text(pDX, IDC_SAMPLE_LABEL, m_strLabel);
        DDX_Text(pDX, IDC_SAMPLE_LOG, m_strLog);
        DDX_CBIndex(pDX, IDC_SAMPLE_COMBO, m_nIndex);
        DDX_Check(pDX, IDC_SAMPLE_CHECK, m_bCheck);
    }
};

class Dialogs : public testing::Test
{
protected:
    void SetUp() override { UseTestScript(); }
};

TEST_F(Dialogs, CreateInitialisesWithoutALoop)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.m_nExchanges, 1);
    EXPECT_FALSE(dlg.IsModalLoopRunning());
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetWindowText(), "Muestra");
    EXPECT_EQ(dlg.m_ctlCombo.GetCurSel(), -1); // filling the list selects nothing
    EXPECT_EQ(dlg.m_strLabel, "Etiqueta");     // the label keeps its template text
    EXPECT_EQ(dlg.m_ctlLabel.GetWindowText(), "Etiqueta");

    CDialog missing(999);
    EXPECT_FALSE(missing.Create());
    EXPECT_EQ(missing.DoModal(), -1);
}

// The template's MS Sans Serif 8 pt is not here: its narrow stand-in draws the text, and four
// dialog units across and eight down stay the designer's cell, 6 by 13 pixels at 96 dpi.
TEST_F(Dialogs, DialogUnitsKeepTheDesignersCell)
{
    SKIP_ON_WINDOWS("the dialog manager draws the system's dialog font (tests/mfcwindows)");
#ifndef _WIN32
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QFont font = AfxGetWidget(&dlg)->font();
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans Narrow"));
    const double dScale = QFontMetrics(font).fontDpi() / 96.0;
    EXPECT_EQ(dlg.DluToPixelsX(4), std::lround(6 * dScale));
    EXPECT_EQ(dlg.DluToPixelsY(8), std::lround(13 * dScale));
#endif
}

TEST_F(Dialogs, ExchangeBothWaysAndAttachOnce)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const HWND hEdit = dlg.m_ctlEdit.GetSafeHwnd();
    ASSERT_TRUE(dlg.m_ctlEdit.IsAttached());

    dlg.m_strEdit = "Año 1998";
    dlg.m_strLabel = "";
    dlg.m_strLog = "a\r\nb\r\nc";
    dlg.m_nIndex = 2;
    dlg.m_bCheck = 3;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.m_ctlEdit.GetSafeHwnd(), hEdit);
    EXPECT_EQ(dlg.m_ctlEdit.GetWindowText(), "Año 1998");
    EXPECT_EQ(dlg.m_ctlLabel.GetWindowText(), ""); // after the first exchange, empty is empty
    EXPECT_EQ(dlg.m_ctlLog.GetLineCount(), 3);
    EXPECT_EQ(dlg.m_ctlCombo.GetCurSel(), 2);

    dlg.m_ctlEdit.ShowWindow(SW_HIDE);
    dlg.m_ctlEdit.EnableWindow(FALSE);
    dlg.m_ctlEdit.SetWindowText("oculto");
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_strEdit, "oculto");
    EXPECT_EQ(dlg.m_strLog, "a\r\nb\r\nc");
    EXPECT_EQ(dlg.m_nIndex, 2);
    EXPECT_EQ(dlg.m_bCheck, 1);
    EXPECT_EQ(dlg.m_ctlEdit.GetStyle() & (WS_VISIBLE | WS_DISABLED), WS_DISABLED);
}

TEST_F(Dialogs, ComboSelection)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(ComboItems(dlg.m_ctlCombo).size(), 3u);
    EXPECT_EQ(dlg.m_ctlCombo.SetCurSel(1), 1);
    EXPECT_EQ(dlg.m_ctlCombo.SetCurSel(3), CComboBox::CB_ERR); // out of range clears
    EXPECT_EQ(dlg.m_ctlCombo.GetCurSel(), -1);
}

TEST_F(Dialogs, LogScrollsByLines)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (int i = 0; i < 40; ++i)
    {
        CString line;
        line.Format("línea %d\r\n", i);
        dlg.m_strLog += line;
    }
    dlg.UpdateData(FALSE);
    dlg.ShowWindow(SW_SHOW);
    AfxPumpWaitingMessages();
    EXPECT_EQ(dlg.m_ctlLog.GetLineCount(), 41);
    EXPECT_EQ(FirstVisibleLine(dlg.m_ctlLog), 0);
    dlg.m_ctlLog.LineScroll(10);
    EXPECT_EQ(FirstVisibleLine(dlg.m_ctlLog), 10);
}

// Keys in a modal run: Esc cancels, Enter is IDOK unless a push button has the focus, in which
// case that button takes it.
TEST_F(Dialogs, ModalKeys)
{
    CExchangeDlg dlg;
    WhenModal([](HWND hDlg) { PressEscape(hDlg); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    WhenModal(
        [](HWND hDlg)
        {
            SetControlText(hDlg, IDC_SAMPLE_EDIT, "escrito");
            PressEnter(hDlg, true);
        });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strEdit, "escrito");
    EXPECT_FALSE(dlg.m_ctlEdit.IsAttached()); // the window died with its run

    WhenModal(
        [&dlg](HWND hDlg)
        {
            if (FocusControl(hDlg, IDC_SAMPLE_BUTTON))
                PressEnter(hDlg);
            dlg.EndDialog(IDCANCEL);
        });
    const int nClicks = dlg.m_nClicks;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nClicks, nClicks + 1);
}
} // namespace
