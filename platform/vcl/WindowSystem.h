#pragma once
// The window system beneath the forms. The framework's classes keep their settings and their logic
// in code written once; they reach the window system only through what this header declares. Each
// platform has one implementation, chosen by the build: Qt 6 Widgets (WindowSystemQt.cpp,
// ViewsQt.cpp) or Win32 with GDI and GDI+ (WindowSystemWin32.cpp, ViewsWin32.cpp).

#include "platform/text/CString.h"

#include <functional>
#include <memory>
#include <string>

class TForm;
class TShape;
class TImage;
class TLabel;

// Prepares the window system; later calls do nothing.
void InitializeWindowSystem();
// Delivers the window system's messages until QuitMessageLoop.
void RunMessageLoop();
void QuitMessageLoop();
// Delivers the messages that are waiting, then returns.
void ProcessWaitingMessages();

// The bytes of a file: under ":/forms/" the files built into the program (stored forms and their
// pictures), elsewhere the file system's. False when there is no such file.
bool ReadStoredFile(const CString& strPath, std::string& bytes);

// A form's window: a top-level window of the form's client size at the form's place.
class CFormWindow
{
public:
    virtual ~CFormWindow() = default;
    // Takes the form's border, caption, place, size, colour, font and icon.
    virtual void Update() = 0;
    virtual void SetVisible(bool bVisible) = 0;
    virtual bool IsVisible() const = 0;
    // The window system's own object (a QWidget* or an HWND), for tests.
    virtual void* Handle() const = 0;
};
std::unique_ptr<CFormWindow> CreateFormWindow(TForm& form);

// What draws one control on its parent form.
class CControlView
{
public:
    virtual ~CControlView() = default;
    // The control's bounds or visibility changed.
    virtual void Move() = 0;
    // The control was placed on a form (or taken off): it lies above the ones placed before it.
    virtual void Attach() = 0;
    // The control's look changed.
    virtual void Repaint() = 0;
    // The window system's own object drawing the control, null where the form draws it itself.
    virtual void* Handle() const = 0;
};
std::unique_ptr<CControlView> CreateShapeView(const TShape& shape);
std::unique_ptr<CControlView> CreateImageView(const TImage& image);
std::unique_ptr<CControlView> CreateLabelView(const TLabel& label);

// A decoded picture (JPEG, PNG or BMP).
class CPicture
{
public:
    virtual ~CPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
// Null when the file cannot be read as a picture; strPath as for ReadStoredFile.
std::unique_ptr<CPicture> ReadPicture(const CString& strPath);

// Calls its handler every interval while started, from the message loop.
class CTimerClock
{
public:
    virtual ~CTimerClock() = default;
    virtual void Start(int nInterval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};
std::unique_ptr<CTimerClock> CreateTimerClock(std::function<void()> onTick);
