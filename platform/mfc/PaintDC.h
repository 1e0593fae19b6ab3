#pragma once
// Painting: a device context exists only while the window handles WM_PAINT.

#include "platform/win32/WinUser.h"

#include <memory>

class CWnd;
class QPainter;

class CDC
{
public:
    virtual ~CDC() = default;
    HDC GetSafeHdc() { return reinterpret_cast<HDC>(this); }
    static CDC* FromHandle(HDC hDC) { return reinterpret_cast<CDC*>(hDC); }

    BOOL DrawIcon(int x, int y, HICON hIcon);
    void FillBackground(const RECT& rect);
    QPainter* GetPainter() const { return m_pPainter.get(); }

protected:
    std::unique_ptr<QPainter> m_pPainter;
    CWnd* m_pWnd = nullptr;
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
};
