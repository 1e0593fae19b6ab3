// The converter's main dialog as its template builds it, and its data exchange.

#include "rumbex/Resource.h"
#include "rumbex/ResourceScript.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/rumbexDlg.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/Platform.h"

#ifndef _WIN32
#include "platform/mfc/BackendQt.h"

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
#endif
#ifdef _WIN32
#include "platform/text/SystemWin32.h"

#include <vector>
#endif
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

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
constexpr DWORD RESULT = WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;

// The converter's main dialog, control by control, in tab order.
const ControlRow mainRows[] = {
    {-1, "static-left", "Tipo de Conversión:", 27, 10, 67, 8, WS_GROUP, true, true},
    {IDC_KIND, "combo", "", 95, 9, 92, 84, CBS_DROPDOWNLIST | WS_TABSTOP, true, true},
    {IDC_INPUT_LABEL1, "static-centre", "Norte (mts.)", 33, 73, 60, 8, WS_GROUP, true, true},
    {IDC_INPUT1, "edit", "", 35, 84, 55, 14, FIELD, true, true},
    {IDC_INPUT_LABEL2, "static-centre", "Este (mts.)", 119, 73, 70, 8, WS_GROUP, true, true},
    {IDC_INPUT2, "edit", "", 125, 84, 59, 14, FIELD, true, true},
    {IDC_INPUT_LABEL3, "static-centre", "MC (g  m)", 195, 74, 73, 8, WS_GROUP, true, true},
    {IDC_INPUT3, "edit", "", 209, 84, 44, 14, FIELD, true, true},
    {IDC_INPUT_LABEL4, "static-centre", "Zona", 275, 74, 73, 8, WS_GROUP, false, true},
    {IDC_INPUT4, "edit", "", 289, 84, 44, 14, FIELD, false, true},
    {IDC_STATION_LABEL, "static-left", "Nombre de la Estación:", 31, 106, 77, 8, WS_GROUP, true,
     true},
    {IDC_STATION, "edit", "", 109, 103, 188, 14, FIELD, true, true},
    {IDC_FACTORS, "check", "Factores", 19, 183, 42, 10, WS_TABSTOP, true, true},
    {IDC_HEIGHT_LABEL, "static-centre", "Altura (m)", 196, 170, 56, 8, WS_GROUP, true, false},
    {IDC_HEIGHT, "edit", "", 200, 181, 48, 14, FIELD, true, false},
    {IDC_PROCESS_FILE, "check", "Procesar Archivo", 201, 10, 70, 10, WS_TABSTOP, true, true},
    {IDC_INPUT_FILE_LABEL, "static-left", "Archivo Entrada", 52, 29, 52, 8, WS_GROUP, true, false},
    {IDC_INPUT_FILE, "edit", "", 21, 41, 106, 14, FIELD, true, false},
    {IDC_BROWSE_INPUT, "push", "...", 129, 41, 12, 14, WS_TABSTOP, true, false},
    {IDC_OUTPUT_FILE_LABEL, "static-left", "Archivo Salida", 185, 29, 46, 8, WS_GROUP, true, false},
    {IDC_OUTPUT_FILE, "edit", "", 151, 41, 106, 14, FIELD, true, false},
    {IDC_BROWSE_OUTPUT, "push", "...", 259, 41, 12, 14, WS_TABSTOP, true, false},
    {IDC_FINAL_ZONE_LABEL, "static-centre", "Zona Final", 285, 29, 66, 8, WS_GROUP, false, false},
    {IDC_FINAL_ZONE, "edit", "", 301, 41, 34, 14, FIELD, false, false},
    {IDC_CONVERT, "default-push", "Convertir", 41, 274, 124, 14, WS_TABSTOP, true, true},
    {IDC_CUADRO, "push", "Cuadro de construcción...", 173, 274, 96, 14, WS_TABSTOP, true, false},
    {IDCANCEL, "push", "Salir", 277, 274, 50, 14, WS_TABSTOP, true, true},
    {IDC_INPUT_GROUP, "group", "Datos de Entrada", 9, 61, 345, 64, BS_CENTER, true, true},
    {-1, "group", "Datos de Salida", 9, 129, 345, 141, BS_CENTER, true, true},
    {IDC_INPUT_FILE_FRAME, "group", "", 11, 22, 135, 37, 0, true, false},
    {IDC_OUTPUT_FILE_FRAME, "group", "", 145, 22, 136, 37, 0, true, false},
    {IDC_FINAL_ZONE_FRAME, "group", "", 281, 22, 74, 37, 0, true, false},
    {IDC_LOG, "edit", "", 19, 207, 326, 53,
     ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER, true, true},
    {IDC_OUT_NORTH_LABEL, "static-centre", "Norte (mts.)", 31, 140, 60, 8, WS_GROUP, true, true},
    {IDC_OUT_NORTH, "edit", "", 28, 151, 66, 14, RESULT, true, true},
    {IDC_OUT_EAST_LABEL, "static-centre", "Este (mts.)", 119, 140, 70, 8, WS_GROUP, true, true},
    {IDC_OUT_EAST, "edit", "", 119, 151, 70, 14, RESULT, true, true},
    {IDC_OUT_ZONE_LABEL, "static-centre", "Zona", 193, 142, 73, 8, WS_GROUP, true, true},
    {IDC_OUT_ZONE, "edit", "", 209, 151, 44, 14, RESULT, true, true},
    {-1, "group", "Log de Salida", 17, 199, 331, 66, BS_CENTER, true, true},
    {IDC_DATUM_NOTE, "static-left", "para el ITRF92", 261, 154, 50, 8, WS_GROUP, true, true},
    {IDC_OUT_SCALE_LABEL, "static-centre", "Factor de escala", 64, 170, 64, 8, WS_GROUP, true,
     false},
    {IDC_OUT_SCALE, "edit", "", 66, 181, 60, 14, RESULT, true, false},
    {IDC_OUT_CONVERGENCE_LABEL, "static-centre", "Convergencia", 130, 170, 64, 8, WS_GROUP, true,
     false},
    {IDC_OUT_CONVERGENCE, "edit", "", 132, 181, 60, 14, RESULT, true, false},
    {IDC_OUT_COMBINED_LABEL, "static-centre", "Factor combinado", 254, 170, 70, 8, WS_GROUP, true,
     false},
    {IDC_OUT_COMBINED, "edit", "", 259, 181, 60, 14, RESULT, true, false},
    {IDC_PROGRESS, "progress", "", 41, 274, 124, 14, 0, false, true},
    {IDC_CANCEL_RUN, "push", "Cancelar", 277, 274, 50, 14, 0, false, true},
};

// The control ids are fixed numbers, which the rest of these tests name.
TEST(MainTemplate, ControlIdsKeepTheirNumbers)
{
    const std::pair<int, int> ids[] = {
        {IDC_KIND, 1012},
        {IDC_INPUT_LABEL1, 1015},
        {IDC_INPUT_LABEL2, 1016},
        {IDC_INPUT_LABEL3, 1017},
        {IDC_INPUT_LABEL4, 1018},
        {IDC_INPUT1, 1019},
        {IDC_INPUT2, 1020},
        {IDC_INPUT3, 1021},
        {IDC_INPUT4, 1022},
        {IDC_PROCESS_FILE, 1023},
        {IDC_INPUT_FILE, 1024},
        {IDC_OUTPUT_FILE, 1025},
        {IDC_BROWSE_OUTPUT, 1026},
        {IDC_BROWSE_INPUT, 1027},
        {IDC_INPUT_FILE_LABEL, 1028},
        {IDC_OUTPUT_FILE_LABEL, 1029},
        {IDC_FINAL_ZONE_LABEL, 1030},
        {IDC_FINAL_ZONE, 1031},
        {IDC_CONVERT, 1032},
        {IDC_OUT_NORTH_LABEL, 1033},
        {IDC_INPUT_GROUP, 1034},
        {IDC_INPUT_FILE_FRAME, 1035},
        {IDC_OUTPUT_FILE_FRAME, 1036},
        {IDC_FINAL_ZONE_FRAME, 1037},
        {IDC_OUT_NORTH, 1038},
        {IDC_OUT_EAST_LABEL, 1039},
        {IDC_LOG, 1040},
        {IDC_OUT_EAST, 1041},
        {IDC_OUT_ZONE_LABEL, 1042},
        {IDC_OUT_ZONE, 1043},
        {IDC_STATION, 1044},
        {IDC_STATION_LABEL, 1045},
        {IDC_DATUM_NOTE, 1046},
        {IDC_PROGRESS, 1047},
        {IDC_CANCEL_RUN, 1048},
        {IDC_FACTORS, 1049},
        {IDC_OUT_SCALE_LABEL, 1050},
        {IDC_OUT_SCALE, 1051},
        {IDC_OUT_CONVERGENCE_LABEL, 1052},
        {IDC_OUT_CONVERGENCE, 1053},
        {IDC_HEIGHT_LABEL, 1054},
        {IDC_HEIGHT, 1055},
        {IDC_OUT_COMBINED_LABEL, 1056},
        {IDC_OUT_COMBINED, 1057},
        {IDC_CUADRO, 1058},
    };
    for (const auto& [id, number] : ids)
        EXPECT_EQ(id, number);
}

TEST(MainTemplate, EveryControlAsLaidOut)
{
    const DLGTEMPLATE& dlg = g_mainDialogTemplate;
    EXPECT_EQ(dlg.id, 102u);
    EXPECT_STREQ(dlg.caption, "rumbex");
    EXPECT_EQ(dlg.cx, 368);
    EXPECT_EQ(dlg.cy, 301);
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
        EXPECT_EQ((item.style & WS_TABSTOP) != 0, (row.styles & WS_TABSTOP) != 0);
        EXPECT_EQ((item.style & WS_VISIBLE) != 0, row.visible);
        EXPECT_EQ((item.style & WS_DISABLED) == 0, row.enabled);
    }
    const DLGITEMTEMPLATE* group =
        std::find_if(dlg.items, dlg.items + dlg.itemCount,
                     [](const DLGITEMTEMPLATE& item) { return item.id == IDC_INPUT_GROUP; });
    ASSERT_NE(group, dlg.items + dlg.itemCount);
    EXPECT_EQ(group->exStyle, WS_EX_DLGMODALFRAME);
}

#ifndef _WIN32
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

#endif

// Every text fits its control at the dialog's font, in each kind's labels and in the About box:
// the stand-in for the designer's face must not be wider than the layout allows.
TEST(MainTemplate, EveryTextFitsItsControl)
{
    SKIP_ON_WINDOWS("the system's dialog manager draws the texts; its labels grow to their "
                    "text (tests/mfcwindows)");
#ifndef _WIN32
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (int nKind = 0; nKind < kKindCount; ++nKind)
    {
        SCOPED_TRACE("kind " + std::to_string(nKind));
        ChooseKind(dlg, nKind);
        const QStringList cut = TextsThatDoNotFit(AfxGetWidget(&dlg));
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    }
    CAboutBox about;
    ASSERT_TRUE(about.Create());
    const QStringList cut = TextsThatDoNotFit(AfxGetWidget(&about));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
#endif
}

#ifdef _WIN32
// The main dialog as the system's dialog manager lays it out on a screen of nDpi dots per inch.
// The manager sizes a dialog unit by its font in pixels, and 8 points at nDpi are the pixels of
// 8 * nDpi / 96 points at 96 dpi: the template's font grown by that much is the dialog that a
// screen of nDpi shows, here on the test's screen of 96.
class CMainDialogAtDpi
{
public:
    explicit CMainDialogAtDpi(int nDpi) : m_main(g_mainDialogTemplate)
    {
        m_main.pointSize = g_mainDialogTemplate.pointSize * nDpi / 96;
        m_script = *AfxGetResources();
        m_script.dialogs = m_dialogs;
        m_script.dialogCount = 2;
        m_pOld = AfxSetResources(&m_script);
    }
    ~CMainDialogAtDpi() { AfxSetResources(m_pOld); }
    CMainDialogAtDpi(const CMainDialogAtDpi&) = delete;
    CMainDialogAtDpi& operator=(const CMainDialogAtDpi&) = delete;

private:
    DLGTEMPLATE m_main;
    const DLGTEMPLATE* const m_dialogs[2] = {&g_aboutDialogTemplate, &m_main};
    AFX_RESOURCES m_script{};
    const AFX_RESOURCES* m_pOld = nullptr;
};

bool IsGroupBox(const DLGITEMTEMPLATE& item)
{
    return item.kind == DlgClass::Button && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Holds(const DLGITEMTEMPLATE& box, const DLGITEMTEMPLATE& item)
{
    return box.x <= item.x && box.y <= item.y && item.x + item.cx <= box.x + box.cx &&
           item.y + item.cy <= box.y + box.cy;
}

CString TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return FromWide(text);
}

// Shown by the dialog, which itself is never shown here.
bool IsShownIn(HWND hWnd)
{
    return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Width in pixels of text in the control's own font.
LONG TextWidth(HWND hControl, const char* pszText)
{
    const std::wstring text = ToWide(pszText);
    const HDC hDC = ::GetDC(hControl);
    const HGDIOBJ hOld =
        ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hControl, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hControl, hDC);
    return size.cx;
}

// What the dialog shows wrongly in the layout of its current kind: a label out of the frame that
// holds it in the template (clear of the frame's line) or over another control.
std::vector<std::string> LabelFaults(CConverterDlg& dlg)
{
    struct CPlaced
    {
        const DLGITEMTEMPLATE* pItem;
        HWND hWnd;
        RECT rect;
    };
    std::vector<CPlaced> placed;
    // The dialog manager makes the controls in the template's order.
    HWND hWnd = ::GetWindow(dlg.GetSafeHwnd(), GW_CHILD);
    for (int i = 0; i < g_mainDialogTemplate.itemCount && hWnd;
         ++i, hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        RECT rect;
        ::GetWindowRect(hWnd, &rect);
        ::MapWindowPoints(nullptr, dlg.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        placed.push_back({&g_mainDialogTemplate.items[i], hWnd, rect});
    }
    const auto name = [](const CPlaced& p)
    { return std::to_string(p.pItem->id) + " \"" + TextOf(p.hWnd).GetString() + "\""; };
    const LONG nLine = ::GetSystemMetrics(SM_CXEDGE);
    std::vector<std::string> faults;
    for (const CPlaced& label : placed)
    {
        if (label.pItem->kind != DlgClass::Static || !IsShownIn(label.hWnd))
            continue;
        const CPlaced* pFrame = nullptr;
        for (const CPlaced& box : placed)
            if (IsGroupBox(*box.pItem) && Holds(*box.pItem, *label.pItem) &&
                (!pFrame || box.pItem->cx * box.pItem->cy < pFrame->pItem->cx * pFrame->pItem->cy))
                pFrame = &box;
        if (pFrame && (label.rect.left < pFrame->rect.left + nLine ||
                       label.rect.right > pFrame->rect.right - nLine))
            faults.push_back(name(label) + " out of its frame");
        for (const CPlaced& other : placed)
        {
            RECT overlap;
            if (&other != &label && !IsGroupBox(*other.pItem) && IsShownIn(other.hWnd) &&
                ::IntersectRect(&overlap, &label.rect, &other.rect))
                faults.push_back(name(label) + " over " + name(other));
        }
    }
    return faults;
}

// The widest texts each result shows: a latitude or a northing of TME's greatest reach; a
// longitude, an easting far west of its meridian or far east; a zone or a final meridian; the
// factors and the convergence of a point 20 degrees off its meridian.
const std::pair<int, std::vector<const char*>> longestResults[] = {
    {IDC_OUT_NORTH, {" 89  59 59.99999", "10001965.729"}},
    {IDC_OUT_EAST, {" 179  59 59.99999", "-9501965.729", "10501965.729"}},
    {IDC_OUT_ZONE, {"16", "120 59"}},
    {IDC_OUT_SCALE, {"1.00999999", "0.99960000"}},
    {IDC_OUT_CONVERGENCE, {"-12 59 59.999", "12 59 59.999"}},
    {IDC_OUT_COMBINED, {"1.00999999"}},
};

// Every label inside its frame and clear of its neighbours, in every kind's layout, and every
// result wide enough for its longest value, at the usual screens: 100 %, 125 %, 150 % and 200 %.
TEST(MainTemplate, WindowsLayoutHoldsAtEveryScale)
{
    ASSERT_EQ(::GetDeviceCaps(::GetDC(nullptr), LOGPIXELSY), 96)
        << "the scales are made by the dialog's font on a screen of 96 dpi";
    for (const int nDpi : {96, 120, 144, 192})
    {
        SCOPED_TRACE(std::to_string(nDpi) + " dpi");
        CMainDialogAtDpi atDpi(nDpi);
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        for (const auto& [id, texts] : longestResults)
        {
            const HWND hField = dlg.GetDlgItem(id)->GetSafeHwnd();
            RECT room{};
            ::SendMessageW(hField, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
            for (const char* pszText : texts)
                EXPECT_LE(TextWidth(hField, pszText), room.right - room.left)
                    << id << " \"" << pszText << "\"";
        }
        for (int nKind = 0; nKind < kKindCount; ++nKind)
        {
            ChooseKind(dlg, nKind);
            for (const std::string& fault : LabelFaults(dlg))
                ADD_FAILURE() << "kind " << nKind << ": " << fault;
        }
    }
}
#endif

TEST(MainTemplate, SelectorItemsInKindOrder)
{
    const char* const expected[] = {
        "de Geodésicas a UTM", "de Geodésicas a TME", "de TME a Geodésicas", "de TME a UTM",
        "de TME a TME",        "de UTM a Geodésicas", "de UTM a TME",        "cambio de Zonas UTM",
    };
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const std::vector<CString> items = ComboItems(dlg.m_ctlKind);
    ASSERT_EQ(items.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(items[i], expected[i]) << "item " << i;
}

// The built window follows the template: the right widget, placed from dialog units, with the
// template's visibility, enabled state and read-only flag.
TEST(MainTemplate, BuiltDialogMatchesTable)
{
    CTemplateOnlyDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "rumbex");
#ifndef _WIN32 // the Qt widgets; tests/mfcwindows checks the system's controls against a template
    EXPECT_EQ(AfxGetWidget(&dlg)->width(), dlg.DluToPixelsX(368));
    EXPECT_EQ(AfxGetWidget(&dlg)->height(), dlg.DluToPixelsY(301));
#endif

    for (const ControlRow& row : mainRows)
    {
        if (row.id == -1)
            continue;
        SCOPED_TRACE("id " + std::to_string(row.id));
        CWnd* pItem = dlg.GetDlgItem(row.id);
        ASSERT_NE(pItem, nullptr);
        const std::string kind = row.kind;
#ifndef _WIN32
        QWidget* w = AfxGetWidget(pItem);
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
#endif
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
        {IDC_FINAL_ZONE_LABEL, &CConverterDlg::m_strFinalZoneLabel, -1},
        {IDC_FINAL_ZONE, &CConverterDlg::m_strFinalZone, -1},
        {IDC_OUT_ZONE, &CConverterDlg::m_strOutZone, -1},
        {IDC_OUT_ZONE_LABEL, &CConverterDlg::m_strOutZoneLabel, -1},
        {IDC_OUT_NORTH, &CConverterDlg::m_strOutNorth, -1},
        {IDC_OUT_NORTH_LABEL, &CConverterDlg::m_strOutNorthLabel, -1},
        {IDC_OUT_EAST_LABEL, &CConverterDlg::m_strOutEastLabel, -1},
        {IDC_INPUT_FILE, &CConverterDlg::m_strInputFile, -1},
        {IDC_OUTPUT_FILE, &CConverterDlg::m_strOutputFile, -1},
        {IDC_STATION, &CConverterDlg::m_strStation, -1},
        {IDC_OUT_EAST, &CConverterDlg::m_strOutEast, -1},
        {IDC_HEIGHT, &CConverterDlg::m_strHeight, -1},
        {IDC_OUT_SCALE, &CConverterDlg::m_strOutScale, -1},
        {IDC_OUT_CONVERGENCE, &CConverterDlg::m_strOutConvergence, -1},
        {IDC_OUT_COMBINED, &CConverterDlg::m_strOutCombined, -1},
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
        dlg.m_strInput[i] = value(IDC_INPUT1 + i);
        dlg.m_strInputLabel[i] = value(IDC_INPUT_LABEL1 + i);
    }
    dlg.m_strLog = "línea 1\r\nlínea 2\r\n";
    dlg.m_nKind = 7;
    dlg.m_bProcessFile = 5; // any non-zero value is file mode
    dlg.UpdateData(FALSE);
    for (const Binding& b : bindings)
        EXPECT_EQ(dlg.GetDlgItem(b.id)->GetWindowText(), value(b.id)) << b.id;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dlg.m_ctlInput[i].GetWindowText(), value(IDC_INPUT1 + i));
        EXPECT_EQ(dlg.m_ctlInputLabel[i].GetWindowText(), value(IDC_INPUT_LABEL1 + i));
    }
    EXPECT_EQ(dlg.m_ctlLog.GetWindowText(), "línea 1\r\nlínea 2\r\n");
    EXPECT_EQ(dlg.m_ctlLog.GetLineCount(), 3);
    EXPECT_EQ(dlg.m_ctlKind.GetCurSel(), 7);
    EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(IDC_PROCESS_FILE))->GetCheck(), 1);

    // Controls to members.
    for (const Binding& b : bindings)
        dlg.GetDlgItem(b.id)->SetWindowText(value(b.id + 100));
    for (int i = 0; i < 4; ++i)
    {
        dlg.m_ctlInput[i].SetWindowText(value(1119 + i));
        dlg.m_ctlInputLabel[i].SetWindowText(value(1115 + i));
    }
    dlg.m_ctlKind.SetCurSel(0);
    static_cast<CButton*>(dlg.GetDlgItem(IDC_PROCESS_FILE))->SetCheck(0);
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
    static_cast<CButton*>(dlg.GetDlgItem(IDC_PROCESS_FILE))->SetCheck(1);
    static_cast<CButton*>(dlg.GetDlgItem(IDC_FACTORS))->SetCheck(1);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_bProcessFile, 1);
    EXPECT_EQ(dlg.m_bFactors, 1);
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
        {&dlg.m_ctlLog, IDC_LOG},
        {&dlg.m_ctlInputGroup, IDC_INPUT_GROUP},
        {&dlg.m_ctlStationLabel, IDC_STATION_LABEL},
        {&dlg.m_ctlStation, IDC_STATION},
        {&dlg.m_ctlOutputFileLabel, IDC_OUTPUT_FILE_LABEL},
        {&dlg.m_ctlInputFileLabel, IDC_INPUT_FILE_LABEL},
        {&dlg.m_ctlFinalZoneFrame, IDC_FINAL_ZONE_FRAME},
        {&dlg.m_ctlOutputFileFrame, IDC_OUTPUT_FILE_FRAME},
        {&dlg.m_ctlInputFileFrame, IDC_INPUT_FILE_FRAME},
        {&dlg.m_ctlOutputFile, IDC_OUTPUT_FILE},
        {&dlg.m_ctlInputFile, IDC_INPUT_FILE},
        {&dlg.m_ctlBrowseOutput, IDC_BROWSE_OUTPUT},
        {&dlg.m_ctlBrowseInput, IDC_BROWSE_INPUT},
        {&dlg.m_ctlOutEastLabel, IDC_OUT_EAST_LABEL},
        {&dlg.m_ctlOutEast, IDC_OUT_EAST},
        {&dlg.m_ctlOutNorthLabel, IDC_OUT_NORTH_LABEL},
        {&dlg.m_ctlOutNorth, IDC_OUT_NORTH},
        {&dlg.m_ctlDatumNote, IDC_DATUM_NOTE},
        {&dlg.m_ctlOutZoneLabel, IDC_OUT_ZONE_LABEL},
        {&dlg.m_ctlOutZone, IDC_OUT_ZONE},
        {&dlg.m_ctlFinalZone, IDC_FINAL_ZONE},
        {&dlg.m_ctlFinalZoneLabel, IDC_FINAL_ZONE_LABEL},
        {&dlg.m_ctlInput[0], IDC_INPUT1},
        {&dlg.m_ctlInput[1], IDC_INPUT2},
        {&dlg.m_ctlInput[2], IDC_INPUT3},
        {&dlg.m_ctlInput[3], IDC_INPUT4},
        {&dlg.m_ctlInputLabel[0], IDC_INPUT_LABEL1},
        {&dlg.m_ctlInputLabel[1], IDC_INPUT_LABEL2},
        {&dlg.m_ctlInputLabel[2], IDC_INPUT_LABEL3},
        {&dlg.m_ctlInputLabel[3], IDC_INPUT_LABEL4},
        {&dlg.m_ctlKind, IDC_KIND},
        {&dlg.m_ctlProgress, IDC_PROGRESS},
        {&dlg.m_ctlCancelRun, IDC_CANCEL_RUN},
        {&dlg.m_ctlFactors, IDC_FACTORS},
        {&dlg.m_ctlHeightLabel, IDC_HEIGHT_LABEL},
        {&dlg.m_ctlHeight, IDC_HEIGHT},
        {&dlg.m_ctlOutScaleLabel, IDC_OUT_SCALE_LABEL},
        {&dlg.m_ctlOutScale, IDC_OUT_SCALE},
        {&dlg.m_ctlOutConvergenceLabel, IDC_OUT_CONVERGENCE_LABEL},
        {&dlg.m_ctlOutConvergence, IDC_OUT_CONVERGENCE},
        {&dlg.m_ctlOutCombinedLabel, IDC_OUT_COMBINED_LABEL},
        {&dlg.m_ctlOutCombined, IDC_OUT_COMBINED},
        {&dlg.m_ctlCuadro, IDC_CUADRO},
    };
    for (const auto& [pMember, id] : members)
    {
        EXPECT_EQ(pMember->GetDlgCtrlID(), id);
        EXPECT_EQ(pMember->GetSafeHwnd(), dlg.GetDlgItem(id)->GetSafeHwnd()) << id;
    }
}
} // namespace
