#pragma once
// Painting: a device context exists only while the window handles WM_PAINT.

#include "platform/win32/WinUser.h"

#include <memory>

class CWnd;

class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    // The live device context of the handle; null when there is none.
    static CDC* FromHandle(HDC hDC);

    BOOL DrawIcon(int x, int y, HICON hIcon);
    void FillBackground(const RECT& rect);

protected:
    // What the window system draws with, while the context is open.
    struct CDrawing;
    struct CDrawingDeleter
    {
        void operator()(CDrawing* pDrawing) const; // the back end's
    };
    std::unique_ptr<CDrawing, CDrawingDeleter> m_pDrawing;
    HDC m_hDC = nullptr;
    CWnd* m_pWnd = nullptr;
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
};
