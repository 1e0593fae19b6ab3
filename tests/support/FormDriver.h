#pragma once
// What the form suites ask of the window system beneath the forms, answered the same way by the
// Qt and the Win32 back end (FormDriverQt.cpp, FormDriverWin32.cpp): where the pieces were put,
// how a label's text measures, what the window shows, and the user's acts on it.

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <string>
#include <vector>

struct CBox
{
    int x = 0, y = 0, cx = 0, cy = 0;

    bool operator==(const CBox&) const = default;
    bool Contains(const CBox& b) const
    {
        return b.x >= x && b.y >= y && b.x + b.cx <= x + cx && b.y + b.cy <= y + cy;
    }
    bool Intersects(const CBox& b) const
    {
        return b.x < x + cx && x < b.x + b.cx && b.y < y + cy && y < b.y + b.cy;
    }
};

// A window's pixels, 0xRRGGBB, row after row.
struct CPixels
{
    int cx = 0, cy = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const
    {
        return rgb[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
    }
};

// Device pixels per form pixel.
double DeviceScale(const TForm& form);
// The scale the suite was asked to run at, 1 when not asked: QT_SCALE_FACTOR for Qt,
// RUMBEX_TEST_DPI / 96 for Win32.
double AskedScale();
// No caption, no frame.
bool IsFrameless(const TForm& form);
bool HasIcon(const TForm& form);
// The form's title as its window shows it, in UTF-8.
std::string ShownCaption(const TForm& form);
// Where the window system put the control on its form, in form pixels.
CBox PlacedBox(const TControl& control);
// Whether the control is drawn on the form's window.
bool IsDrawnOn(const TControl& control, const TForm& form);
// The form's controls in the order the window system paints them, the bottom one first.
std::vector<const TControl*> PaintOrder(const TForm& form);
// The label's text as the window system measures it in the label's font, in form pixels, and
// the font's character height.
CBox TextExtent(const TLabel& label);
int FontPixels(const TLabel& label);
// The form's window as painted, in device pixels.
CPixels Grab(const TForm& form);
// A mouse click at 100,100 and the Escape and Enter keys, delivered to the form's window now.
void ClickAndPressKeys(const TForm& form);
// Tells the form's window, as the system does, that it is now on a monitor of nDpi dots per inch,
// offering it its present window scaled to that density. False where the window system scales
// its windows itself (Qt).
bool SendDpiChange(const TForm& form, int nDpi);
// Closes the form as its close box would, once the message loop runs.
void PostClose(const TForm& form);
