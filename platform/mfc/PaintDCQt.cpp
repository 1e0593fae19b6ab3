// The Qt side of painting: a CPaintDC draws with a QPainter on the widget being painted.
#include "platform/mfc/PaintDC.h"

#include "platform/mfc/Wnd.h"
#include "platform/mfc/BackendQt.h"

#include <QIcon>
#include <QPainter>
#include <QWidget>

struct CDC::CDrawing
{
    QPainter painter;
};

void CDC::CDrawingDeleter::operator()(CDrawing* pDrawing) const
{
    delete pDrawing;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!m_pDrawing || !m_pDrawing->painter.isActive() || !hIcon)
        return FALSE;
    const int nSize = 32;
    m_pDrawing->painter.drawPixmap(x, y, AfxIconToQIcon(hIcon).pixmap(nSize, nSize));
    return TRUE;
}

void CDC::FillBackground(const RECT& rect)
{
    QWidget* pWidget = AfxGetWidget(m_pWnd);
    if (!m_pDrawing || !m_pDrawing->painter.isActive() || !pWidget)
        return;
    m_pDrawing->painter.fillRect(
        QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
        pWidget->palette().window());
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_pWnd = pWnd;
    m_pDrawing.reset(new CDrawing);
    m_hDC = reinterpret_cast<HDC>(this);
    // A widget can only be drawn on while it handles its paint event.
    QWidget* pWidget = AfxGetWidget(pWnd);
    if (pWidget && pWidget->property("afxPainting").toBool())
        m_pDrawing->painter.begin(pWidget);
}

CPaintDC::~CPaintDC()
{
    if (m_pDrawing->painter.isActive())
        m_pDrawing->painter.end();
}
