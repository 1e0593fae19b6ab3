// The input file as the desktop hands it over: dropped onto the dialog, named on the command
// line; and what its name asks for: the input grid's zone or meridian field of delimited text.
// Besides, the grid fields' texts across kinds.

#include "rumbex/core/ConversionKind.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/Platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace
{
class OpenedFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("rumbex-abiertos-");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A name in the scratch folder as the window system gives it, in the program's code page.
    CString PathIn(const char* pszName) const
    {
        return CString(m_dir.string()) + std::filesystem::path::preferred_separator + pszName;
    }
    CString Folder() const { return CString(m_dir.string()); }

    // The dialog opened in point mode with an output name, the file fields not yet used.
    static void ExpectPointMode(CConverterDlg& dlg)
    {
        EXPECT_FALSE(dlg.m_bProcessFile);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_FILE), "");
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT_FILE));
        EXPECT_TRUE(IsEnabled(dlg, IDC_INPUT1));
    }
    static void ExpectFileMode(CConverterDlg& dlg, const CString& strInput)
    {
        EXPECT_TRUE(dlg.m_bProcessFile);
        EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(IDC_PROCESS_FILE))->GetCheck(), 1);
        EXPECT_EQ(dlg.m_strInputFile, strInput);
        EXPECT_EQ(TextOf(dlg, IDC_INPUT_FILE), strInput);
        EXPECT_TRUE(IsEnabled(dlg, IDC_INPUT_FILE));
        EXPECT_TRUE(IsEnabled(dlg, IDC_BROWSE_OUTPUT));
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT1));
    }

    CScriptedPrompts m_prompts;
    std::filesystem::path m_dir;
};

// A file dropped anywhere on the dialog, an edit field too (which would take its address as
// text), is the input of a file run; the output's name stays as it was.
TEST_F(OpenedFiles, DroppedFileTurnsFileModeOn)
{
    const CString strFile = PathIn("Levantamiento Año 2024.dat");
    for (int nTarget : {0, IDC_INPUT1, IDC_STATION_LABEL})
    {
        SCOPED_TRACE(nTarget);
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.m_strOutputFile = "salida.dat";
        dlg.UpdateData(FALSE);
        Type(dlg, IDC_INPUT1, "2148733.801");
        ExpectPointMode(dlg);

        ASSERT_TRUE(DropFiles(dlg, nTarget, {strFile}));
        ExpectFileMode(dlg, strFile);
        EXPECT_EQ(TextOf(dlg, IDC_OUTPUT_FILE), "salida.dat");
        EXPECT_EQ(TextOf(dlg, IDC_INPUT1), "2148733.801");
    }
    EXPECT_TRUE(m_prompts.m_messages.empty());
}

// Several files, or a folder, are refused with a message, and nothing changes.
TEST_F(OpenedFiles, SeveralFilesOrAFolderAreRefused)
{
    struct Case
    {
        std::vector<CString> dropped;
        CString message;
    };
    const Case cases[] = {
        {{PathIn("uno.dat"), PathIn("dos.csv")},
         "Se soltaron 2 archivos; suelte uno solo, el archivo de entrada."},
        {{Folder()}, "\"" + Folder() + "\" es una carpeta, no un archivo de datos."},
    };
    for (const Case& c : cases)
    {
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        m_prompts.m_messages.clear();
        ASSERT_TRUE(DropFiles(dlg, 0, c.dropped));
        EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{c.message});
        ExpectPointMode(dlg);
    }
}

// "rumbex FILE": the dialog opens in file mode on it; a folder named there is refused as a
// dropped one is.
TEST_F(OpenedFiles, CommandLineFileOpensInFileMode)
{
    const CString strFile = PathIn("Año 2024 ñandú.csv");
    CConverterDlg dlg;
    dlg.m_strOpenFile = strFile;
    ASSERT_TRUE(dlg.Create());
    ExpectFileMode(dlg, strFile);
    EXPECT_EQ(TextOf(dlg, IDC_OUTPUT_FILE), "");

    CConverterDlg dlgFolder;
    dlgFolder.m_strOpenFile = Folder();
    ASSERT_TRUE(dlgFolder.Create());
    ExpectPointMode(dlgFolder);
    EXPECT_EQ(m_prompts.MessageTexts(),
              std::vector<CString>{"\"" + Folder() + "\" es una carpeta, no un archivo de datos."});
}

// In file mode the third point field asks for the input grid's zone or meridian where the input
// is delimited text of a grid, as its name is typed, chosen or dropped; a station file carries
// its own, and a geodetic input has none.
TEST_F(OpenedFiles, DelimitedGridInputAsksForItsZoneOrMeridian)
{
    struct Case
    {
        int nKind;
        const char* name;
        bool bAsked;
    };
    const Case cases[] = {
        {UtmToGeo, "obra.csv", true},        {UtmToGeo, "OBRA.TXT", true},
        {UtmZoneChange, "puntos.Csv", true}, {TmeToUtm, "obra.txt", true},
        {UtmToGeo, "obra.dat", false},       {UtmToGeo, "obra.csv.dat", false},
        {UtmToGeo, "datos.csv/obra", false}, {UtmToGeo, "obra", false},
        {GeoToUtm, "obra.csv", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.nKind));
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ChooseKind(dlg, c.nKind);
        Click(dlg, IDC_PROCESS_FILE);
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT3));
        Type(dlg, IDC_INPUT_FILE, c.name);
        EXPECT_EQ(IsEnabled(dlg, IDC_INPUT3) && IsShown(dlg, IDC_INPUT3), c.bAsked);
        EXPECT_EQ(IsEnabled(dlg, IDC_INPUT_LABEL3), c.bAsked);
        // Its label is the point's.
        if (c.bAsked)
        {
            EXPECT_EQ(TextOf(dlg, IDC_INPUT_LABEL3), c.nKind == TmeToUtm ? "MC (ggg  mm)" : "Zona");
        }
        // Another kind, point mode and back: the field follows.
        ChooseKind(dlg, GeoToTme);
        EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT3) && IsShown(dlg, IDC_INPUT3));
        ChooseKind(dlg, c.nKind);
        EXPECT_EQ(IsEnabled(dlg, IDC_INPUT3) && IsShown(dlg, IDC_INPUT3), c.bAsked);
        Click(dlg, IDC_PROCESS_FILE); // point mode: the point's field again
        EXPECT_TRUE(IsEnabled(dlg, IDC_INPUT3));
    }

    // Dropped and chosen names ask as typed ones do.
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, UtmToGeo);
    ASSERT_TRUE(DropFiles(dlg, 0, {PathIn("obra.csv")}));
    EXPECT_TRUE(IsEnabled(dlg, IDC_INPUT3));
    m_prompts.m_fileAnswers.push_back({IDOK, PathIn("obra.dat")});
    Click(dlg, IDC_BROWSE_INPUT);
    EXPECT_FALSE(IsEnabled(dlg, IDC_INPUT3));
}

// The input grid's zone typed for delimited text is checked as the point's is, before the run;
// for a station file it is not read.
TEST_F(OpenedFiles, InitialZoneOfDelimitedInputIsChecked)
{
    struct Case
    {
        const char* input;
        const char* zone;
        const char* message; // the first message of the run
    };
    const Case cases[] = {
        {"obra.csv", "17", "El rango de la zona UTM inicial es de 11 a 16"},
        {"obra.txt", "x", "Falta indicar la zona UTM inicial"},
    };
    for (const Case& c : cases)
    {
        CConverterDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ChooseKind(dlg, UtmToGeo);
        Click(dlg, IDC_PROCESS_FILE);
        Type(dlg, IDC_INPUT_FILE, PathIn(c.input));
        Type(dlg, IDC_OUTPUT_FILE, PathIn("salida.dat"));
        Type(dlg, IDC_INPUT3, c.zone);
        m_prompts.m_messages.clear();
        Click(dlg, IDC_CONVERT);
        ASSERT_FALSE(m_prompts.m_messages.empty()) << c.input;
        EXPECT_EQ(m_prompts.m_messages[0].text, c.message) << c.input;
    }
    // A station file's run does not read the field: the message is the missing file's.
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, UtmToGeo);
    Click(dlg, IDC_PROCESS_FILE);
    Type(dlg, IDC_INPUT_FILE, PathIn("obra.dat"));
    Type(dlg, IDC_OUTPUT_FILE, PathIn("salida.dat"));
    Type(dlg, IDC_INPUT3, "17");
    m_prompts.m_messages.clear();
    Click(dlg, IDC_CONVERT);
    ASSERT_FALSE(m_prompts.m_messages.empty());
    EXPECT_EQ(m_prompts.m_messages[0].text.Find("zona"), -1) << m_prompts.m_messages[0].text;
}

// A grid field's text the next kind refuses there is put aside and comes back with a kind that
// reads it again; an accepted one stays.
TEST(GridFields, TextsFollowWhatTheFieldHolds)
{
    CScriptedPrompts prompts;
    CConverterDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ChooseKind(dlg, GeoToTme);
    Type(dlg, IDC_INPUT4, "99 0");
    ChooseKind(dlg, GeoToUtm); // "Zona Final": 99 is no zone
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "");
    Type(dlg, IDC_INPUT4, "14");
    ChooseKind(dlg, UtmToGeo); // the final field hidden: its text stays
    ChooseKind(dlg, UtmZoneChange);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "14");
    ChooseKind(dlg, UtmToTme); // a meridian again
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "99 0");
    ChooseKind(dlg, GeoToUtm);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT4), "14");

    // The third field likewise: a TME meridian does not stand under "Zona".
    ChooseKind(dlg, TmeToGeo);
    Type(dlg, IDC_INPUT3, "102 30");
    ChooseKind(dlg, UtmToGeo);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT3), "");
    ChooseKind(dlg, TmeToTme);
    EXPECT_EQ(TextOf(dlg, IDC_INPUT3), "102 30");

    // A conversion after the change reads what is shown.
    ChooseKind(dlg, GeoToUtm);
    Type(dlg, IDC_INPUT1, "19 25 30.5");
    Type(dlg, IDC_INPUT2, "99 7 45.25");
    Click(dlg, IDC_CONVERT);
    EXPECT_TRUE(prompts.m_messages.empty());
    EXPECT_EQ(TextOf(dlg, IDC_OUT_ZONE), "14");
}
} // namespace
