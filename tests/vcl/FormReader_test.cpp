// Reading stored form descriptions: values of every kind reach the components, faults stop the
// reading with a message, and published fields and methods are bound by name.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/FormDriver.h"

#include <gtest/gtest.h>

namespace
{

class TTestForm : public TForm
{
public:
    explicit TTestForm(TComponent* pOwner) : TForm(pOwner) {}
    CString ClassName() const override { return "TTestForm"; }
    void DeclarePublished(TPublisher& p) override
    {
        p.Field("Label1", Label1);
        p.Field("Timer1", Timer1);
        p.Method("Tick", this, &TTestForm::Tick);
    }
    void Tick(TObject* pSender) { m_pLastSender = pSender; }

    TLabel* Label1 = nullptr;
    TTimer* Timer1 = nullptr;
    TObject* m_pLastSender = nullptr;
};

class FormReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.Initialize();
        m_pForm = new TTestForm(&m_app);
    }
    CString Read(const char* pszText) { return ReadFormDescription(m_pForm, pszText, "/pictures"); }

    TApplication m_app;
    TTestForm* m_pForm = nullptr;
};

TEST_F(FormReaderTest, ValuesOfEveryKindReachTheComponents)
{
    const CString strError = Read("object Main: TTestForm\n"
                                  "  Left = -5\n"
                                  "  ClientWidth = $1F\n"
                                  "  Caption = 'it''s ' +\n"
                                  "    'Conversi'#243'n'\n"
                                  "  Color = clWhite\n"
                                  "  Font.Style = [fsBold, fsItalic]\n"
                                  "  object Label1: TLabel\n"
                                  "    Caption = 'x'\n"
                                  "  end\n"
                                  "  object Timer1: TTimer\n"
                                  "    Interval = 50\n"
                                  "    OnTimer = tick\n"
                                  "  end\n"
                                  "end\n");
    ASSERT_EQ(strError, "");
    EXPECT_EQ(m_pForm->GetName(), "Main");
    EXPECT_EQ(m_pForm->GetLeft(), -5);
    EXPECT_EQ(m_pForm->GetClientWidth(), 31);
    EXPECT_EQ(m_pForm->GetCaption(), "it's Conversi\xF3n");
    EXPECT_EQ(m_pForm->GetColor(), clWhite);
    EXPECT_EQ(m_pForm->GetFont().m_style, fsBold | fsItalic);
    // The label took the form's font, having none of its own.
    ASSERT_NE(m_pForm->Label1, nullptr);
    EXPECT_TRUE(m_pForm->Label1->GetParentFont());
    EXPECT_EQ(m_pForm->Label1->GetFont().m_style, fsBold | fsItalic);
    EXPECT_TRUE(IsDrawnOn(*m_pForm->Label1, *m_pForm));
    // Method names are Pascal names: case does not matter. The timer counts once loaded.
    ASSERT_NE(m_pForm->Timer1, nullptr);
    ASSERT_TRUE(m_pForm->Timer1->GetOnTimer());
    EXPECT_TRUE(m_pForm->Timer1->Counting());
    m_pForm->Timer1->GetOnTimer()(m_pForm->Timer1);
    EXPECT_EQ(m_pForm->m_pLastSender, m_pForm->Timer1);
}

// The stored caption reaches the window as the program's code page says, on either window
// system: the five bytes Windows-1252 leaves undefined show as U+FFFD, as in every other text
// the program hands its window system.
TEST_F(FormReaderTest, TheCaptionReachesTheWindowAsTheCodePageSays)
{
    ASSERT_EQ(Read("object Main: TTestForm\n"
                   "  Caption = 'Conversi'#243'n '#129#141#143#144#157'.'\n"
                   "end\n"),
              "");
    m_pForm->Show();
    EXPECT_EQ(ShownCaption(*m_pForm), "Conversi\xC3\xB3n \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                      "\xEF\xBF\xBD\xEF\xBF\xBD.");
}

TEST_F(FormReaderTest, FaultsStopTheReadingWithAMessage)
{
    struct Case
    {
        const char* pszName;
        const char* pszText;
        const char* pszMessagePart;
    };
    const Case cases[] = {
        {"another form's class", "object F: TOther\nend", "TOther"},
        {"unknown component class", "object F: TTestForm\n object B: TButton\n end\nend",
         "TButton"},
        {"unknown property", "object F: TTestForm\n Wobble = 1\nend", "F.Wobble"},
        {"wrong kind of value", "object F: TTestForm\n Left = 'x'\nend", "F.Left"},
        {"unknown colour", "object F: TTestForm\n Color = clPlaid\nend", "color"},
        {"unknown border style", "object F: TTestForm\n BorderStyle = bsWobbly\nend", "bsWobbly"},
        {"unknown pen style",
         "object F: TTestForm\n object S: TShape\n  Pen.Style = psDotted\n end\nend", "psDotted"},
        {"method not published",
         "object F: TTestForm\n object Timer1: TTimer\n  OnTimer = Gone\n"
         " end\nend",
         "Gone"},
        {"field of another class", "object F: TTestForm\n object Label1: TTimer\n end\nend",
         "Label1"},
        {"string left open", "object F: TTestForm\n Caption = 'abc\nend", "sin cerrar"},
        {"missing end", "object F: TTestForm\n Left = 1\n", "end"},
        {"picture that cannot be read",
         "object F: TTestForm\n object I: TImage\n  Picture.FileName = 'none.jpg'\n end\nend",
         "none.jpg"},
    };
    for (const Case& c : cases)
    {
        auto* pForm = new TTestForm(&m_app);
        const CString strError = ReadFormDescription(pForm, c.pszText, "/pictures");
        EXPECT_NE(strError.Find(c.pszMessagePart), -1) << c.pszName << ": " << strError.GetString();
        delete pForm;
    }
}

TEST(TimerTest, CountsOnlyWhenEnabledWithAHandler)
{
    TApplication app;
    app.Initialize();
    auto* pTimer = new TTimer(&app);
    EXPECT_FALSE(pTimer->Counting()); // no handler yet
    pTimer->SetOnTimer([](TObject*) {});
    EXPECT_TRUE(pTimer->Counting());
    pTimer->SetEnabled(false);
    EXPECT_FALSE(pTimer->Counting());
    pTimer->SetEnabled(true);
    pTimer->SetInterval(0);
    EXPECT_FALSE(pTimer->Counting());
}

TEST(ApplicationTest, AFormWithNoStoredDescriptionEndsTheApplicationBeforeItRuns)
{
    TApplication app;
    TTestForm* pForm = nullptr;
    app.CreateForm(&pForm);
    EXPECT_EQ(pForm, nullptr);
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_TRUE(app.Terminated());
    app.Run(); // returns at once
}

} // namespace
