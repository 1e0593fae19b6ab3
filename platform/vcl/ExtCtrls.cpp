#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/WindowSystem.h"

TShape::TShape(TComponent* pOwner) : TControl(pOwner)
{
    SetBounds(0, 0, 65, 65);
    AttachView(CreateShapeView(*this));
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

TImage::TImage(TComponent* pOwner) : TControl(pOwner)
{
    SetBounds(0, 0, 105, 105);
    AttachView(CreateImageView(*this));
}

TImage::~TImage() = default;

int TImage::GetPictureWidth() const
{
    return m_pPicture ? m_pPicture->Width() : 0;
}

int TImage::GetPictureHeight() const
{
    return m_pPicture ? m_pPicture->Height() : 0;
}

void TImage::SetStretch(bool bStretch)
{
    m_bStretch = bStretch;
    View()->Repaint();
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
            m_pPicture = ReadPicture(reader.ResolveFile(m_strPictureFile));
            if (!m_pPicture)
                reader.Fail("no se puede leer la imagen " + m_strPictureFile);
            View()->Repaint();
        }
        return true;
    }
    return TControl::SetProperty(strName, value, reader);
}

TTimer::TTimer(TComponent* pOwner)
    : TComponent(pOwner), m_pClock(CreateTimerClock(
                              [this]
                              {
                                  if (m_onTimer)
                                      m_onTimer(this);
                              }))
{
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
    return m_pClock->Active();
}

void TTimer::UpdateTimer()
{
    m_pClock->Stop();
    if (m_bEnabled && m_nInterval > 0 && m_onTimer)
        m_pClock->Start(m_nInterval);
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
