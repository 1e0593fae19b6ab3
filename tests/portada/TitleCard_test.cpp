// The title card as its stored form creates it, and its one timed act: start the converter and
// end, four seconds after the card was created.

#include "portada/rumbex1.h"
#include "platform/win32/WinExec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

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
    EXPECT_EQ(p->Widget()->geometry(), QRect(x, y, cx, cy)) << p->GetName().GetString();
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
    EXPECT_TRUE(Form1->Widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form1->GetColor(), clWhite);
    EXPECT_EQ(Form1->GetCaption(), "Form1");
    EXPECT_EQ(Form1->GetFont().m_strName, "MS Sans Serif");
    EXPECT_EQ(Form1->GetFont().m_nHeight, -11);
    EXPECT_EQ(Form1->GetIconImages(), (std::vector<CString>{"rumbex-32.png", "rumbex-16.png"}));
    EXPECT_FALSE(Form1->Widget()->windowIcon().isNull());

    ExpectBounds(Form1->Shape1, 0, 0, 449, 209);
    EXPECT_EQ(Form1->Shape1->GetShape(), stRectangle);
    EXPECT_EQ(Form1->Shape1->GetPen().m_color, clSilver);
    EXPECT_EQ(Form1->Shape1->GetPen().m_nWidth, 3);
    EXPECT_EQ(Form1->Shape1->GetBrush().m_color, clWhite);
    EXPECT_EQ(Form1->Shape1->GetBrush().m_style, bsSolid);

    // The pictures are the artwork at its own size, scaled into their boxes.
    ExpectBounds(Form1->Image1, 16, 24, 161, 153);
    EXPECT_TRUE(Form1->Image1->GetStretch());
    EXPECT_EQ(Form1->Image1->GetPicture().size(), QSize(745, 712));
    ExpectBounds(Form1->Image2, 224, 16, 137, 52);
    EXPECT_TRUE(Form1->Image2->GetStretch());
    EXPECT_EQ(Form1->Image2->GetPicture().size(), QSize(556, 219));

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
    EXPECT_EQ(Form1->Label3->Widget()->font().pixelSize(), 11);

    // Painted in the listed order: the frame at the bottom, the last label on top.
    const QObjectList& children = Form1->Widget()->children();
    const std::vector<QObject*> order(children.begin(), children.end());
    EXPECT_EQ(order, (std::vector<QObject*>{Form1->Shape1->Widget(), Form1->Image1->Widget(),
                                            Form1->Image2->Widget(), Form1->Label1->Widget(),
                                            Form1->Label2->Widget(), Form1->Label3->Widget(),
                                            Form1->Label4->Widget()}));

    ASSERT_NE(Form1->Timer1, nullptr);
    EXPECT_EQ(Form1->Timer1->GetInterval(), 4000);
    EXPECT_TRUE(Form1->Timer1->GetEnabled());
    EXPECT_TRUE(Form1->Timer1->Counting()) << "counts from creation";
}

// The card's pieces lie side by side inside its silver frame: no picture or text box (a label
// paints its box in the card's white) covers another, and each label's text fits its box. The
// suite runs again at twice the scale (QT_SCALE_FACTOR=2), where the pieces are drawn from the
// same layout in device pixels.
TEST_F(TitleCardTest, ThePiecesDoNotOverlap)
{
    Form1->Show();
    const qreal dScale = Form1->Widget()->devicePixelRatioF();
    const auto devicePixels = [dScale](const QRect& r)
    {
        return QRect(QPoint(qRound(r.left() * dScale), qRound(r.top() * dScale)),
                     QSize(qRound(r.width() * dScale), qRound(r.height() * dScale)));
    };
    const int nPen = Form1->Shape1->GetPen().m_nWidth;
    const QRect inside =
        devicePixels(Form1->Shape1->Widget()->geometry().adjusted(nPen, nPen, -nPen, -nPen));
    const TControl* const pieces[] = {Form1->Image1, Form1->Image2, Form1->Label1,
                                      Form1->Label2, Form1->Label3, Form1->Label4};
    for (const TControl* p : pieces)
    {
        const QRect box = devicePixels(p->Widget()->geometry());
        EXPECT_TRUE(inside.contains(box)) << p->GetName().GetString() << " leaves the frame";
        for (const TControl* q : pieces)
        {
            if (p < q)
            {
                EXPECT_FALSE(box.intersects(devicePixels(q->Widget()->geometry())))
                    << p->GetName().GetString() << " and " << q->GetName().GetString();
            }
        }
    }
    for (const TLabel* p : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
    {
        const QFontMetrics metrics(p->Widget()->font(), p->Widget());
        const QString text = static_cast<const QLabel*>(p->Widget())->text();
        EXPECT_LE(metrics.horizontalAdvance(text), p->Widget()->width())
            << p->GetName().GetString();
        EXPECT_LE(metrics.height(), p->Widget()->height()) << p->GetName().GetString();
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
    QTimer::singleShot(0, [] { Form1->Widget()->close(); });
    m_app.Run();
    EXPECT_TRUE(m_app.Terminated());
    EXPECT_TRUE(m_starts.empty());
}

TEST_F(TitleCardTest, ClicksAndKeysDoNotEndTheCard)
{
    Form1->Show();
    QWidget* pWindow = Form1->Widget();
    const QPointF at(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, at, pWindow->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pWindow->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (QEvent* p : std::initializer_list<QEvent*>{&press, &release, &escape, &enter})
        QApplication::sendEvent(pWindow, p);
    m_app.ProcessMessages();
    EXPECT_FALSE(m_app.Terminated());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(m_starts.empty());
}

TEST_F(TitleCardTest, Button1ClickEndsTheApplication)
{
    Form1->Button1Click(nullptr);
    EXPECT_TRUE(m_app.Terminated());
    m_app.Run();
    EXPECT_TRUE(m_starts.empty());
}

} // namespace
