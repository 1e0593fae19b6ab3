#include "platform/mfc/PaintDC.h"

#include "platform/mfc/Resources.h"
#include "platform/mfc/Wnd.h"

#include <QIcon>
#include <QPainter>
#include <QWidget>

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!m_pPainter || !m_pPainter->isActive() || !hIcon)
        return FALSE;
    const int nSize = 32;
    m_pPainter->drawPixmap(x, y, AfxIconToQIcon(hIcon).pixmap(nSize, nSize));
    return TRUE;
}

void CDC::FillBackground(const RECT& rect)
{
    if (!m_pPainter || !m_pPainter->isActive() || !m_pWnd || !m_pWnd->GetWidget())
        return;
    m_pPainter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                         m_pWnd->GetWidget()->palette().window());
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_pWnd = pWnd;
    m_pPainter = std::make_unique<QPainter>();
    // A widget can only be drawn on while it handles its paint event.
    QWidget* pWidget = pWnd ? pWnd->GetWidget() : nullptr;
    if (pWidget && pWidget->property("afxPainting").toBool())
        m_pPainter->begin(pWidget);
}

CPaintDC::~CPaintDC()
{
    if (m_pPainter->isActive())
        m_pPainter->end();
}
