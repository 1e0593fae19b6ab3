// The title card as its stored form creates it, and its one timed act: start the converter and
// end, four seconds after the card was created.

#include "portada/rumbex1.h"
#include "platform/win32/WinExec.h"
#include "tests/support/FormDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

namespace
{

struct Start
{
    std::string strCmdLine;
    UINT uShow;
};

class TitleCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldApplication = Application;
        Application = &m_app;
        SetWinExecHook(
            [this](const char* psz, UINT uShow)
            {
                m_starts.push_back({psz, uShow});
                return WINEXEC_FILE_NOT_FOUND; // as when the converter is missing
            });
        m_app.Initialize();
        m_app.CreateForm(&Form1);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        SetWinExecHook({});
        Form1 = nullptr;
        Application = m_pOldApplication;
    }

    TApplication m_app;
    std::vector<Start> m_starts;
    TApplication* m_pOldApplication = nullptr;
};

void ExpectBounds(const TControl* p, int x, int y, int cx, int cy)
{
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLeft(), x) << p->GetName().GetString();
    EXPECT_EQ(p->GetTop(), y) << p->GetName().GetString();
    EXPECT_EQ(p->GetWidth(), cx) << p->GetName().GetString();
    EXPECT_EQ(p->GetHeight(), cy) << p->GetName().GetString();
    EXPECT_EQ(PlacedBox(*p), (CBox{x, y, cx, cy})) << p->GetName().GetString();
}

TEST_F(TitleCardTest, TheStoredFormCreatesTheCard)
{
    EXPECT_EQ(m_app.MainForm(), Form1);
    EXPECT_EQ(Form1->GetName(), "Form1");
    EXPECT_EQ(Form1->GetLeft(), 282);
    EXPECT_EQ(Form1->GetTop(), 227);
    EXPECT_EQ(Form1->GetClientWidth(), 449);
    EXPECT_EQ(Form1->GetClientHeight(), 209);
    EXPECT_EQ(Form1->GetBorderStyle(), bsNone);
    EXPECT_TRUE(IsFrameless(*Form1));
    EXPECT_EQ(Form1->GetColor(), clWhite);
    EXPECT_EQ(Form1->GetCaption(), "Form1");
    EXPECT_EQ(Form1->GetFont().m_strName, "MS Sans Serif");
    EXPECT_EQ(Form1->GetFont().m_nHeight, -11);
    EXPECT_EQ(Form1->GetIconImages(), (std::vector<CString>{"rumbex-32.png", "rumbex-16.png"}));
    EXPECT_TRUE(HasIcon(*Form1));

    ExpectBounds(Form1->Shape1, 0, 0, 449, 209);
    EXPECT_EQ(Form1->Shape1->GetShape(), stRectangle);
    EXPECT_EQ(Form1->Shape1->GetPen().m_color, clSilver);
    EXPECT_EQ(Form1->Shape1->GetPen().m_nWidth, 3);
    EXPECT_EQ(Form1->Shape1->GetBrush().m_color, clWhite);
    EXPECT_EQ(Form1->Shape1->GetBrush().m_style, bsSolid);

    // The pictures are the artwork at its own size, scaled into their boxes.
    ExpectBounds(Form1->Image1, 16, 24, 161, 153);
    EXPECT_TRUE(Form1->Image1->GetStretch());
    EXPECT_EQ(Form1->Image1->GetPictureWidth(), 745);
    EXPECT_EQ(Form1->Image1->GetPictureHeight(), 712);
    ExpectBounds(Form1->Image2, 224, 16, 137, 52);
    EXPECT_TRUE(Form1->Image2->GetStretch());
    EXPECT_EQ(Form1->Image2->GetPictureWidth(), 556);
    EXPECT_EQ(Form1->Image2->GetPictureHeight(), 219);

    struct LabelCase
    {
        const TLabel* p;
        int x, y, cx, cy;
        const char* pszCaption;
        int nHeight;
        TColor color;
    };
    const LabelCase labels[] = {
        {Form1->Label1, 240, 88, 105, 29, "RUMBEX", -24, clWindowText},
        {Form1->Label2, 352, 184, 78, 16, "Versión 1.0", -13, clWindowText},
        {Form1->Label3, 180, 120, 248, 13, "Programa para la Conversión de Coordenadas", -11,
         clGray},
        {Form1->Label4, 195, 134, 212, 13, "entre Proyecciones TM y Geodésicas", -11, clGray},
    };
    for (const LabelCase& c : labels)
    {
        ExpectBounds(c.p, c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(c.p->GetCaption(), c.pszCaption);
        EXPECT_FALSE(c.p->GetParentFont());
        EXPECT_EQ(c.p->GetFont().m_strName, "MS Sans Serif");
        EXPECT_EQ(c.p->GetFont().m_nHeight, c.nHeight);
        EXPECT_EQ(c.p->GetFont().m_style, fsBold);
        EXPECT_EQ(c.p->GetFont().m_color, c.color);
    }
    // Shown as Unicode on screen, from the Windows-1252 caption.
    EXPECT_EQ(FontPixels(*Form1->Label3), 11);

    // Painted in the listed order: the frame at the bottom, the last label on top.
    EXPECT_EQ(PaintOrder(*Form1), (std::vector<const TControl*>{
                                      Form1->Shape1, Form1->Image1, Form1->Image2, Form1->Label1,
                                      Form1->Label2, Form1->Label3, Form1->Label4}));

    ASSERT_NE(Form1->Timer1, nullptr);
    EXPECT_EQ(Form1->Timer1->GetInterval(), 4000);
    EXPECT_TRUE(Form1->Timer1->GetEnabled());
    EXPECT_TRUE(Form1->Timer1->Counting()) << "counts from creation";
}

// The card's pieces lie side by side inside its silver frame: no picture or text box (a label
// paints its box in the card's white) covers another, and each label's text fits its box. The
// suite runs again at twice the scale (QT_SCALE_FACTOR=2, RUMBEX_TEST_DPI=192), where the pieces
// are drawn from the same layout in device pixels.
TEST_F(TitleCardTest, ThePiecesDoNotOverlap)
{
    Form1->Show();
    const double dScale = DeviceScale(*Form1);
    const auto devicePixels = [dScale](const CBox& b)
    {
        const auto scaled = [dScale](int n) { return static_cast<int>(std::lround(n * dScale)); };
        return CBox{scaled(b.x), scaled(b.y), scaled(b.cx), scaled(b.cy)};
    };
    const int nPen = Form1->Shape1->GetPen().m_nWidth;
    const CBox frame = PlacedBox(*Form1->Shape1);
    const CBox inside =
        devicePixels({frame.x + nPen, frame.y + nPen, frame.cx - 2 * nPen, frame.cy - 2 * nPen});
    const TControl* const pieces[] = {Form1->Image1, Form1->Image2, Form1->Label1,
                                      Form1->Label2, Form1->Label3, Form1->Label4};
    for (const TControl* p : pieces)
    {
        const CBox box = devicePixels(PlacedBox(*p));
        EXPECT_TRUE(inside.Contains(box)) << p->GetName().GetString() << " leaves the frame";
        for (const TControl* q : pieces)
        {
            if (p < q)
            {
                EXPECT_FALSE(box.Intersects(devicePixels(PlacedBox(*q))))
                    << p->GetName().GetString() << " and " << q->GetName().GetString();
            }
        }
    }
    for (const TLabel* p : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
    {
        const CBox text = TextExtent(*p);
        EXPECT_LE(text.cx, p->GetWidth()) << p->GetName().GetString();
        EXPECT_LE(text.cy, p->GetHeight()) << p->GetName().GetString();
    }
}

// What the window shows: the silver frame around the white card, the pictures in their boxes,
// and each label's text in its colour on top of the card; at the scale asked for, the card grows
// by it as a whole.
TEST_F(TitleCardTest, TheCardIsPainted)
{
    Form1->Show();
    const CPixels pixels = Grab(*Form1);
    const double dScale = DeviceScale(*Form1);
    ASSERT_EQ(dScale, AskedScale());
    ASSERT_EQ(pixels.cx, std::lround(449 * dScale));
    ASSERT_EQ(pixels.cy, std::lround(209 * dScale));
    const auto at = [&](int x, int y)
    { return pixels.At(static_cast<int>(x * dScale), static_cast<int>(y * dScale)); };
    // Pixels of the box within tolerance of rgb in every channel, and the box's pixel count.
    const auto count = [&](const TControl* p, std::uint32_t rgb, int nTolerance)
    {
        int nNear = 0, nAll = 0;
        for (int y = p->GetTop(); y < p->GetTop() + p->GetHeight(); ++y)
            for (int x = p->GetLeft(); x < p->GetLeft() + p->GetWidth(); ++x, ++nAll)
            {
                const std::uint32_t c = at(x, y);
                bool bNear = true;
                for (int nShift : {0, 8, 16})
                    bNear =
                        bNear && std::abs(static_cast<int>((c >> nShift) & 0xFF) -
                                          static_cast<int>((rgb >> nShift) & 0xFF)) <= nTolerance;
                nNear += bNear ? 1 : 0;
            }
        return std::pair{nNear, nAll};
    };

    for (const auto& [x, y] : {std::pair{1, 1}, {447, 207}, {224, 1}, {1, 104}})
        EXPECT_EQ(at(x, y), 0xC0C0C0u) << "frame at " << x << "," << y;
    EXPECT_EQ(at(8, 8), 0xFFFFFFu);
    EXPECT_EQ(at(200, 190), 0xFFFFFFu);
    for (const TImage* p : {Form1->Image1, Form1->Image2})
    {
        const auto [nWhite, nAll] = count(p, 0xFFFFFF, 8);
        EXPECT_LT(nWhite, nAll / 2) << p->GetName().GetString() << " is not drawn";
    }
    for (const TLabel* p : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
    {
        const std::uint32_t rgb = p->GetFont().m_color == clGray ? 0x808080 : 0x000000;
        EXPECT_GT(count(p, rgb, 0x30).first, 10) << p->GetName().GetString() << " has no text";
    }
}

// Taken to a monitor of twice the density, the card takes the size the system offers and is
// drawn anew at that density: the frame at its new edge, and each label's text in a font of twice
// the height, reaching down past the middle of its box as at the first density (a font left at
// the old height would stop above it).
TEST_F(TitleCardTest, ADenserMonitorRedrawsTheCardLarger)
{
    Form1->Show();
    const double dOld = DeviceScale(*Form1);
    if (!SendDpiChange(*Form1, static_cast<int>(std::lround(192 * dOld))))
        GTEST_SKIP() << "Qt scales its windows itself";
    const double dScale = DeviceScale(*Form1);
    ASSERT_EQ(dScale, 2 * dOld);
    const CPixels pixels = Grab(*Form1);
    ASSERT_EQ(pixels.cx, std::lround(449 * dScale));
    ASSERT_EQ(pixels.cy, std::lround(209 * dScale));
    EXPECT_EQ(pixels.At(pixels.cx - 2, pixels.cy - 2), 0xC0C0C0u);
    EXPECT_EQ(pixels.At(pixels.cx - 12, pixels.cy / 2), 0xFFFFFFu);
    for (const TLabel* p : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
    {
        const CBox box = PlacedBox(*p);
        const auto scaled = [dScale](int n) { return static_cast<int>(std::lround(n * dScale)); };
        int nLowest = -1;
        for (int y = scaled(box.y); y < scaled(box.y + box.cy); ++y)
            for (int x = scaled(box.x); x < scaled(box.x + box.cx); ++x)
                if ((pixels.At(x, y) & 0xFF) < 0xC0)
                    nLowest = y - scaled(box.y);
        EXPECT_GT(nLowest, scaled(box.cy) * 6 / 10) << p->GetName().GetString();
        const CBox text = TextExtent(*p);
        EXPECT_LE(text.cx, box.cx) << p->GetName().GetString();
        EXPECT_LE(text.cy, box.cy) << p->GetName().GetString();
    }
}

TEST_F(TitleCardTest, TheTimerStartsTheConverterOnceAndEnds)
{
    ASSERT_EQ(Form1->Timer1->GetInterval(), 4000);
    Form1->Timer1->SetInterval(20); // the same act, sooner
    m_app.Run();
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].strCmdLine, "rumbex.exe");
    EXPECT_EQ(m_starts[0].uShow, 0u);
    EXPECT_TRUE(m_app.Terminated());
    EXPECT_FALSE(Form1->Visible());
}

TEST_F(TitleCardTest, ClosingTheCardFirstStartsNothing)
{
    PostClose(*Form1);
    m_app.Run();
    EXPECT_TRUE(m_app.Terminated());
    EXPECT_TRUE(m_starts.empty());
}

TEST_F(TitleCardTest, ClicksAndKeysDoNotEndTheCard)
{
    Form1->Show();
    ClickAndPressKeys(*Form1);
    m_app.ProcessMessages();
    EXPECT_FALSE(m_app.Terminated());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(m_starts.empty());
}

} // namespace
