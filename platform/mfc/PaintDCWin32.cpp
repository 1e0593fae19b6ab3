// The Windows side of painting: a CPaintDC is the system's BeginPaint and EndPaint.
#include "platform/mfc/PaintDC.h"

#include "platform/mfc/Wnd.h"

struct CDC::CDrawing
{
    PAINTSTRUCT paint{};
};

void CDC::CDrawingDeleter::operator()(CDrawing* pDrawing) const
{
    delete pDrawing;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return m_hDC && hIcon && ::DrawIcon(m_hDC, x, y, hIcon);
}

void CDC::FillBackground(const RECT& rect)
{
    if (m_hDC)
        ::FillRect(m_hDC, &rect, ::GetSysColorBrush(COLOR_3DFACE));
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_pWnd = pWnd;
    m_pDrawing.reset(new CDrawing);
    if (pWnd && pWnd->IsAttached())
        m_hDC = ::BeginPaint(pWnd->GetSafeHwnd(), &m_pDrawing->paint);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        ::EndPaint(m_pWnd->GetSafeHwnd(), &m_pDrawing->paint);
}
