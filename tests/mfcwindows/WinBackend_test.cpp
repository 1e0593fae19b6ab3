// The Windows back end's own work: the templates it makes for the dialog manager, read back here
// byte by byte; texts through real controls in the program's code page; the file chooser's list
// of kinds; the dialog procedure's path from a control to the message map.

#include "platform/mfc/BackendWin32.h"
#include "platform/mfc/DialogTemplateExWin32.h"
#include "platform/mfc/FileFilterWin32.h"
#include "platform/text/SystemWin32.h"
#include "tests/mfc/TestScript.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The extended template as the system documents it, read without the code that wrote it.
struct CReadItem
{
    DWORD exStyle, style;
    int x, y, cx, cy;
    DWORD id;
    std::uint16_t nAtom; // 0 when the class is named
    std::wstring className, title;
};

struct CReadTemplate
{
    std::uint16_t nVersion, nSignature;
    DWORD exStyle, style;
    int nItems, cx, cy;
    std::wstring caption;
    int nPointSize;
    std::wstring face;
    std::vector<CReadItem> items;
};

class CTemplateReader
{
public:
    explicit CTemplateReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    CReadTemplate Read()
    {
        CReadTemplate t{};
        t.nVersion = Word();
        t.nSignature = Word();
        DWord(); // help id
        t.exStyle = DWord();
        t.style = DWord();
        t.nItems = Word();
        Short();
        Short();
        t.cx = Short();
        t.cy = Short();
        EXPECT_EQ(Word(), 0) << "menu";
        EXPECT_EQ(Word(), 0) << "class";
        t.caption = Text();
        t.nPointSize = Word();
        Word();     // weight
        m_nAt += 2; // italic, character set
        t.face = Text();
        for (int i = 0; i < t.nItems; ++i)
        {
            m_nAt = (m_nAt + 3) & ~size_t{3};
            CReadItem item{};
            DWord(); // help id
            item.exStyle = DWord();
            item.style = DWord();
            item.x = Short();
            item.y = Short();
            item.cx = Short();
            item.cy = Short();
            item.id = DWord();
            if (Peek() == 0xFFFF)
            {
                Word();
                item.nAtom = Word();
            }
            else
                item.className = Text();
            item.title = Text();
            EXPECT_EQ(Word(), 0) << "creation data of item " << i;
            t.items.push_back(item);
        }
        EXPECT_EQ(m_nAt, m_bytes.size());
        return t;
    }

private:
    std::uint16_t Peek() const
    {
        return static_cast<std::uint16_t>(m_bytes[m_nAt] | m_bytes[m_nAt + 1] << 8);
    }
    std::uint16_t Word()
    {
        const std::uint16_t n = Peek();
        m_nAt += 2;
        return n;
    }
    int Short() { return static_cast<std::int16_t>(Word()); }
    DWORD DWord()
    {
        const DWORD lo = Word();
        return lo | static_cast<DWORD>(Word()) << 16;
    }
    std::wstring Text()
    {
        std::wstring text;
        while (const std::uint16_t ch = Word())
            text += static_cast<wchar_t>(ch);
        return text;
    }

    const std::vector<std::uint8_t>& m_bytes;
    size_t m_nAt = 0;
};

TEST(DialogTemplateEx, ReadsBackAsTheTemplate)
{
    const DLGTEMPLATE& dlg = SampleTemplate();
    const CReadTemplate t = CTemplateReader(AfxBuildDialogTemplateEx(dlg)).Read();
    EXPECT_EQ(t.nVersion, 1);
    EXPECT_EQ(t.nSignature, 0xFFFF);
    EXPECT_EQ(t.style & ~(DS_SETFONT | DS_CENTER), dlg.style);
    EXPECT_TRUE(t.style & DS_SETFONT);
    EXPECT_EQ(t.cx, 100);
    EXPECT_EQ(t.cy, 80);
    EXPECT_EQ(t.caption, L"Muestra");
    EXPECT_EQ(t.nPointSize, 8);
    EXPECT_EQ(t.face, L"MS Shell Dlg");

    // The same table in the system's terms: id, class atom, title, geometry in dialog units.
    struct
    {
        DWORD id;
        std::uint16_t nAtom;
        const wchar_t* title;
        int x, y, cx, cy;
    } const expected[] = {
        {IDC_SAMPLE_LABEL, 0x0082, L"Etiqueta", 4, 4, 40, 8},
        {IDC_SAMPLE_EDIT, 0x0081, L"", 4, 14, 40, 14},
        {IDC_SAMPLE_COMBO, 0x0085, L"", 50, 14, 40, 60},
        {IDC_SAMPLE_CHECK, 0x0080, L"Marca", 4, 30, 40, 10},
        {IDC_SAMPLE_BUTTON, 0x0080, L"Bot\u00F3n", 50, 30, 40, 14},
        {IDC_SAMPLE_LOG, 0x0081, L"", 4, 46, 90, 30},
    };
    ASSERT_EQ(t.items.size(), std::size(expected));
    for (size_t i = 0; i < t.items.size(); ++i)
    {
        const CReadItem& item = t.items[i];
        EXPECT_EQ(item.id, expected[i].id) << i;
        EXPECT_EQ(item.nAtom, expected[i].nAtom) << i;
        EXPECT_EQ(item.title, expected[i].title) << i;
        EXPECT_EQ(item.style, dlg.items[i].style | WS_CHILD) << i;
        EXPECT_EQ(item.x, expected[i].x) << i;
        EXPECT_EQ(item.y, expected[i].y) << i;
        EXPECT_EQ(item.cx, expected[i].cx) << i;
        EXPECT_EQ(item.cy, expected[i].cy) << i;
    }
}

// The progress bar goes by its class name; an icon's static gets its icon once made, not as
// a title the dialog manager would look up; an id-less control keeps -1.
TEST(DialogTemplateEx, ProgressBarIconAndControlsWithoutId)
{
    const DLGITEMTEMPLATE items[] = {
        {-1, DlgClass::Static, "128", 2, 2, 21, 20, SS_ICON | WS_VISIBLE, 0},
        {400, DlgClass::Progress, "", 30, 2, 60, 14, 0, WS_EX_DLGMODALFRAME},
    };
    const DLGTEMPLATE dlg = {1, "Acerca de", 100,     30, WS_POPUP | WS_CAPTION, 0, 10, "X", items,
                             2, 0,           nullptr, 0};
    const CReadTemplate t = CTemplateReader(AfxBuildDialogTemplateEx(dlg)).Read();
    EXPECT_EQ(t.nPointSize, 10);
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].id, 0xFFFFFFFFu);
    EXPECT_EQ(t.items[0].nAtom, 0x0082);
    EXPECT_EQ(t.items[0].title, L"");
    EXPECT_EQ(t.items[1].nAtom, 0);
    EXPECT_EQ(t.items[1].className, L"msctls_progress32");
    EXPECT_EQ(t.items[1].exStyle, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(t.items[1].style, WS_CHILD);
}

TEST(FileFilter, DescriptionsAndPatternsEndInZeros)
{
    using namespace std::string_literals;
    const struct
    {
        const char* pszFilter;
        std::wstring expected;
    } cases[] = {
        {"Archivo de Datos|*.DAT|", L"Archivo de Datos\0*.DAT\0\0"s},
        {"Archivo de Datos|*.DAT||", L"Archivo de Datos\0*.DAT\0\0"s},
        {"Datos|*.DAT;*.TXT|Todos|*.*||", L"Datos\0*.DAT;*.TXT\0Todos\0*.*\0\0"s},
        {"Sin patrón|", L"\0"s}, // a description without patterns is no kind
        {"Año|*.a\xF1o|", L"A\u00F1o\0*.a\u00F1o\0\0"s},
        {"", L"\0"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxFileFilter(c.pszFilter), c.expected) << c.pszFilter;
}

class WindowsDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        UseTestScript();
        ASSERT_TRUE(m_dlg.Create());
    }

    HWND Item(int nID) const { return ::GetDlgItem(m_dlg.GetSafeHwnd(), nID); }

    CSampleDlg m_dlg;
};

// The dialog manager made every control where the template put it, in dialog units of the
// dialog's own font, and filled the list from the template's data.
TEST_F(WindowsDialog, ControlsWhereTheTemplatePutsThem)
{
    const HWND hDlg = m_dlg.GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(hDlg));
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(hDlg, &units);
    EXPECT_EQ(m_dlg.DluToPixelsX(4), units.right);
    EXPECT_EQ(m_dlg.DluToPixelsY(8), units.bottom);

    const DLGTEMPLATE& dlg = SampleTemplate();
    const wchar_t* const classes[] = {L"Static", L"Edit",   L"ComboBox",
                                      L"Button", L"Button", L"Edit"};
    for (int i = 0; i < dlg.itemCount; ++i)
    {
        const DLGITEMTEMPLATE& item = dlg.items[i];
        const HWND hItem = Item(item.id);
        ASSERT_NE(hItem, nullptr) << item.id;
        wchar_t name[32] = {};
        ::GetClassNameW(hItem, name, 32);
        EXPECT_STREQ(name, classes[i]);
        if (item.kind == DlgClass::ComboBox)
            continue; // its height is the dropped list's
        RECT expected{item.x, item.y, item.x + item.cx, item.y + item.cy};
        ::MapDialogRect(hDlg, &expected);
        RECT actual;
        ::GetWindowRect(hItem, &actual);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left) << item.id;
        EXPECT_EQ(actual.top, expected.top) << item.id;
        EXPECT_EQ(actual.bottom, expected.bottom) << item.id;
        EXPECT_GE(actual.right, expected.right) << item.id; // a label may grow to its text
    }
    EXPECT_EQ(::SendMessageW(Item(IDC_SAMPLE_COMBO), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageW(Item(IDC_SAMPLE_COMBO), CB_GETCURSEL, 0, 0), CComboBox::CB_ERR);
    EXPECT_EQ(m_dlg.GetWindowText(), "Muestra");
}

// The program's Windows-1252 texts are the controls' UTF-16 ones, both ways.
TEST_F(WindowsDialog, TextsCrossTheCodePage)
{
    CWnd* pEdit = m_dlg.GetDlgItem(IDC_SAMPLE_EDIT);
    pEdit->SetWindowText("Conversión a €");
    wchar_t text[64] = {};
    ::GetWindowTextW(Item(IDC_SAMPLE_EDIT), text, 64);
    EXPECT_STREQ(text, L"Conversi\u00F3n a \u20AC");
    ::SetWindowTextW(Item(IDC_SAMPLE_EDIT), L"Estaci\u00F3n \u00D1andú");
    EXPECT_EQ(pEdit->GetWindowText(), "Estación Ñandú");

    auto* pLog = static_cast<CEdit*>(m_dlg.GetDlgItem(IDC_SAMPLE_LOG));
    pLog->SetWindowText("uno\r\ndós\r\n");
    EXPECT_EQ(pLog->GetLineCount(), 3);
    EXPECT_EQ(pLog->GetWindowText(), "uno\r\ndós\r\n");
}

// A click on a real button, a key the dialog manager turns into a command, and a system
// command sent to the window all reach the map through the dialog procedure.
TEST_F(WindowsDialog, TheSystemsMessagesReachTheMap)
{
    ::SendMessageW(Item(IDC_SAMPLE_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(m_dlg.m_nClicks, 1);
    ::SendMessageW(Item(IDC_SAMPLE_CHECK), BM_CLICK, 0, 0);
    EXPECT_EQ(m_dlg.m_nChecks, 1);
    EXPECT_EQ(static_cast<CButton*>(m_dlg.GetDlgItem(IDC_SAMPLE_CHECK))->GetCheck(), 1);

    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    const int nStandard = ::GetMenuItemCount(::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE));
    pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(MF_STRING, IDM_SAMPLE, "&Acerca de Muestra...");
    EXPECT_EQ(::GetMenuItemCount(::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE)), nStandard + 2);
    wchar_t item[64] = {};
    ::GetMenuStringW(::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE), nStandard + 1, item, 64,
                     MF_BYPOSITION);
    EXPECT_STREQ(item, L"&Acerca de Muestra...");
    ::SendMessageW(m_dlg.GetSafeHwnd(), WM_SYSCOMMAND, IDM_SAMPLE, 0);
    EXPECT_EQ(m_dlg.m_nLastSysCommand, IDM_SAMPLE);

    MSG escape{Item(IDC_SAMPLE_EDIT), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    ::SetFocus(Item(IDC_SAMPLE_EDIT));
    EXPECT_TRUE(::IsDialogMessageW(m_dlg.GetSafeHwnd(), &escape));
    EXPECT_EQ(m_dlg.GetResult(), IDCANCEL);
}

// A label the dialog font draws wider than its template made it grows to its text and a little
// room, from the side its alignment leaves free; one that fits stays as laid out. So does a label
// given another text later (the dialog relabels its fields): a longer one grows it, a shorter one
// gives the template's box back.
TEST(WindowsLabels, GrowToTheirText)
{
    const DLGITEMTEMPLATE items[] = {
        {500, DlgClass::Static, "Nombre de la Estación:", 10, 4, 12, 8, SS_LEFT | WS_VISIBLE, 0},
        {501, DlgClass::Static, "Zona Final", 40, 20, 10, 8, SS_CENTER | WS_VISIBLE, 0},
        {502, DlgClass::Static, "Sí", 10, 36, 60, 8, SS_LEFT | WS_VISIBLE, 0},
    };
    const DLGTEMPLATE dlg = {
        900, "Etiquetas", 120,     60, WS_POPUP | WS_CAPTION, 0, 8, "MS Sans Serif", items,
        3,   0,           nullptr, 0};
    const DLGTEMPLATE* const dialogs[] = {&dlg};
    const AFX_RESOURCES script = {dialogs, 1, nullptr, 0, nullptr, 0};
    const AFX_RESOURCES* pOld = AfxSetResources(&script);
    CDialog dialog(900);
    ASSERT_TRUE(dialog.Create());
    const HWND hDlg = dialog.GetSafeHwnd();
    const auto expectFits = [&]
    {
        for (const DLGITEMTEMPLATE& item : items)
        {
            const HWND hLabel = ::GetDlgItem(hDlg, item.id);
            wchar_t text[64] = {};
            const int nLength = ::GetWindowTextW(hLabel, text, 64);
            SCOPED_TRACE(testing::Message() << item.id << " " << FromWide(text).GetString());
            const HDC hDC = ::GetDC(hLabel);
            const HGDIOBJ hOld = ::SelectObject(
                hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hDlg, WM_GETFONT, 0, 0)));
            SIZE size{};
            ::GetTextExtentPoint32W(hDC, text, nLength, &size);
            ::SelectObject(hDC, hOld);
            ::ReleaseDC(hLabel, hDC);

            RECT laidOut{item.x, item.y, item.x + item.cx, item.y + item.cy};
            ::MapDialogRect(hDlg, &laidOut);
            RECT actual;
            ::GetWindowRect(hLabel, &actual);
            ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&actual), 2);
            const LONG nLaidOut = laidOut.right - laidOut.left;
            RECT room{0, 0, 4, 0}; // a widened label's room, two units a side
            ::MapDialogRect(hDlg, &room);
            const LONG nWidth = size.cx <= nLaidOut ? nLaidOut : size.cx + room.right;
            EXPECT_EQ(actual.right - actual.left, nWidth);
            if ((item.style & SS_TYPEMASK) == SS_LEFT)
                EXPECT_EQ(actual.left, laidOut.left);
            else // centred: it grows on both sides
                EXPECT_EQ(actual.left, laidOut.left - (nWidth - nLaidOut) / 2);
        }
    };
    expectFits();
    dialog.GetDlgItem(500)->SetWindowText("N");
    dialog.GetDlgItem(501)->SetWindowText("Z");
    dialog.GetDlgItem(502)->SetWindowText("Latitud (g  m  s.sss) y una nota más larga");
    expectFits();
    dialog.GetDlgItem(501)->SetWindowText("MC Final (ggg  mm)");
    dialog.GetDlgItem(502)->SetWindowText("Sí");
    expectFits();
    AfxSetResources(pOld);
}

// The system's file chooser of this thread, once it is up, answered by a timer inside its modal
// loop: the folder it opened in is read, then a path is chosen, or the chooser is cancelled.
struct CChooserVisit
{
    std::wstring opened;   // the folder the chooser showed first
    std::wstring toChoose; // empty: cancel
    bool bSeen = false;
    int nTicks = 0;
    int nTypeToChoose = -1; // the list's index of the type to choose; -1 leaves it
    int nTypeShown = -1;    // the index of the type it showed first
};
CChooserVisit g_visit;

void CALLBACK AnswerChooser(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hChooser = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL
        {
            wchar_t name[16] = {};
            ::GetClassNameW(hWnd, name, 16);
            if (std::wcscmp(name, L"#32770") != 0 || !::IsWindowVisible(hWnd))
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hChooser));
    // The chooser fills its list after it shows: it is answered a few ticks later.
    if (!hChooser || g_visit.bSeen || ++g_visit.nTicks < 4)
        return;
    g_visit.bSeen = true;
    ::KillTimer(nullptr, nTimer);
    wchar_t folder[MAX_PATH] = {};
    ::SendMessageW(hChooser, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    g_visit.opened = folder;
    if (g_visit.toChoose.empty())
    {
        ::PostMessageW(hChooser, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    const HWND hTypes = ::GetDlgItem(hChooser, cmb1);
    g_visit.nTypeShown = static_cast<int>(::SendMessageW(hTypes, CB_GETCURSEL, 0, 0));
    if (g_visit.nTypeToChoose >= 0)
    {
        // A pick with the mouse selects, then tells the chooser of the change and of its end.
        ::SendMessageW(hTypes, CB_SETCURSEL, g_visit.nTypeToChoose, 0);
        for (const UINT nCode : {CBN_SELCHANGE, CBN_SELENDOK})
            ::SendMessageW(::GetParent(hTypes), WM_COMMAND, MAKEWPARAM(cmb1, nCode),
                           reinterpret_cast<LPARAM>(hTypes));
    }
    // The name box is a combo box in newer choosers, an edit field in older ones.
    for (const int nName : {cmb13, edt1})
        ::SendMessageW(hChooser, CDM_SETCONTROLTEXT, nName,
                       reinterpret_cast<LPARAM>(g_visit.toChoose.c_str()));
    ::PostMessageW(hChooser, WM_COMMAND, IDOK, 0);
}

// Opens the window system's Open chooser; returns the folder it opened in.
std::wstring OpenChooser(const std::wstring& toChoose, INT_PTR& nResult)
{
    g_visit = {{}, toChoose, false, 0};
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, AnswerChooser);
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Archivo de Datos|*.DAT||");
    nResult = chooser.DoModal();
    ::KillTimer(nullptr, nTimer);
    return g_visit.opened;
}

bool SameFolder(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The first chooser opens in Documents, not in the folder the program was started from; the
// next one where the user last chose a file.
TEST(WindowsChooser, FirstInDocumentsThenWhereLastChosen)
{
    PWSTR pszDocuments = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &pszDocuments)));
    const std::wstring documents = pszDocuments;
    ::CoTaskMemFree(pszDocuments);
    const std::filesystem::path obra = std::filesystem::temp_directory_path() /
                                       ("rumbex-obra-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(obra);
    std::ofstream(obra / "norte.dat") << "Proyecto: a\n";
    const std::filesystem::path started = std::filesystem::current_path();
    ASSERT_FALSE(SameFolder(started.wstring(), documents));

    INT_PTR nResult = 0;
    EXPECT_TRUE(SameFolder(OpenChooser((obra / "norte.dat").wstring(), nResult), documents));
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(g_visit.bSeen);
    EXPECT_TRUE(SameFolder(OpenChooser(L"", nResult), obra.wstring()));
    EXPECT_EQ(nResult, IDCANCEL);
    // The chooser made the chosen folder the current one.
    std::filesystem::current_path(started);
    std::error_code error;
    std::filesystem::remove_all(obra, error);
}

// A chooser of several types shows the one asked for first and says which one the user took,
// counting from 1.
TEST(WindowsChooser, TellsTheTypeChosen)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rumbex-tipos-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    g_visit = {{}, (folder / "obra").wstring(), false, 0, 2, -1};
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, AnswerChooser);
    CFileDialog chooser(FALSE, nullptr, nullptr, OFN_HIDEREADONLY,
                        "Estaciones (*.dat)|*.dat|CSV (*.csv)|*.csv|KML (*.kml)|*.kml||");
    chooser.m_ofn.nFilterIndex = 2;
    EXPECT_EQ(chooser.DoModal(), IDOK);
    ::KillTimer(nullptr, nTimer);
    EXPECT_EQ(g_visit.nTypeShown, 1);
    EXPECT_EQ(chooser.m_ofn.nFilterIndex, 3u);
    EXPECT_EQ(chooser.GetFileName(), "obra");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// Without the program's icon among its resources the icon is null, and showing it is harmless.
TEST_F(WindowsDialog, AMissingIconIsHarmless)
{
    EXPECT_EQ(AfxLoadIcon(128), nullptr);
    m_dlg.SetIcon(AfxLoadIcon(128), TRUE);
    EXPECT_EQ(m_dlg.GetIcon(TRUE), nullptr);
    EXPECT_EQ(::SendMessageW(m_dlg.GetSafeHwnd(), WM_GETICON, ICON_BIG, 0), 0);
}
// "Abrir con" and a drop onto the program's icon start it with the file's name quoted on the
// wide command line: spaces and accents arrive whole, in the program's code page, and a name
// with a character the code page lacks arrives with '?' there, which the file run refuses.
TEST(WindowsCommandLine, SplitsAsTheRuntimeDoes)
{
    struct Case
    {
        const wchar_t* commandLine;
        std::vector<CString> arguments;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\rumbex\\rumbex.exe\"", {}},
        {L"\"C:\\Program Files\\rumbex\\rumbex.exe\" \"C:\\Mis datos\\A\u00f1o 2024\\obra "
         L"\u00f1and\u00fa.dat\"",
         {"C:\\Mis datos\\Año 2024\\obra ñandú.dat"}},
        {L"rumbex.exe obra.dat salida.csv", {"obra.dat", "salida.csv"}},
        {L"rumbex.exe \"C:\\datos\\\u0416.csv\"", {"C:\\datos\\?.csv"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxSplitCommandLine(c.commandLine), c.arguments);
}
} // namespace
