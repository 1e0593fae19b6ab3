// Shapes, pictures and labels drawn by Qt widgets, one widget a control, children of the form's
// window.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/BridgeQt.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/WindowSystem.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace
{

class CQtPicture : public CPicture
{
public:
    explicit CQtPicture(QImage image) : m_image(std::move(image)) {}
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

// The widget of a control, owned by the view until the control is placed on a form, and by the
// form's window afterwards; the view deletes it either way.
class CQtControlView : public CControlView
{
public:
    CQtControlView(const TControl& control, QWidget* pWidget)
        : m_control(control), m_pWidget(pWidget)
    {
    }
    ~CQtControlView() override { delete m_pWidget; }
    CQtControlView(const CQtControlView&) = delete;
    CQtControlView& operator=(const CQtControlView&) = delete;

    void Move() override
    {
        m_pWidget->setGeometry(m_control.GetLeft(), m_control.GetTop(), m_control.GetWidth(),
                               m_control.GetHeight());
        if (m_control.GetParent())
            m_pWidget->setVisible(m_control.GetVisible());
    }
    void Attach() override
    {
        const TForm* pParent = m_control.GetParent();
        m_pWidget->setParent(pParent ? static_cast<QWidget*>(pParent->Window()->Handle())
                                     : nullptr);
        m_pWidget->raise();
        m_pWidget->setVisible(pParent && m_control.GetVisible());
    }
    void Repaint() override { m_pWidget->update(); }
    void* Handle() const override { return m_pWidget; }

protected:
    QWidget* Widget() const { return m_pWidget; }

private:
    const TControl& m_control;
    QWidget* m_pWidget;
};

class CShapeWidget : public QWidget
{
public:
    explicit CShapeWidget(const TShape& shape) : m_shape(shape) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const TPen& pen = m_shape.GetPen();
        const TBrush& brush = m_shape.GetBrush();
        const int w = pen.m_style == psClear ? 0 : pen.m_nWidth;
        const QRect box = rect();
        if (m_shape.GetShape() == stRectangle)
        {
            if (brush.m_style == bsSolid)
                p.fillRect(box.adjusted(w, w, -w, -w), ToQColor(brush.m_color));
            if (w > 0)
            {
                const QColor c = ToQColor(pen.m_color);
                p.fillRect(QRect(0, 0, box.width(), w), c);
                p.fillRect(QRect(0, box.height() - w, box.width(), w), c);
                p.fillRect(QRect(0, 0, w, box.height()), c);
                p.fillRect(QRect(box.width() - w, 0, w, box.height()), c);
            }
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(w > 0 ? QPen(ToQColor(pen.m_color), w) : QPen(Qt::NoPen));
        p.setBrush(brush.m_style == bsSolid ? QBrush(ToQColor(brush.m_color)) : QBrush());
        p.drawEllipse(QRectF(box).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }

private:
    const TShape& m_shape;
};

class CImageWidget : public QWidget
{
public:
    explicit CImageWidget(const TImage& image) : m_image(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* pPicture = static_cast<const CQtPicture*>(m_image.Picture());
        if (!pPicture || pPicture->Image().isNull())
            return;
        QPainter p(this);
        if (m_image.GetStretch())
        {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect(), pPicture->Image());
        }
        else
            p.drawImage(0, 0, pPicture->Image());
    }

private:
    const TImage& m_image;
};

// A label's text, font and colours go to its QLabel whenever its look changes.
class CLabelView : public CQtControlView
{
public:
    explicit CLabelView(const TLabel& label) : CQtControlView(label, new QLabel), m_label(label)
    {
        auto* pLabel = static_cast<QLabel*>(Widget());
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pLabel->setTextFormat(Qt::PlainText);
    }
    void Repaint() override
    {
        auto* pLabel = static_cast<QLabel*>(Widget());
        pLabel->setText(ToQString(m_label.GetCaption()));
        pLabel->setFont(ToQFont(m_label.GetFont()));
        QPalette pal = pLabel->palette();
        pal.setColor(QPalette::WindowText, ToQColor(m_label.GetFont().m_color));
        if (m_label.GetParent())
            pal.setColor(QPalette::Window, ToQColor(m_label.GetParent()->GetColor()));
        pLabel->setPalette(pal);
        pLabel->setAutoFillBackground(!m_label.GetTransparent());
    }

private:
    const TLabel& m_label;
};

} // namespace

std::unique_ptr<CControlView> CreateShapeView(const TShape& shape)
{
    return std::make_unique<CQtControlView>(shape, new CShapeWidget(shape));
}

std::unique_ptr<CControlView> CreateImageView(const TImage& image)
{
    return std::make_unique<CQtControlView>(image, new CImageWidget(image));
}

std::unique_ptr<CControlView> CreateLabelView(const TLabel& label)
{
    return std::make_unique<CLabelView>(label);
}

std::unique_ptr<CPicture> ReadPicture(const CString& strPath)
{
    QImageReader reader(ToQString(strPath));
    QImage image;
    if (!reader.read(&image))
        return nullptr;
    return std::make_unique<CQtPicture>(std::move(image));
}
