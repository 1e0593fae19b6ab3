#include "tests/support/FormDriver.h"

#include "platform/vcl/Win32Gdi.h"

#include <algorithm>

namespace
{

HWND WindowOf(const TForm& form)
{
    return static_cast<HWND>(form.Window()->Handle());
}

// The label's font in a screen-compatible device context, for measuring.
class CMeasure
{
public:
    explicit CMeasure(const TLabel& label)
        : m_hdc(CreateCompatibleDC(nullptr)), m_hFont(CreateGdiFont(label.GetFont())),
          m_hOld(SelectObject(m_hdc, m_hFont))
    {
    }
    ~CMeasure()
    {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
        DeleteDC(m_hdc);
    }
    CMeasure(const CMeasure&) = delete;
    CMeasure& operator=(const CMeasure&) = delete;
    HDC Dc() const { return m_hdc; }

private:
    HDC m_hdc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

} // namespace

double DeviceScale(const TForm&)
{
    return 1.0;
}

bool IsFrameless(const TForm& form)
{
    const auto dwStyle = static_cast<DWORD>(GetWindowLongPtrW(WindowOf(form), GWL_STYLE));
    return (dwStyle & WS_POPUP) && !(dwStyle & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
}

bool HasIcon(const TForm& form)
{
    return SendMessageW(WindowOf(form), WM_GETICON, ICON_BIG, 0) != 0;
}

// The form's window paints each control in the control's own box.
CBox PlacedBox(const TControl& control)
{
    return {control.GetLeft(), control.GetTop(), control.GetWidth(), control.GetHeight()};
}

bool IsDrawnOn(const TControl& control, const TForm& form)
{
    return std::ranges::find(form.Controls(), &control) != form.Controls().end();
}

std::vector<const TControl*> PaintOrder(const TForm& form)
{
    return {form.Controls().begin(), form.Controls().end()};
}

CBox TextExtent(const TLabel& label)
{
    const CMeasure measure(label);
    const std::wstring text = ToWide(label.GetCaption());
    SIZE size = {};
    GetTextExtentPoint32W(measure.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(measure.Dc(), &metrics);
    return {0, 0, static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

int FontPixels(const TLabel& label)
{
    const CMeasure measure(label);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(measure.Dc(), &metrics);
    return static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading);
}

CPixels Grab(const TForm& form)
{
    RECT rc;
    GetClientRect(WindowOf(form), &rc);
    CPixels pixels{static_cast<int>(rc.right), static_cast<int>(rc.bottom), {}};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.cx;
    info.bmiHeader.biHeight = -pixels.cy; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    SendMessageW(WindowOf(form), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
    GdiFlush();
    const auto* pPixels = static_cast<const std::uint32_t*>(pBits);
    for (size_t i = 0; pPixels && i < static_cast<size_t>(pixels.cx) * pixels.cy; ++i)
        pixels.rgb.push_back(pPixels[i] & 0xFFFFFFu);
    SelectObject(hdc, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    return pixels;
}

void ClickAndPressKeys(const TForm& form)
{
    HWND hWnd = WindowOf(form);
    SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    for (WPARAM key : {VK_ESCAPE, VK_RETURN})
    {
        SendMessageW(hWnd, WM_KEYDOWN, key, 1);
        SendMessageW(hWnd, WM_KEYUP, key, 1);
    }
}

void PostClose(const TForm& form)
{
    PostMessageW(WindowOf(form), WM_CLOSE, 0, 0);
}
