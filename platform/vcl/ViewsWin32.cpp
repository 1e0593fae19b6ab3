// Shapes and labels drawn with GDI and pictures decoded and drawn with GDI+, each into the device
// context of its form's window.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/GdiWin32.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

namespace
{

// A picture decoded once into premultiplied pixels, the form GDI+ draws fastest; it keeps nothing
// of the file it came from.
class CGdiPicture : public CPicture
{
public:
    explicit CGdiPicture(std::unique_ptr<Gdiplus::Bitmap> pBitmap) : m_pBitmap(std::move(pBitmap))
    {
    }
    int Width() const override { return static_cast<int>(m_pBitmap->GetWidth()); }
    int Height() const override { return static_cast<int>(m_pBitmap->GetHeight()); }
    Gdiplus::Bitmap* Bitmap() const { return m_pBitmap.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const CString& strPath)
{
    std::string bytes;
    if (!ReadStoredFile(strPath, bytes))
        return nullptr;
    StartGdiPlus();
    IStream* pStream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                         static_cast<UINT>(bytes.size()));
    if (!pStream)
        return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> pDecoded(Gdiplus::Bitmap::FromStream(pStream));
    std::unique_ptr<Gdiplus::Bitmap> pCopy;
    if (pDecoded && pDecoded->GetLastStatus() == Gdiplus::Ok)
    {
        const int cx = static_cast<int>(pDecoded->GetWidth());
        const int cy = static_cast<int>(pDecoded->GetHeight());
        pCopy = std::make_unique<Gdiplus::Bitmap>(cx, cy, PixelFormat32bppPARGB);
        Gdiplus::Graphics graphics(pCopy.get());
        graphics.DrawImage(pDecoded.get(), 0, 0, cx, cy);
    }
    pDecoded.reset();
    pStream->Release();
    if (pCopy && pCopy->GetLastStatus() != Gdiplus::Ok)
        pCopy.reset();
    return pCopy;
}

// A rectangle or an ellipse with a pen inside its bounds (PS_INSIDEFRAME) and a brush.
class CShapeView : public CGdiView
{
public:
    explicit CShapeView(const TShape& shape) : CGdiView(shape), m_shape(shape) {}

    void Paint(HDC hdc, int nDpi) const override
    {
        const TPen& pen = m_shape.GetPen();
        const TBrush& brush = m_shape.GetBrush();
        HPEN hPen = pen.m_style == psClear || pen.m_nWidth <= 0
                        ? static_cast<HPEN>(GetStockObject(NULL_PEN))
                        : CreatePen(PS_INSIDEFRAME, ScaleToDpi(pen.m_nWidth, nDpi),
                                    ToColorRef(pen.m_color));
        HBRUSH hBrush = brush.m_style == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                                 : CreateSolidBrush(ToColorRef(brush.m_color));
        HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
        const RECT box = DeviceBox(m_shape, nDpi);
        // Without a pen GDI leaves out the right and bottom edge: the box grows by one to fill it.
        const int nGrow = pen.m_style == psClear || pen.m_nWidth <= 0 ? 1 : 0;
        if (m_shape.GetShape() == stEllipse)
            Ellipse(hdc, box.left, box.top, box.right + nGrow, box.bottom + nGrow);
        else
            Rectangle(hdc, box.left, box.top, box.right + nGrow, box.bottom + nGrow);
        SelectObject(hdc, hOldBrush);
        SelectObject(hdc, hOldPen);
        DeleteObject(hPen); // stock objects ignore it
        DeleteObject(hBrush);
    }

private:
    const TShape& m_shape;
};

// The picture at its own size from the top left corner, or scaled to the box; either grows with
// the window's density. Scaled with bicubic filtering, the edges mirrored outward so the filter
// does not fade them.
class CImageView : public CGdiView
{
public:
    explicit CImageView(const TImage& image) : CGdiView(image), m_image(image) {}

    void Paint(HDC hdc, int nDpi) const override
    {
        const auto* pPicture = static_cast<const CGdiPicture*>(m_image.Picture());
        if (!pPicture)
            return;
        RECT box = DeviceBox(m_image, nDpi);
        if (!m_image.GetStretch())
        {
            box.right = box.left + ScaleToDpi(pPicture->Width(), nDpi);
            box.bottom = box.top + ScaleToDpi(pPicture->Height(), nDpi);
        }
        Gdiplus::Graphics graphics(hdc);
        if (!m_image.GetStretch() && nDpi == kFormDpi)
        {
            graphics.DrawImage(pPicture->Bitmap(), static_cast<INT>(box.left),
                               static_cast<INT>(box.top), pPicture->Width(), pPicture->Height());
            return;
        }
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::ImageAttributes attributes;
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        const Gdiplus::Rect target(box.left, box.top, box.right - box.left, box.bottom - box.top);
        graphics.DrawImage(pPicture->Bitmap(), target, 0, 0, pPicture->Width(), pPicture->Height(),
                           Gdiplus::UnitPixel, &attributes);
    }

private:
    const TImage& m_image;
};

// One line of text at the top left of the box, on the form's colour unless transparent.
class CLabelView : public CGdiView
{
public:
    explicit CLabelView(const TLabel& label) : CGdiView(label), m_label(label) {}
    ~CLabelView() override { DeleteFont(); }
    CLabelView(const CLabelView&) = delete;
    CLabelView& operator=(const CLabelView&) = delete;

    void Repaint() override
    {
        DeleteFont();
        CGdiView::Repaint();
    }
    void Paint(HDC hdc, int nDpi) const override
    {
        if (!m_hFont || m_nFontDpi != nDpi)
        {
            DeleteFont();
            m_hFont = CreateGdiFont(m_label.GetFont(), nDpi);
            m_nFontDpi = nDpi;
        }
        RECT box = DeviceBox(m_label, nDpi);
        const TForm* pParent = m_label.GetParent();
        if (!m_label.GetTransparent() && pParent)
        {
            HBRUSH hBrush = CreateSolidBrush(ToColorRef(pParent->GetColor()));
            FillRect(hdc, &box, hBrush);
            DeleteObject(hBrush);
        }
        HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, ToColorRef(m_label.GetFont().m_color));
        std::wstring text = ToWide(m_label.GetCaption());
        DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &box,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, hOldFont);
    }

private:
    void DeleteFont() const
    {
        if (m_hFont)
            DeleteObject(m_hFont);
        m_hFont = nullptr;
    }

    const TLabel& m_label;
    // Made at the first paint after a change, at the density of that paint.
    mutable HFONT m_hFont = nullptr;
    mutable int m_nFontDpi = 0;
};

} // namespace

COLORREF ToColorRef(TColor color)
{
    const auto u = static_cast<std::uint32_t>(color);
    if ((u & 0xFF000000u) == 0xFF000000u)
        return GetSysColor(static_cast<int>(u & 0xFFu));
    const std::uint32_t rgb = ColorToRgb(color);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HFONT CreateGdiFont(const TFont& font, int nDpi)
{
    return CreateFontW(
        ScaleToDpi(font.m_nHeight, nDpi), 0, 0, 0, (font.m_style & fsBold) ? FW_BOLD : FW_NORMAL,
        (font.m_style & fsItalic) != 0, (font.m_style & fsUnderline) != 0,
        (font.m_style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, ToWide(font.m_strName).c_str());
}

void StartGdiPlus()
{
    // Started once and never shut down: pictures live until the program ends.
    static const bool bStarted = []
    {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)bStarted;
}

HICON CreateIconFromPicture(const CString& strPath)
{
    std::unique_ptr<Gdiplus::Bitmap> pBitmap = DecodePicture(strPath);
    HICON hIcon = nullptr;
    if (pBitmap && pBitmap->GetHICON(&hIcon) != Gdiplus::Ok)
        hIcon = nullptr;
    return hIcon;
}

RECT DeviceBox(const TControl& control, int nDpi)
{
    const int x = ScaleToDpi(control.GetLeft(), nDpi);
    const int y = ScaleToDpi(control.GetTop(), nDpi);
    return {x, y, x + ScaleToDpi(control.GetWidth(), nDpi),
            y + ScaleToDpi(control.GetHeight(), nDpi)};
}

void CGdiView::Invalidate() const
{
    if (const TForm* pParent = m_control.GetParent())
        InvalidateRect(static_cast<HWND>(pParent->Window()->Handle()), nullptr, FALSE);
}

std::unique_ptr<CControlView> CreateShapeView(const TShape& shape)
{
    return std::make_unique<CShapeView>(shape);
}

std::unique_ptr<CControlView> CreateImageView(const TImage& image)
{
    return std::make_unique<CImageView>(image);
}

std::unique_ptr<CControlView> CreateLabelView(const TLabel& label)
{
    return std::make_unique<CLabelView>(label);
}

std::unique_ptr<CPicture> ReadPicture(const CString& strPath)
{
    std::unique_ptr<Gdiplus::Bitmap> pBitmap = DecodePicture(strPath);
    if (!pBitmap)
        return nullptr;
    return std::make_unique<CGdiPicture>(std::move(pBitmap));
}
