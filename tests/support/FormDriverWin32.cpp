#include "tests/support/FormDriver.h"

#include "platform/vcl/GdiWin32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// RUMBEX_TEST_DPI=192 draws the forms as on a screen of 192 dots per inch, as the Qt suites take
// QT_SCALE_FACTOR=2.
const bool g_bDpiSet = []
{
    const char* psz = std::getenv("RUMBEX_TEST_DPI");
    SetFormDpi(psz ? std::atoi(psz) : 0);
    return true;
}();

HWND WindowOf(const TForm& form)
{
    return static_cast<HWND>(form.Window()->Handle());
}

int DpiOf(const TControl& control)
{
    const TForm* pParent = control.GetParent();
    return pParent ? FormWindowDpi(WindowOf(*pParent)) : kFormDpi;
}

// Device pixels as form pixels: a length that needs part of a form pixel needs all of it.
int ToFormPixels(int nDevice, int nDpi)
{
    return (nDevice * kFormDpi + nDpi - 1) / nDpi;
}

// The label's font as its form's window draws it, in a screen-compatible device context, for
// measuring.
class CMeasure
{
public:
    explicit CMeasure(const TLabel& label)
        : m_hdc(CreateCompatibleDC(nullptr)), m_hFont(CreateGdiFont(label.GetFont(), DpiOf(label))),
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

double DeviceScale(const TForm& form)
{
    return FormWindowDpi(WindowOf(form)) / static_cast<double>(kFormDpi);
}

double AskedScale()
{
    const char* psz = std::getenv("RUMBEX_TEST_DPI");
    return psz ? std::atoi(psz) / static_cast<double>(kFormDpi) : 1.0;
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

std::string ShownCaption(const TForm& form)
{
    const HWND hWnd = WindowOf(form);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
}

// The box the form's window paints the control in, back in form pixels.
CBox PlacedBox(const TControl& control)
{
    const int nDpi = DpiOf(control);
    const RECT box = DeviceBox(control, nDpi);
    const auto unscaled = [nDpi](LONG n)
    { return static_cast<int>(std::lround(static_cast<double>(n) * kFormDpi / nDpi)); };
    return {unscaled(box.left), unscaled(box.top), unscaled(box.right - box.left),
            unscaled(box.bottom - box.top)};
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
    const int nDpi = DpiOf(label);
    return {0, 0, ToFormPixels(static_cast<int>(size.cx), nDpi),
            ToFormPixels(static_cast<int>(metrics.tmHeight), nDpi)};
}

int FontPixels(const TLabel& label)
{
    const CMeasure measure(label);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(measure.Dc(), &metrics);
    const int nDevice = static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading);
    return static_cast<int>(std::lround(nDevice * static_cast<double>(kFormDpi) / DpiOf(label)));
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

bool SendDpiChange(const TForm& form, int nDpi)
{
    HWND hWnd = WindowOf(form);
    const int nOld = FormWindowDpi(hWnd);
    RECT rc;
    GetWindowRect(hWnd, &rc);
    const RECT suggested = {rc.left, rc.top, rc.left + MulDiv(rc.right - rc.left, nDpi, nOld),
                            rc.top + MulDiv(rc.bottom - rc.top, nDpi, nOld)};
    SendMessageW(hWnd, WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&suggested));
    return true;
}

void PostClose(const TForm& form)
{
    PostMessageW(WindowOf(form), WM_CLOSE, 0, 0);
}
