#pragma once
// Shapes, pictures and timers.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class CPicture;
class CTimerClock;

enum TShapeType
{
    stRectangle,
    stEllipse
};

// A rectangle or ellipse drawn with a pen and filled with a brush. The pen lies inside the
// bounds: a pen of width w covers the outer w pixels.
class TShape : public TControl
{
public:
    explicit TShape(TComponent* pOwner);
    CString ClassName() const override { return "TShape"; }

    TShapeType GetShape() const { return m_shape; }
    const TPen& GetPen() const { return m_pen; }
    const TBrush& GetBrush() const { return m_brush; }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;

private:
    TShapeType m_shape = stRectangle;
    TPen m_pen;
    TBrush m_brush;
};

// A picture read from a JPEG, PNG or BMP file, drawn at its own size from the top left corner, or
// scaled to the control's box when Stretch is set.
class TImage : public TControl
{
public:
    explicit TImage(TComponent* pOwner);
    ~TImage() override;
    CString ClassName() const override { return "TImage"; }

    bool GetStretch() const { return m_bStretch; }
    void SetStretch(bool bStretch);
    // The picture's own size; 0 by 0 without a picture.
    int GetPictureWidth() const;
    int GetPictureHeight() const;
    // The decoded picture, null without one.
    const CPicture* Picture() const { return m_pPicture.get(); }
    // The file the picture came from, as the stored form names it.
    const CString& GetPictureFile() const { return m_strPictureFile; }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;

private:
    bool m_bStretch = false;
    std::unique_ptr<CPicture> m_pPicture;
    CString m_strPictureFile;
};

// Raises OnTimer every Interval milliseconds while enabled. It counts from the moment it is
// enabled with a handler, which for a stored form is the moment the form is created.
class TTimer : public TComponent
{
public:
    explicit TTimer(TComponent* pOwner);
    ~TTimer() override;
    CString ClassName() const override { return "TTimer"; }

    int GetInterval() const { return m_nInterval; }
    void SetInterval(int nInterval);
    bool GetEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled);
    const TNotifyEvent& GetOnTimer() const { return m_onTimer; }
    void SetOnTimer(TNotifyEvent fn);
    // True while the timer is counting.
    bool Counting() const;

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;
    void Loaded() override;

private:
    void UpdateTimer();

    int m_nInterval = 1000;
    bool m_bEnabled = true;
    TNotifyEvent m_onTimer;
    std::unique_ptr<CTimerClock> m_pClock;
};
