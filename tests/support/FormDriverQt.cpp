#include "tests/support/FormDriver.h"

#include "platform/vcl/WindowSystem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace
{

QWidget* WidgetOf(const TForm& form)
{
    return static_cast<QWidget*>(form.Window()->Handle());
}

QWidget* WidgetOf(const TControl& control)
{
    return static_cast<QWidget*>(control.View()->Handle());
}

} // namespace

double DeviceScale(const TForm& form)
{
    return WidgetOf(form)->devicePixelRatioF();
}

double AskedScale()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

bool IsFrameless(const TForm& form)
{
    return (WidgetOf(form)->windowFlags() & Qt::FramelessWindowHint) != 0;
}

bool HasIcon(const TForm& form)
{
    return !WidgetOf(form)->windowIcon().isNull();
}

std::string ShownCaption(const TForm& form)
{
    return WidgetOf(form)->windowTitle().toStdString();
}

CBox PlacedBox(const TControl& control)
{
    const QRect r = WidgetOf(control)->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

bool IsDrawnOn(const TControl& control, const TForm& form)
{
    return WidgetOf(control)->parentWidget() == WidgetOf(form);
}

std::vector<const TControl*> PaintOrder(const TForm& form)
{
    std::vector<const TControl*> order;
    for (const QObject* pChild : WidgetOf(form)->children())
        for (const TControl* p : form.Controls())
            if (WidgetOf(*p) == pChild)
                order.push_back(p);
    return order;
}

CBox TextExtent(const TLabel& label)
{
    QWidget* pWidget = WidgetOf(label);
    const QFontMetrics metrics(pWidget->font(), pWidget);
    return {0, 0, metrics.horizontalAdvance(static_cast<const QLabel*>(pWidget)->text()),
            metrics.height()};
}

int FontPixels(const TLabel& label)
{
    return WidgetOf(label)->font().pixelSize();
}

CPixels Grab(const TForm& form)
{
    const QImage image = WidgetOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    CPixels pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.rgb.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

void ClickAndPressKeys(const TForm& form)
{
    QWidget* pWindow = WidgetOf(form);
    const QPointF at(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, at, pWindow->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pWindow->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (QEvent* p : std::initializer_list<QEvent*>{&press, &release, &escape, &enter})
        QApplication::sendEvent(pWindow, p);
}

bool SendDpiChange(const TForm&, int)
{
    return false;
}

void PostClose(const TForm& form)
{
    QWidget* pWindow = WidgetOf(form);
    QTimer::singleShot(0, pWindow, [pWindow] { pWindow->close(); });
}
