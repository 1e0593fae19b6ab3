#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/QtBridge.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace
{

class CShapeView : public QWidget
{
public:
    explicit CShapeView(const TShape* pShape) : m_pShape(pShape) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const TPen& pen = m_pShape->GetPen();
        const TBrush& brush = m_pShape->GetBrush();
        const int w = pen.m_style == psClear ? 0 : pen.m_nWidth;
        const QRect box = rect();
        if (m_pShape->GetShape() == stRectangle)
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
    const TShape* m_pShape;
};

class CImageView : public QWidget
{
public:
    explicit CImageView(const TImage* pImage) : m_pImage(pImage) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage& picture = m_pImage->GetPicture();
        if (picture.isNull())
            return;
        QPainter p(this);
        if (m_pImage->GetStretch())
        {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect(), picture);
        }
        else
            p.drawImage(0, 0, picture);
    }

private:
    const TImage* m_pImage;
};

} // namespace

TShape::TShape(TComponent* pOwner) : TControl(pOwner)
{
    SetBounds(0, 0, 65, 65);
    AttachWidget(new CShapeView(this));
}

bool TShape::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    if (SameName(strName.Left(4), "Pen."))
        return m_pen.SetProperty(strName.Mid(4), value, reader);
    if (SameName(strName.Left(6), "Brush."))
        return m_brush.SetProperty(strName.Mid(6), value, reader);
    if (SameName(strName, "Shape"))
    {
        static const std::pair<const char*, TShapeType> kShapes[] = {{"stRectangle", stRectangle},
                                                                     {"stEllipse", stEllipse}};
        reader.ReadEnum(value, kShapes, "forma desconocida ", m_shape);
        return true;
    }
    return TControl::SetProperty(strName, value, reader);
}

TImage::TImage(TComponent* pOwner) : TControl(pOwner), m_pPicture(std::make_unique<QImage>())
{
    SetBounds(0, 0, 105, 105);
    AttachWidget(new CImageView(this));
}

TImage::~TImage() = default;

void TImage::SetStretch(bool bStretch)
{
    m_bStretch = bStretch;
    if (Widget())
        Widget()->update();
}

bool TImage::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    if (SameName(strName, "Stretch"))
    {
        bool b = false;
        if (reader.ReadBool(value, b))
            SetStretch(b);
        return true;
    }
    if (SameName(strName, "Picture.FileName"))
    {
        if (reader.ReadString(value, m_strPictureFile))
        {
            QImageReader imageReader(ToQString(reader.ResolveFile(m_strPictureFile)));
            if (!imageReader.read(m_pPicture.get()))
                reader.Fail("no se puede leer la imagen " + m_strPictureFile);
        }
        return true;
    }
    return TControl::SetProperty(strName, value, reader);
}

TTimer::TTimer(TComponent* pOwner) : TComponent(pOwner), m_pTimer(std::make_unique<QTimer>())
{
    QObject::connect(m_pTimer.get(), &QTimer::timeout,
                     [this]
                     {
                         if (m_onTimer)
                             m_onTimer(this);
                     });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int nInterval)
{
    m_nInterval = nInterval;
    UpdateTimer();
}

void TTimer::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent fn)
{
    m_onTimer = std::move(fn);
    UpdateTimer();
}

bool TTimer::Counting() const
{
    return m_pTimer->isActive();
}

void TTimer::UpdateTimer()
{
    m_pTimer->stop();
    if (m_bEnabled && m_nInterval > 0 && m_onTimer)
        m_pTimer->start(m_nInterval);
}

bool TTimer::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    if (SameName(strName, "Interval"))
        reader.ReadInteger(value, m_nInterval);
    else if (SameName(strName, "Enabled"))
        reader.ReadBool(value, m_bEnabled);
    else if (SameName(strName, "OnTimer"))
        reader.ReadEvent(value, m_onTimer);
    else
        return TComponent::SetProperty(strName, value, reader);
    return true;
}

// The stored form sets the fields alone; the timer starts counting once all of them are read.
void TTimer::Loaded()
{
    UpdateTimer();
}
