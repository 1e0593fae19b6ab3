#pragma once
// What the Win32 back end's files share (WindowSystemWin32.cpp, ViewsWin32.cpp): text, colours and
// fonts as GDI wants them, and the views the form's window paints.

#include "platform/text/CString.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/WindowSystem.h"
#include "platform/win32/WinTypes.h"

#include <string>

class TControl;

// The program's Windows-1252 text as the system's UTF-16.
std::wstring ToWide(const CString& str);
// System colours are the system's own.
COLORREF ToColorRef(TColor color);
// The GDI font of a form's font: a negative height is the character height in pixels, a positive
// one the cell height, as GDI itself reads a font height. The caller deletes it.
HFONT CreateGdiFont(const TFont& font);
// Starts GDI+ once for the life of the program.
void StartGdiPlus();
// An icon made from a picture file (as ReadStoredFile reads it); null when it cannot be read.
// The caller destroys it.
HICON CreateIconFromPicture(const CString& strPath);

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
    // Paints the control at its place on the form; the device context is clipped to its box.
    virtual void Paint(HDC hdc) const = 0;

protected:
    const TControl& Control() const { return m_control; }
    RECT Box() const;

private:
    void Invalidate() const;

    const TControl& m_control;
};
