// The main dialog at work: opening, the kind selector, file mode, the file choosers and the
// system menu.

#include "rumbex/core/ConversionKind.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/Platform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const char LAT[] = "Latitud (g  m  s.sss)";
const char LON[] = "Longitud (g  m  s.sss)";
const char N[] = "Norte (mts.)";
const char E[] = "Este (mts.)";
const char MC[] = "MC (ggg  mm)";
const char Z[] = "Zona";
const char MCF[] = "MC Final (ggg  mm)";
const char ZF[] = "Zona Final";
const char BEFORE[] = "(antes)"; // a label the kind leaves as it was

TEST(Opening, KindThreeSystemMenuAndIcons)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());

    EXPECT_EQ(dlg.m_nKind, 3);
    EXPECT_EQ(dlg.m_ctlKind.GetCurSel(), 3);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL1), N);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL2), E);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL3), MC); // the template's reads "MC (g  m)"
    // The zone the points go into, empty: each takes its longitude's.
    EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL4), ZF);
    EXPECT_TRUE(IsShown(dlg, IDC_INPUT4));
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "");
    EXPECT_EQ(TextOf(dlg, IDC_FINAL_ZONE_LABEL), ZF);
    EXPECT_TRUE(IsShown(dlg, IDC_FINAL_ZONE));
    EXPECT_EQ(TextOf(dlg, IDC_FINAL_ZONE), "");
    EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT_FILE));
    EXPECT_FALSE(IsEnabled(dlg, IDC_BROWSE_OUTPUT));
    EXPECT_EQ(dlg.m_bProcessFile, 0);

    const std::vector<MenuItem> menu = SystemMenuItems(dlg);
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[menu.size() - 2].nID, 0u); // separator
    EXPECT_EQ(menu.back().nID, IDM_ABOUTBOX);
    EXPECT_EQ(menu.back().text, "&Acerca de rumbex...");

    EXPECT_EQ(dlg.GetIcon(TRUE), dlg.m_hIcon);
    EXPECT_EQ(dlg.GetIcon(FALSE), dlg.m_hIcon);
    // On Windows the icon is a resource of the program file, which this suite's file lacks.
    if (!kOnWindows)
    {
        ASSERT_NE(dlg.m_hIcon, nullptr);
    }
    EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hIcon);
}

// The dialog opens as a change to kind 3 leaves it: every control's text, visibility and state.
// The kinds before it have no final field, whose hidden label would keep their text.
TEST(Opening, LaidOutAsAChangeToKindThree)
{
    CConverterDlg opened;
    ASSERT_TRUE(opened.Create());
    for (int nBefore : {0, 2, 5})
    {
        SCOPED_TRACE("from kind " + std::to_string(nBefore));
        CConverterDlg changed;
        ASSERT_TRUE(changed.Create());
        ChooseKind(changed, nBefore);
        ChooseKind(changed, 3);
        for (int id = IDC_KIND; id <= IDC_CANCEL_RUN; ++id)
        {
            if (opened.GetDlgItem(id) == nullptr)
                continue;
            EXPECT_EQ(TextOf(opened, id), TextOf(changed, id)) << id;
            EXPECT_EQ(IsShown(opened, id), IsShown(changed, id)) << id;
            EXPECT_EQ(IsEnabled(opened, id), IsEnabled(changed, id)) << id;
        }
    }
}

// One row per kind, reached from another kind whose four relabelled texts were marked BEFORE.
struct KindRow
{
    int nKind;
    const char* input1;
    const char* input2;
    bool bThirdInput; // IDC_INPUT_LABEL3, IDC_INPUT3
    const char* input3;
    bool bFinal; // IDC_INPUT_LABEL4, IDC_INPUT4, IDC_FINAL_ZONE_LABEL, IDC_FINAL_ZONE
    const char* finalLabel;
    const char* output1;
    const char* output2;
    bool bOutputGrid; // IDC_OUT_ZONE_LABEL, IDC_OUT_ZONE, IDC_DATUM_NOTE
    const char* outputGrid;
};

const KindRow kindRows[] = {
    {0, LAT, LON, false, BEFORE, true, ZF, N, E, true, Z},
    {1, LAT, LON, false, BEFORE, true, MCF, N, E, true, MC},
    {2, N, E, true, MC, false, BEFORE, LAT, LON, false, BEFORE},
    {3, N, E, true, MC, true, ZF, N, E, true, Z},
    {4, N, E, true, MC, true, MCF, N, E, true, MC},
    {5, N, E, true, Z, false, BEFORE, LAT, LON, false, BEFORE},
    {6, N, E, true, Z, true, MCF, N, E, true, MC},
    {7, N, E, true, Z, true, ZF, N, E, true, Z},
};

TEST(KindSelector, EveryKindLabelsShowsAndHides)
{
    for (const KindRow& row : kindRows)
    {
        SCOPED_TRACE("kind " + std::to_string(row.nKind));
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.m_ctlKind.SetCurSel(row.nKind == 3 ? 0 : 3);
        dlg.UpdateData(TRUE);
        dlg.m_strInputLabel[2] = BEFORE;
        dlg.m_strInputLabel[3] = BEFORE;
        dlg.m_strFinalZoneLabel = BEFORE;
        dlg.m_strOutZoneLabel = BEFORE;
        dlg.m_strInput[0] = "1";
        dlg.m_strFinalZone = "99 30";
        dlg.m_strOutNorth = "2148733.801";
        dlg.m_strOutEast = "486427.392";
        dlg.m_strOutZone = "14";
        dlg.m_strLog = "registro\r\n";
        dlg.UpdateData(FALSE);

        ChooseKind(dlg, row.nKind);

        EXPECT_EQ(dlg.m_nKind, row.nKind);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL1), row.input1);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL2), row.input2);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL3), row.input3);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL4), row.finalLabel);
        EXPECT_EQ(TextOf(dlg, IDC_FINAL_ZONE_LABEL), row.finalLabel);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH_LABEL), row.output1);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_EAST_LABEL), row.output2);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE_LABEL), row.outputGrid);

        for (int id : {IDC_INPUT_LABEL1, IDC_INPUT_LABEL2, IDC_INPUT1, IDC_INPUT2})
            EXPECT_TRUE(IsShown(dlg, id)) << id;
        for (int id : {IDC_INPUT_LABEL3, IDC_INPUT3})
            EXPECT_EQ(IsShown(dlg, id), row.bThirdInput) << id;
        for (int id : {IDC_INPUT_LABEL4, IDC_INPUT4, IDC_FINAL_ZONE_LABEL, IDC_FINAL_ZONE})
            EXPECT_EQ(IsShown(dlg, id), row.bFinal) << id;
        for (int id : {IDC_OUT_ZONE_LABEL, IDC_OUT_ZONE, IDC_DATUM_NOTE})
            EXPECT_EQ(IsShown(dlg, id), row.bOutputGrid) << id;

        // What was typed and the log stay; the results of the kind before do not stand under
        // the new labels.
        EXPECT_EQ(TextOf(dlg, IDC_INPUT1), "1");
        EXPECT_EQ(TextOf(dlg, IDC_FINAL_ZONE), "99 30");
        EXPECT_EQ(TextOf(dlg, IDC_LOG), "registro\r\n");
        for (int id : {IDC_OUT_NORTH, IDC_OUT_EAST, IDC_OUT_ZONE})
            EXPECT_EQ(TextOf(dlg, id), "") << id;
        EXPECT_EQ(dlg.m_strOutNorth, "");
    }
}

// A point converted, then another kind chosen: its results go, what was typed stays for the new
// kind to convert.
TEST(KindSelector, AnotherKindClearsTheResultsOfAConversion)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, GeoToTme);
    Type(dlg, IDC_INPUT1, "19 25 30.5");
    Type(dlg, IDC_INPUT2, "99 7 45.25");
    Type(dlg, IDC_INPUT4, "99 0");
    Click(dlg, IDC_CONVERT);
    ASSERT_EQ(TextOf(dlg, IDC_OUT_NORTH), "2148733.801");
    ASSERT_EQ(TextOf(dlg, IDC_OUT_ZONE), "99 0");
    ChooseKind(dlg, TmeToGeo);
    for (int id : {IDC_OUT_NORTH, IDC_OUT_EAST, IDC_OUT_ZONE})
        EXPECT_EQ(TextOf(dlg, id), "") << id;
    EXPECT_EQ(TextOf(dlg, IDC_INPUT1), "19 25 30.5");
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "99 0");
    EXPECT_NE(TextOf(dlg, IDC_LOG).Find("2148733.801"), -1);
}

// A hidden field keeps its text, and shows it again with the next kind that uses it.
TEST(KindSelector, HiddenFieldsKeepTheirTexts)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, 1);
    Type(dlg, IDC_INPUT4, "102 30");
    Type(dlg, IDC_FINAL_ZONE, "99 0");
    ChooseKind(dlg, 5);
    EXPECT_FALSE(IsShown(dlg, IDC_INPUT4));
    EXPECT_FALSE(IsShown(dlg, IDC_FINAL_ZONE));
    EXPECT_EQ(dlg.m_strInput[3], "102 30");
    EXPECT_EQ(dlg.m_strFinalZone, "99 0");
    ChooseKind(dlg, 6);
    EXPECT_TRUE(IsShown(dlg, IDC_INPUT4));
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "102 30");
    EXPECT_EQ(TextOf(dlg, IDC_FINAL_ZONE), "99 0");
}

// Geodetic output hides the third result and leaves its label; grid output sets it again.
TEST(KindSelector, ThirdOutputLabelThroughGeodeticKinds)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const std::pair<int, const char*> steps[] = {{4, MC}, {2, MC}, {5, MC},
                                                 {0, Z},  {5, Z},  {6, MC}};
    for (const auto& [nKind, label] : steps)
    {
        ChooseKind(dlg, nKind);
        EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE_LABEL), label) << "kind " << nKind;
        EXPECT_EQ(dlg.m_strOutZoneLabel, label) << "kind " << nKind;
    }
}

// Choosing the kind already selected reads the controls and changes nothing on screen.
TEST(KindSelector, SameKindAgainOnlyReads)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, 5);
    dlg.m_strOutNorth = " 19  25 30.50000";
    dlg.UpdateData(FALSE);
    dlg.GetDlgItem(IDC_OUT_ZONE_LABEL)->SetWindowText("otra");
    Type(dlg, IDC_STATION, "Cerro Alto");
    ChooseKind(dlg, 5);
    EXPECT_EQ(dlg.m_strStation, "Cerro Alto");
    EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH), " 19  25 30.50000");
    EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE_LABEL), "otra");
    EXPECT_EQ(dlg.m_strOutZoneLabel, "otra");
    EXPECT_FALSE(IsShown(dlg, IDC_OUT_ZONE));
}

// Without a selection nothing is relabelled or hidden.
TEST(KindSelector, NoSelectionOnlyExchanges)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, 7);
    ChooseKind(dlg, -1);
    EXPECT_EQ(dlg.m_nKind, -1);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL4), ZF);
    EXPECT_TRUE(IsShown(dlg, IDC_FINAL_ZONE));
    EXPECT_TRUE(IsShown(dlg, IDC_OUT_ZONE));
}

const int fileControls[] = {IDC_INPUT_FILE_LABEL,  IDC_OUTPUT_FILE_LABEL, IDC_FINAL_ZONE_LABEL,
                            IDC_INPUT_FILE,        IDC_OUTPUT_FILE,       IDC_FINAL_ZONE,
                            IDC_BROWSE_INPUT,      IDC_BROWSE_OUTPUT,     IDC_INPUT_FILE_FRAME,
                            IDC_OUTPUT_FILE_FRAME, IDC_FINAL_ZONE_FRAME,  IDC_CUADRO};
const int pointControls[] = {IDC_INPUT3,        IDC_INPUT4,       IDC_INPUT1,
                             IDC_INPUT2,        IDC_STATION,      IDC_INPUT_LABEL3,
                             IDC_INPUT_LABEL4,  IDC_INPUT_LABEL1, IDC_INPUT_LABEL2,
                             IDC_STATION_LABEL, IDC_INPUT_GROUP,  IDC_FACTORS};
const int neverDisabled[] = {IDC_KIND,     IDC_PROCESS_FILE, IDC_OUT_NORTH, IDC_OUT_EAST,
                             IDC_OUT_ZONE, IDC_LOG,          IDC_CONVERT,   IDCANCEL};

TEST(FileMode, SwitchesEnabledGroups)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (bool bOn : {true, false, true})
    {
        SCOPED_TRACE(bOn ? "on" : "off");
        Click(dlg, IDC_PROCESS_FILE);
        EXPECT_EQ(dlg.m_bProcessFile != 0, bOn);
        for (int id : fileControls)
            EXPECT_EQ(IsEnabled(dlg, id), bOn) << id;
        for (int id : pointControls)
            EXPECT_EQ(IsEnabled(dlg, id), !bOn) << id;
        for (int id : neverDisabled)
            EXPECT_TRUE(IsEnabled(dlg, id)) << id;
    }
}

// The factors' row means something for a point whose factors are asked for: the box enables
// the height and the factors and empties what they showed; file mode greys the row, the box too,
// and gives it back as it was.
TEST(FileMode, FactorsRowFollowsTheBoxAndTheMode)
{
    const int factorControls[] = {
        IDC_HEIGHT_LABEL,          IDC_HEIGHT,          IDC_OUT_SCALE_LABEL,    IDC_OUT_SCALE,
        IDC_OUT_CONVERGENCE_LABEL, IDC_OUT_CONVERGENCE, IDC_OUT_COMBINED_LABEL, IDC_OUT_COMBINED};
    struct Step
    {
        int nClick;
        bool bBoxEnabled;
        bool bRowEnabled;
    };
    const Step steps[] = {
        {0, true, false},
        {IDC_FACTORS, true, true},
        {IDC_PROCESS_FILE, false, false},
        {IDC_PROCESS_FILE, true, true},
        {IDC_FACTORS, true, false},
    };
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (const Step& step : steps)
    {
        SCOPED_TRACE("after " + std::to_string(step.nClick));
        Type(dlg, IDC_OUT_SCALE, "0.99960000");
        if (step.nClick)
            Click(dlg, step.nClick);
        EXPECT_EQ(IsEnabled(dlg, IDC_FACTORS), step.bBoxEnabled);
        for (int id : factorControls)
            EXPECT_EQ(IsEnabled(dlg, id), step.bRowEnabled) << id;
        if (step.nClick == IDC_FACTORS)
        {
            EXPECT_EQ(TextOf(dlg, IDC_OUT_SCALE), "");
        }
    }
}

// The kind decides what is shown, file mode what is enabled: the final field appears twice for
// the kinds with a target meridian or zone, editable only in the row of the current mode.
TEST(FileMode, KindAndModeAreIndependent)
{
    for (int nKind = 0; nKind < 8; ++nKind)
    {
        SCOPED_TRACE("kind " + std::to_string(nKind));
        const bool bFinal = nKind != 2 && nKind != 5;
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ChooseKind(dlg, nKind == 3 ? 0 : nKind);
        ChooseKind(dlg, nKind);
        Click(dlg, IDC_PROCESS_FILE);
        EXPECT_EQ(IsShown(dlg, IDC_FINAL_ZONE), bFinal);
        EXPECT_EQ(IsShown(dlg, IDC_INPUT4), bFinal);
        EXPECT_TRUE(IsEnabled(dlg, IDC_FINAL_ZONE));
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT4));
        EXPECT_EQ(IsShown(dlg, IDC_INPUT3), nKind >= 2);

        // Changing the kind in file mode keeps the file mode's enabled states.
        ChooseKind(dlg, nKind == 7 ? 0 : 7);
        EXPECT_TRUE(IsEnabled(dlg, IDC_FINAL_ZONE));
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT1));

        Click(dlg, IDC_PROCESS_FILE);
        EXPECT_FALSE(IsEnabled(dlg, IDC_FINAL_ZONE));
        EXPECT_TRUE(IsEnabled(dlg, IDC_INPUT4));
    }
}

// Tab goes the way a user fills the dialog in: the kind, the point's fields and the station's
// name, the factors' box and, once it is checked, the height, the file mode's check box and
// files, "Convertir", the file mode's "Cuadro de construcción..." and "Salir". The read-only
// results and log, hidden fields and whatever the mode disables are passed by; Shift+Tab goes the
// same way back.
TEST(Keyboard, TabFollowsTheReadingOrder)
{
    struct Case
    {
        const char* name;
        int nKind;
        bool bFileMode;
        std::vector<int> chain;
        bool bFactors = false; // the factors' box checked
    };
    const Case cases[] = {
        {"TME to TME, every point field shown",
         TmeToTme,
         false,
         {IDC_KIND, IDC_INPUT1, IDC_INPUT2, IDC_INPUT3, IDC_INPUT4, IDC_STATION, IDC_FACTORS,
          IDC_PROCESS_FILE, IDC_CONVERT, IDCANCEL}},
        {"geodetic to UTM, the input grid hidden",
         GeoToUtm,
         false,
         {IDC_KIND, IDC_INPUT1, IDC_INPUT2, IDC_INPUT4, IDC_STATION, IDC_FACTORS, IDC_PROCESS_FILE,
          IDC_CONVERT, IDCANCEL}},
        {"TME to UTM as opened",
         TmeToUtm,
         false,
         {IDC_KIND, IDC_INPUT1, IDC_INPUT2, IDC_INPUT3, IDC_INPUT4, IDC_STATION, IDC_FACTORS,
          IDC_PROCESS_FILE, IDC_CONVERT, IDCANCEL}},
        {"TME to UTM with the factors asked for",
         TmeToUtm,
         false,
         {IDC_KIND, IDC_INPUT1, IDC_INPUT2, IDC_INPUT3, IDC_INPUT4, IDC_STATION, IDC_FACTORS,
          IDC_HEIGHT, IDC_PROCESS_FILE, IDC_CONVERT, IDCANCEL},
         true},
        {"files into another zone",
         UtmZoneChange,
         true,
         {IDC_KIND, IDC_PROCESS_FILE, IDC_INPUT_FILE, IDC_BROWSE_INPUT, IDC_OUTPUT_FILE,
          IDC_BROWSE_OUTPUT, IDC_FINAL_ZONE, IDC_CONVERT, IDC_CUADRO, IDCANCEL}},
        {"files into geodetic",
         UtmToGeo,
         true,
         {IDC_KIND, IDC_PROCESS_FILE, IDC_INPUT_FILE, IDC_BROWSE_INPUT, IDC_OUTPUT_FILE,
          IDC_BROWSE_OUTPUT, IDC_CONVERT, IDC_CUADRO, IDCANCEL}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ChooseKind(dlg, c.nKind);
        if (c.bFactors)
            Click(dlg, IDC_FACTORS);
        if (c.bFileMode)
            Click(dlg, IDC_PROCESS_FILE);
        EXPECT_EQ(FocusChain(dlg, IDC_KIND, false), c.chain);
        std::vector<int> back(c.chain.rbegin(), c.chain.rend() - 1);
        back.insert(back.begin(), IDC_KIND);
        EXPECT_EQ(FocusChain(dlg, IDC_KIND, true), back);
    }
}

// Changing the kind leaves the log scrolled where it was: at its end after a run of points.
TEST(KindSelector, LogStaysWhereItWasScrolled)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(SW_SHOW);
    ChooseKind(dlg, UtmToGeo);
    const char* const point[] = {"2147874.307", "486432.821", "14"};
    for (int i = 0; i < 3; ++i)
        Type(dlg, IDC_INPUT1 + i, point[i]);
    for (int nRun = 0; nRun < 6; ++nRun)
        Click(dlg, IDC_CONVERT);
    ASSERT_TRUE(prompts.m_messages.empty());
    // Scrolled to its end, the log's first visible line is past its first: it is longer than
    // its window.
    const int nAfterRun = FirstVisibleLine(dlg.m_ctlLog);
    ASSERT_GT(nAfterRun, 0) << "the log must be longer than its window";
    for (int nKind : {UtmToTme, GeoToUtm, UtmToGeo})
    {
        ChooseKind(dlg, nKind);
        EXPECT_EQ(FirstVisibleLine(dlg.m_ctlLog), nAfterRun) << "kind " << nKind;
    }
    dlg.m_ctlLog.LineScroll(1 - nAfterRun); // scrolled back by hand
    ASSERT_EQ(FirstVisibleLine(dlg.m_ctlLog), 1);
    ChooseKind(dlg, TmeToTme);
    EXPECT_EQ(FirstVisibleLine(dlg.m_ctlLog), 1);
    dlg.ShowWindow(SW_HIDE);
}

// The Save chooser's types, in the order of their extensions' table below.
const char kOutputTypes[] = "Archivo de estaciones (*.dat)|*.dat|"
                            "CSV para hojas de cálculo (*.csv)|*.csv|"
                            "KML para Google Earth (*.kml)|*.kml|"
                            "GeoJSON para QGIS (*.geojson)|*.geojson||";

class Choosers : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create());
        Click(m_dlg, IDC_PROCESS_FILE);
        m_dir = std::filesystem::temp_directory_path() /
                ("rumbex-choosers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    CString PathIn(const char* pszName) const { return CString((m_dir / pszName).string()); }

    CScriptedPrompts m_prompts;
    CConverterDlg m_dlg;
    std::filesystem::path m_dir;
};

TEST_F(Choosers, InputTakesTheChosenPathAsIs)
{
    m_prompts.m_fileAnswers.push_back({IDOK, "/datos/Obra Norte.TXT"});
    Click(m_dlg, IDC_BROWSE_INPUT);
    ASSERT_EQ(m_prompts.m_fileRequests.size(), 1u);
    const AfxFileDialogRequest& request = m_prompts.m_fileRequests[0];
    EXPECT_TRUE(request.bOpen);
    EXPECT_TRUE(request.defExt.IsEmpty());
    EXPECT_TRUE(request.fileName.IsEmpty());
    EXPECT_EQ(request.dwFlags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(request.filter, "Archivo de estaciones (*.dat)|*.dat|"
                              "Texto delimitado (*.csv, *.txt)|*.csv;*.txt|"
                              "Todos los archivos (*.*)|*.*||");
    EXPECT_EQ(m_dlg.m_strInputFile, "/datos/Obra Norte.TXT");
    EXPECT_EQ(TextOf(m_dlg, IDC_INPUT_FILE), "/datos/Obra Norte.TXT");
    EXPECT_TRUE(m_prompts.m_messages.empty());
}

// The output name gets ".dat" unless its extension is exactly "dat".
TEST_F(Choosers, OutputNameRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/datos/salida", "/datos/salida.dat"},
        {"/datos/salida.txt", "/datos/salida.txt.dat"},
        {"/datos/salida.DAT", "/datos/salida.DAT.dat"},
        {"/datos/salida.dat", "/datos/salida.dat"},
        {"/datos/v1.2/salida", "/datos/v1.2/salida.dat"},
        {"/datos/salida.", "/datos/salida..dat"},
    };
    for (const auto& [chosen, stored] : cases)
    {
        m_prompts.m_fileAnswers.push_back({IDOK, chosen});
        Click(m_dlg, IDC_BROWSE_OUTPUT);
        EXPECT_EQ(m_dlg.m_strOutputFile, stored) << chosen;
        EXPECT_EQ(TextOf(m_dlg, IDC_OUTPUT_FILE), stored) << chosen;
    }
    ASSERT_FALSE(m_prompts.m_fileRequests.empty());
    EXPECT_FALSE(m_prompts.m_fileRequests[0].bOpen);
    EXPECT_EQ(m_prompts.m_fileRequests[0].filter, kOutputTypes);
    EXPECT_TRUE(m_prompts.m_fileRequests[0].defExt.IsEmpty());
    EXPECT_TRUE(m_prompts.m_messages.empty());
}

// The Save chooser's type gives its extension to a name typed without one of the formats'; the
// station file's "dat" is one as written only, as in the rule above.
TEST_F(Choosers, OutputTypeGivesItsExtension)
{
    struct Case
    {
        const char* chosen;
        DWORD nType; // 1 station file, 2 CSV, 3 KML, 4 GeoJSON
        const char* stored;
    };
    const Case cases[] = {
        {"/datos/obra", 1, "/datos/obra.dat"},
        {"/datos/obra", 2, "/datos/obra.csv"},
        {"/datos/obra", 3, "/datos/obra.kml"},
        {"/datos/obra", 4, "/datos/obra.geojson"},
        {"/datos/obra.KML", 1, "/datos/obra.KML"},
        {"/datos/obra.GeoJSON", 2, "/datos/obra.GeoJSON"},
        {"/datos/obra.csv", 3, "/datos/obra.csv"},
        {"/datos/obra.dat", 4, "/datos/obra.dat"},
        {"/datos/obra.txt", 2, "/datos/obra.txt.csv"},
        {"/datos/obra.DAT", 3, "/datos/obra.DAT.kml"},
        {"/datos/v1.2/obra", 4, "/datos/v1.2/obra.geojson"},
    };
    for (const Case& c : cases)
    {
        m_prompts.m_nChosenType = c.nType;
        m_prompts.m_fileAnswers.push_back({IDOK, c.chosen});
        Click(m_dlg, IDC_BROWSE_OUTPUT);
        EXPECT_EQ(TextOf(m_dlg, IDC_OUTPUT_FILE), c.stored) << c.chosen << " " << c.nType;
    }
    // Each chooser shows the station file first.
    for (DWORD nShown : m_prompts.m_typesShownFirst)
        EXPECT_EQ(nShown, 1u);
    EXPECT_TRUE(m_prompts.m_messages.empty());
}

TEST_F(Choosers, CancelChangesNothing)
{
    m_dlg.m_strInputFile = "entrada.dat";
    m_dlg.m_strOutputFile = "salida.dat";
    m_dlg.UpdateData(FALSE);
    Type(m_dlg, IDC_OUTPUT_FILE, "tecleado");
    Click(m_dlg, IDC_BROWSE_INPUT);
    Click(m_dlg, IDC_BROWSE_OUTPUT);
    EXPECT_EQ(m_prompts.m_fileRequests.size(), 2u);
    EXPECT_EQ(m_dlg.m_strInputFile, "entrada.dat");
    EXPECT_EQ(m_dlg.m_strOutputFile, "salida.dat");
    EXPECT_EQ(TextOf(m_dlg, IDC_OUTPUT_FILE), "tecleado");
}

// The choosers write the members back without reading the controls first.
TEST_F(Choosers, WriteBackReplacesUnreadTyping)
{
    m_dlg.m_strFinalZone = "99 0";
    m_dlg.UpdateData(FALSE);
    Type(m_dlg, IDC_FINAL_ZONE, "102 30");
    Type(m_dlg, IDC_OUTPUT_FILE, "tecleado.dat");
    m_prompts.m_fileAnswers.push_back({IDOK, "/datos/obra.dat"});
    Click(m_dlg, IDC_BROWSE_INPUT);
    EXPECT_EQ(TextOf(m_dlg, IDC_INPUT_FILE), "/datos/obra.dat");
    EXPECT_EQ(TextOf(m_dlg, IDC_FINAL_ZONE), "99 0");
    EXPECT_EQ(TextOf(m_dlg, IDC_OUTPUT_FILE), "");
}

// The chooser confirmed the name as typed; when ".dat" is added and names an existing file,
// that file is confirmed before it is taken.
TEST_F(Choosers, ExistingFileBehindAddedExtensionIsConfirmed)
{
    std::ofstream(m_dir / "salida.dat") << "Proyecto: anterior\n";
    m_prompts.m_nMessageAnswer = IDNO;
    m_prompts.m_fileAnswers.push_back({IDOK, PathIn("salida")});
    Click(m_dlg, IDC_BROWSE_OUTPUT);
    ASSERT_EQ(m_prompts.m_messages.size(), 1u);
    const AfxMessageBoxRequest& question = m_prompts.m_messages[0];
    EXPECT_EQ(question.caption, AfxGetAppName());
    EXPECT_EQ(question.nType & 0x0F, MB_YESNO);
    EXPECT_NE(question.text.Find(PathIn("salida.dat")), -1);
    EXPECT_TRUE(m_dlg.m_strOutputFile.IsEmpty());

    m_prompts.m_nMessageAnswer = IDYES;
    m_prompts.m_fileAnswers.push_back({IDOK, PathIn("salida")});
    Click(m_dlg, IDC_BROWSE_OUTPUT);
    EXPECT_EQ(m_dlg.m_strOutputFile, PathIn("salida.dat"));

    // Names that exist as chosen, or whose stored form does not exist, ask nothing here.
    m_prompts.m_messages.clear();
    m_prompts.m_fileAnswers.push_back({IDOK, PathIn("salida.dat")});
    m_prompts.m_fileAnswers.push_back({IDOK, PathIn("nueva")});
    Click(m_dlg, IDC_BROWSE_OUTPUT);
    Click(m_dlg, IDC_BROWSE_OUTPUT);
    EXPECT_TRUE(m_prompts.m_messages.empty());
    EXPECT_EQ(m_dlg.m_strOutputFile, PathIn("nueva.dat"));
}

// The About box from the system menu leaves the dialog as it was.
TEST(SystemMenu, AboutBoxLeavesTheDialogAlone)
{
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, 6);
    dlg.m_strLog = "registro\r\n";
    dlg.m_strOutNorth = "1.000";
    dlg.UpdateData(FALSE);
    Type(dlg, IDC_INPUT1, "2147874.307");
    Type(dlg, IDC_STATION, "sin leer");

    for (UINT nCommand : {IDM_ABOUTBOX, IDM_ABOUTBOX | 0x000F})
    {
        CString title;
        WhenModal(
            [&](HWND hAbout)
            {
                title = WindowTitle(hAbout);
                PressEnter(hAbout);
            });
        dlg.SendMessage(WM_SYSCOMMAND, nCommand, 0);
        EXPECT_EQ(title, "Acerca de rumbex") << nCommand;
    }
    EXPECT_EQ(dlg.m_ctlKind.GetCurSel(), 6);
    EXPECT_EQ(dlg.m_nKind, 6);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT1), "2147874.307");
    EXPECT_EQ(TextOf(dlg, IDC_STATION), "sin leer");
    EXPECT_EQ(TextOf(dlg, IDC_OUT_NORTH), "1.000");
    EXPECT_EQ(TextOf(dlg, IDC_LOG), "registro\r\n");
    EXPECT_TRUE(dlg.m_strStation.IsEmpty());
}
} // namespace
