#pragma once
// What the Win32 back end's files share (WindowSystemWin32.cpp, ViewsWin32.cpp): colours and
// fonts as GDI wants them, the density a form's window is drawn at, and the views the form's
// window paints. Their text crosses the border every Windows file crosses, ToWide.

#include "platform/text/CString.h"
#include "platform/text/SystemWin32.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/WindowSystem.h"
#include "platform/win32/WinTypes.h"

#include <string>

class TControl;

// System colours are the system's own.
COLORREF ToColorRef(TColor color);
// The GDI font of a form's font at nDpi dots per inch: a negative height is the character height
// in pixels, a positive one the cell height, as GDI itself reads a font height. The caller
// deletes it.
HFONT CreateGdiFont(const TFont& font, int nDpi);
// Starts GDI+ once for the life of the program.
void StartGdiPlus();
// An icon made from a picture file (as ReadStoredFile reads it); null when it cannot be read.
// The caller destroys it.
HICON CreateIconFromPicture(const CString& strPath);

// The dots per inch a form's window is drawn at: those of the monitor it is on where the system
// tells them (Windows 8.1 and later), else the screen's; 96 draws the form at its own size. A
// program that has not declared itself aware of the density gets 96, and the system stretches
// its windows.
int FormWindowDpi(HWND hWnd);
// Draws every form's window at nDpi dots per inch whatever the screen has; 0 goes back to the
// screen's. Windows take it when next updated.
void SetFormDpi(int nDpi);
// The box the control is drawn in on its form's window at nDpi dots per inch.
RECT DeviceBox(const TControl& control, int nDpi);

// A control's view on Windows: the form's window paints it, in the order the form lists its
// controls, into one device context.
class CGdiView : public CControlView
{
public:
    explicit CGdiView(const TControl& control) : m_control(control) {}

    void Move() override { Invalidate(); }
    void Attach() override { Invalidate(); }
    void Repaint() override { Invalidate(); }
    void* Handle() const override { return nullptr; }
    // Paints the control at its place on the form drawn at nDpi dots per inch; the device
    // context is clipped to its box.
    virtual void Paint(HDC hdc, int nDpi) const = 0;

protected:
    const TControl& Control() const { return m_control; }

private:
    void Invalidate() const;

    const TControl& m_control;
};
