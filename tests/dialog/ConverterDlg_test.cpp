// The converter's main dialog as its template builds it, and its data exchange.

#include "rumbex/Resource.h"
#include "rumbex/ResourceScript.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/rumbexDlg.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/mfc/QtTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv)
{
    return RunQtTests(argc, argv);
}

namespace
{
// The dialog as its template and the first exchange leave it, before its own initialisation
// selects a kind and relabels the fields.
class CTemplateOnlyDlg : public CConverterDlg
{
protected:
    // Skips CConverterDlg's own initialisation on purpose.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    BOOL OnInitDialog() override { return CDialog::OnInitDialog(); }
};

// What a control is, from its class and style.
std::string KindOf(const DLGITEMTEMPLATE& item)
{
    switch (item.kind)
    {
    case DlgClass::Static:
        return (item.style & SS_TYPEMASK) == SS_CENTER ? "static-centre"
               : (item.style & SS_TYPEMASK) == SS_ICON ? "icon"
                                                       : "static-left";
    case DlgClass::ComboBox:
        return "combo";
    case DlgClass::Progress:
        return "progress";
    case DlgClass::Edit:
        return "edit";
    case DlgClass::Button:
        switch (item.style & BS_TYPEMASK)
        {
        case BS_AUTOCHECKBOX:
            return "check";
        case BS_GROUPBOX:
            return "group";
        case BS_DEFPUSHBUTTON:
            return "default-push";
        default:
            return "push";
        }
    }
    return "?";
}

struct ControlRow
{
    int id;
    const char* kind;
    const char* text;
    int x, y, cx, cy;
    DWORD styles; // besides the kind's own bits
    bool visible;
    bool enabled;
};

constexpr DWORD FIELD = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD RESULT = FIELD | ES_READONLY;

// The converter's main dialog, control by control, in tab order.
const ControlRow mainRows[] = {
    {-1, "static-left", "Tipo de Conversión:", 29, 10, 64, 8, WS_GROUP, true, true},
    {1012, "combo", "", 95, 9, 92, 84, CBS_DROPDOWNLIST | WS_TABSTOP, true, true},
    {1023, "check", "Procesar Archivo", 201, 10, 70, 10, WS_TABSTOP, true, true},
    {1028, "static-left", "Archivo Entrada", 55, 29, 52, 8, WS_GROUP, true, false},
    {1024, "edit", "", 21, 41, 112, 14, FIELD, true, false},
    {1027, "push", "...", 135, 41, 12, 14, WS_TABSTOP, true, false},
    {1029, "static-left", "Archivo Salida", 191, 29, 46, 8, WS_GROUP, true, false},
    {1025, "edit", "", 157, 41, 112, 14, FIELD, true, false},
    {1026, "push", "...", 271, 41, 12, 14, WS_TABSTOP, true, false},
    {1030, "static-centre", "Zona Final", 295, 29, 58, 8, WS_GROUP, false, false},
    {1031, "edit", "", 307, 41, 34, 14, FIELD, false, false},
    {1015, "static-centre", "Norte (mts.)", 33, 73, 60, 8, WS_GROUP, true, true},
    {1019, "edit", "", 35, 84, 55, 14, FIELD, true, true},
    {1016, "static-centre", "Este (mts.)", 119, 73, 70, 8, WS_GROUP, true, true},
    {1020, "edit", "", 125, 84, 59, 14, FIELD, true, true},
    {1017, "static-centre", "MC (g  m)", 195, 74, 73, 8, WS_GROUP, true, true},
    {1021, "edit", "", 209, 84, 44, 14, FIELD, true, true},
    {1018, "static-centre", "Zona", 275, 74, 73, 8, WS_GROUP, false, true},
    {1022, "edit", "", 289, 84, 44, 14, FIELD, false, true},
    {1032, "default-push", "Convertir", 73, 242, 124, 14, WS_TABSTOP, true, true},
    {IDCANCEL, "push", "Salir", 223, 242, 50, 14, WS_TABSTOP, true, true},
    {1034, "group", "Datos de Entrada", 9, 61, 345, 64, BS_CENTER, true, true},
    {-1, "group", "Datos de Salida", 9, 129, 345, 109, BS_CENTER, true, true},
    {1035, "group", "", 11, 22, 141, 37, 0, true, false},
    {1036, "group", "", 151, 22, 142, 37, 0, true, false},
    {1037, "group", "", 293, 22, 62, 37, 0, true, false},
    {1040, "edit", "", 19, 175, 326, 53,
     ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
     true, true},
    {1033, "static-centre", "Norte (mts.)", 31, 140, 60, 8, WS_GROUP, true, true},
    {1038, "edit", "", 33, 151, 55, 14, RESULT, true, true},
    {1039, "static-centre", "Este (mts.)", 117, 140, 70, 8, WS_GROUP, true, true},
    {1041, "edit", "", 123, 151, 59, 14, RESULT, true, true},
    {1042, "static-centre", "Zona", 193, 142, 73, 8, WS_GROUP, true, true},
    {1043, "edit", "", 209, 151, 44, 14, RESULT, true, true},
    {1045, "static-left", "Nombre de la Estación:", 33, 106, 74, 8, WS_GROUP, true, true},
    {1044, "edit", "", 109, 103, 188, 14, FIELD, true, true},
    {-1, "group", "Log de Salida", 17, 167, 331, 66, BS_CENTER, true, true},
    {1046, "static-left", "para el  ITRF92", 261, 154, 50, 8, WS_GROUP, true, true},
    {1047, "progress", "", 73, 242, 124, 14, 0, false, true},
};

TEST(MainTemplate, EveryControlAsLaidOut)
{
    const DLGTEMPLATE& dlg = g_mainDialogTemplate;
    EXPECT_EQ(dlg.id, 102u);
    EXPECT_STREQ(dlg.caption, "rumbex");
    EXPECT_EQ(dlg.cx, 368);
    EXPECT_EQ(dlg.cy, 269);
    EXPECT_EQ(dlg.style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dlg.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(dlg.pointSize, 8);

    ASSERT_EQ(dlg.itemCount, static_cast<int>(std::size(mainRows)));
    for (int i = 0; i < dlg.itemCount; ++i)
    {
        const DLGITEMTEMPLATE& item = dlg.items[i];
        const ControlRow& row = mainRows[i];
        SCOPED_TRACE("control #" + std::to_string(i + 1) + " id " + std::to_string(row.id));
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(KindOf(item), row.kind);
        EXPECT_STREQ(item.text, row.text);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        EXPECT_EQ(item.style & row.styles, row.styles);
        EXPECT_EQ((item.style & WS_VISIBLE) != 0, row.visible);
        EXPECT_EQ((item.style & WS_DISABLED) == 0, row.enabled);
    }
    const DLGITEMTEMPLATE& group = dlg.items[21];
    EXPECT_EQ(group.exStyle, WS_EX_DLGMODALFRAME);
}

// Whether each text of the dialog fits its control at the dialog's font: a label's text its
// width, a check box's text the room beside its box, a push button's text and each selector
// item the room inside their frames, and each text the control's height. Returns the texts
// that do not fit.
QStringList TextsThatDoNotFit(const QWidget* pDialog)
{
    QStringList cut;
    auto check = [&cut](const QWidget* w, const QString& text, int nRoom)
    {
        const QFontMetrics metrics(w->font());
        if (metrics.horizontalAdvance(text) > nRoom || metrics.height() > w->height())
            cut << QStringLiteral("%1 (%2 > %3)")
                       .arg(text)
                       .arg(metrics.horizontalAdvance(text))
                       .arg(nRoom);
    };
    for (const QLabel* w : pDialog->findChildren<QLabel*>())
    {
        if (w->pixmap().isNull())
            check(w, w->text(), w->contentsRect().width());
    }
    for (const QCheckBox* w : pDialog->findChildren<QCheckBox*>())
    {
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = w->text();
        check(w, w->text(),
              w->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w).width());
    }
    for (const QPushButton* w : pDialog->findChildren<QPushButton*>())
    {
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = w->text();
        check(w, w->text(),
              w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w).width());
    }
    for (const QComboBox* w : pDialog->findChildren<QComboBox*>())
    {
        QStyleOptionComboBox option;
        option.initFrom(w);
        option.frame = true;
        const int nRoom =
            w->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w)
                .width();
        for (int i = 0; i < w->count(); ++i)
            check(w, w->itemText(i), nRoom);
    }
    return cut;
}

// Every text fits its control at the dialog's font, in each kind's labels and in the About box:
// the stand-in for the designer's face must not be wider than the layout allows.
TEST(MainTemplate, EveryTextFitsItsControl)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (int nKind = 0; nKind < kKindCount; ++nKind)
    {
        SCOPED_TRACE("kind " + std::to_string(nKind));
        ChooseKind(dlg, nKind);
        const QStringList cut = TextsThatDoNotFit(dlg.GetWidget());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    }
    CAboutBox about;
    ASSERT_TRUE(about.Create());
    const QStringList cut = TextsThatDoNotFit(about.GetWidget());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
}

TEST(MainTemplate, SelectorItemsInKindOrder)
{
    const char* const expected[] = {
        "de Geodésicas a UTM", "de Geodésicas a TME", "de TME a Geodésicas", "de TME a UTM",
        "de TME a TME",        "de UTM a Geodésicas", "de UTM a TME",        "cambio de Zonas UTM",
    };
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.m_ctlKind.GetCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        CString text;
        dlg.m_ctlKind.GetLBText(i, text);
        EXPECT_EQ(text, expected[i]) << "item " << i;
    }
}

// The built window follows the template: the right widget, placed from dialog units, with the
// template's visibility, enabled state and read-only flag.
TEST(MainTemplate, BuiltDialogMatchesTable)
{
    CTemplateOnlyDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "rumbex");
    EXPECT_EQ(dlg.GetWidget()->width(), dlg.DluToPixelsX(368));
    EXPECT_EQ(dlg.GetWidget()->height(), dlg.DluToPixelsY(269));

    for (const ControlRow& row : mainRows)
    {
        if (row.id == -1)
            continue;
        SCOPED_TRACE("id " + std::to_string(row.id));
        CWnd* pItem = dlg.GetDlgItem(row.id);
        ASSERT_NE(pItem, nullptr);
        QWidget* w = pItem->GetWidget();
        const std::string kind = row.kind;
        if (kind == "combo")
            EXPECT_NE(qobject_cast<QComboBox*>(w), nullptr);
        else if (kind == "check")
            EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr);
        else if (kind == "push" || kind == "default-push")
        {
            auto* pButton = qobject_cast<QPushButton*>(w);
            ASSERT_NE(pButton, nullptr);
            EXPECT_EQ(pButton->isDefault(), kind == "default-push");
        }
        else if (kind == "progress")
            EXPECT_NE(qobject_cast<QProgressBar*>(w), nullptr);
        else if (kind == "group")
            EXPECT_NE(qobject_cast<QGroupBox*>(w), nullptr);
        else if (kind == "edit" && (row.styles & ES_MULTILINE))
            EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(w)->isReadOnly());
        else if (kind == "edit")
            EXPECT_EQ(qobject_cast<QLineEdit*>(w)->isReadOnly(), (row.styles & ES_READONLY) != 0);
        else
            EXPECT_NE(qobject_cast<QLabel*>(w), nullptr);

        EXPECT_EQ(w->x(), dlg.DluToPixelsX(row.x));
        EXPECT_EQ(w->y(), dlg.DluToPixelsY(row.y));
        EXPECT_EQ(w->width(), dlg.DluToPixelsX(row.cx));
        if (kind != "combo") // a combo's template height is its dropped list's
        {
            EXPECT_EQ(w->height(), dlg.DluToPixelsY(row.cy));
        }
        EXPECT_EQ((pItem->GetStyle() & WS_VISIBLE) != 0, row.visible);
        EXPECT_EQ((pItem->GetStyle() & WS_DISABLED) == 0, row.enabled);
        if (kind != "edit" && kind != "combo" && kind != "progress")
        {
            EXPECT_EQ(pItem->GetWindowText(), row.text);
        }
    }
}

TEST(MainDialogData, ConstructedEmptyWithNoSelection)
{
    CTemplateOnlyDlg dlg;
    EXPECT_EQ(dlg.m_nKind, -1);
    EXPECT_EQ(dlg.m_bProcessFile, 0);
    EXPECT_TRUE(dlg.m_strLog.IsEmpty());
    EXPECT_TRUE(dlg.m_strInputLabel[3].IsEmpty());

    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.m_ctlKind.GetCurSel(), -1);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nKind, -1);
}

// The first exchange leaves the template's labels in place and the members hold them, hidden
// and disabled labels included.
TEST(MainDialogData, LabelMembersHoldTemplateTexts)
{
    CTemplateOnlyDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_strInputLabel[0], "Norte (mts.)");
    EXPECT_EQ(dlg.m_strInputLabel[2], "MC (g  m)");
    EXPECT_EQ(dlg.m_strInputLabel[3], "Zona");
    EXPECT_EQ(dlg.m_strFinalZoneLabel, "Zona Final");
    EXPECT_EQ(dlg.m_strOutZoneLabel, "Zona");
    EXPECT_EQ(dlg.m_ctlInputLabel[3].GetWindowText(), "Zona");
}

// Every bound member reaches its control and comes back, through hidden and disabled ones too.
TEST(MainDialogData, EveryValueBothWays)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());

    struct Binding
    {
        int id;
        CString CConverterDlg::*member;
        int index; // for the arrays, else -1
    };
    const Binding bindings[] = {
        {1030, &CConverterDlg::m_strFinalZoneLabel, -1},
        {1031, &CConverterDlg::m_strFinalZone, -1},
        {1043, &CConverterDlg::m_strOutZone, -1},
        {1042, &CConverterDlg::m_strOutZoneLabel, -1},
        {1038, &CConverterDlg::m_strOutNorth, -1},
        {1033, &CConverterDlg::m_strOutNorthLabel, -1},
        {1039, &CConverterDlg::m_strOutEastLabel, -1},
        {1024, &CConverterDlg::m_strInputFile, -1},
        {1025, &CConverterDlg::m_strOutputFile, -1},
        {1044, &CConverterDlg::m_strStation, -1},
        {1041, &CConverterDlg::m_strOutEast, -1},
    };
    auto value = [](int id)
    {
        CString s;
        s.Format("valor %d ñ", id);
        return s;
    };

    // Members to controls.
    for (const Binding& b : bindings)
        dlg.*b.member = value(b.id);
    for (int i = 0; i < 4; ++i)
    {
        dlg.m_strInput[i] = value(1019 + i);
        dlg.m_strInputLabel[i] = value(1015 + i);
    }
    dlg.m_strLog = "línea 1\r\nlínea 2\r\n";
    dlg.m_nKind = 7;
    dlg.m_bProcessFile = 5; // any non-zero value is file mode
    dlg.UpdateData(FALSE);
    for (const Binding& b : bindings)
        EXPECT_EQ(dlg.GetDlgItem(b.id)->GetWindowText(), value(b.id)) << b.id;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dlg.m_ctlInput[i].GetWindowText(), value(1019 + i));
        EXPECT_EQ(dlg.m_ctlInputLabel[i].GetWindowText(), value(1015 + i));
    }
    EXPECT_EQ(dlg.m_ctlLog.GetWindowText(), "línea 1\r\nlínea 2\r\n");
    EXPECT_EQ(dlg.m_ctlLog.GetLineCount(), 3);
    EXPECT_EQ(dlg.m_ctlKind.GetCurSel(), 7);
    EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(1023))->GetCheck(), 1);

    // Controls to members.
    for (const Binding& b : bindings)
        dlg.GetDlgItem(b.id)->SetWindowText(value(b.id + 100));
    for (int i = 0; i < 4; ++i)
    {
        dlg.m_ctlInput[i].SetWindowText(value(1119 + i));
        dlg.m_ctlInputLabel[i].SetWindowText(value(1115 + i));
    }
    dlg.m_ctlKind.SetCurSel(0);
    static_cast<CButton*>(dlg.GetDlgItem(1023))->SetCheck(0);
    dlg.UpdateData(TRUE);
    for (const Binding& b : bindings)
        EXPECT_EQ(dlg.*b.member, value(b.id + 100)) << b.id;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dlg.m_strInput[i], value(1119 + i));
        EXPECT_EQ(dlg.m_strInputLabel[i], value(1115 + i));
    }
    EXPECT_EQ(dlg.m_nKind, 0);
    EXPECT_EQ(dlg.m_bProcessFile, 0);
    static_cast<CButton*>(dlg.GetDlgItem(1023))->SetCheck(1);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_bProcessFile, 1);
}

// Writing back replaces what was typed but never pulled.
TEST(MainDialogData, WriteBackOverwritesUnreadTyping)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.m_strInput[0] = "2147874.307";
    dlg.UpdateData(FALSE);
    dlg.m_ctlInput[0].SetWindowText("typed");
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.m_ctlInput[0].GetWindowText(), "2147874.307");
}

TEST(MainDialogData, ControlMembersAttachToTheirControls)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const std::pair<CWnd*, int> members[] = {
        {&dlg.m_ctlLog, 1040},
        {&dlg.m_ctlInputGroup, 1034},
        {&dlg.m_ctlStationLabel, 1045},
        {&dlg.m_ctlStation, 1044},
        {&dlg.m_ctlOutputFileLabel, 1029},
        {&dlg.m_ctlInputFileLabel, 1028},
        {&dlg.m_ctlFinalZoneFrame, 1037},
        {&dlg.m_ctlOutputFileFrame, 1036},
        {&dlg.m_ctlInputFileFrame, 1035},
        {&dlg.m_ctlOutputFile, 1025},
        {&dlg.m_ctlInputFile, 1024},
        {&dlg.m_ctlBrowseOutput, 1026},
        {&dlg.m_ctlBrowseInput, 1027},
        {&dlg.m_ctlOutEastLabel, 1039},
        {&dlg.m_ctlOutEast, 1041},
        {&dlg.m_ctlOutNorthLabel, 1033},
        {&dlg.m_ctlOutNorth, 1038},
        {&dlg.m_ctlDatumNote, 1046},
        {&dlg.m_ctlOutZoneLabel, 1042},
        {&dlg.m_ctlOutZone, 1043},
        {&dlg.m_ctlFinalZone, 1031},
        {&dlg.m_ctlFinalZoneLabel, 1030},
        {&dlg.m_ctlInput[0], 1019},
        {&dlg.m_ctlInput[1], 1020},
        {&dlg.m_ctlInput[2], 1021},
        {&dlg.m_ctlInput[3], 1022},
        {&dlg.m_ctlInputLabel[0], 1015},
        {&dlg.m_ctlInputLabel[1], 1016},
        {&dlg.m_ctlInputLabel[2], 1017},
        {&dlg.m_ctlInputLabel[3], 1018},
        {&dlg.m_ctlKind, 1012},
        {&dlg.m_ctlProgress, 1047},
    };
    for (const auto& [pMember, id] : members)
    {
        EXPECT_EQ(pMember->GetDlgCtrlID(), id);
        EXPECT_EQ(pMember->GetWidget(), dlg.GetDlgItem(id)->GetWidget()) << id;
    }
}
} // namespace
