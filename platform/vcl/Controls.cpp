#include "platform/vcl/Controls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"

#include <QWidget>

TControl::~TControl()
{
    delete m_pWidget;
}

void TControl::AttachWidget(QWidget* pWidget)
{
    m_pWidget = pWidget;
    m_pWidget->setGeometry(m_nLeft, m_nTop, m_nWidth, m_nHeight);
}

void TControl::SetBounds(int nLeft, int nTop, int nWidth, int nHeight)
{
    m_nLeft = nLeft;
    m_nTop = nTop;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (m_pWidget)
        m_pWidget->setGeometry(m_nLeft, m_nTop, m_nWidth, m_nHeight);
}

void TControl::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    if (m_pWidget && m_pParent)
        m_pWidget->setVisible(bVisible);
}

void TControl::SetParent(TForm* pParent)
{
    m_pParent = pParent;
    if (!m_pWidget)
        return;
    m_pWidget->setParent(pParent ? pParent->Widget() : nullptr);
    m_pWidget->raise();
    m_pWidget->setVisible(pParent && m_bVisible);
    ParentChanged();
}

bool TControl::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    int* pn = SameName(strName, "Left")     ? &m_nLeft
              : SameName(strName, "Top")    ? &m_nTop
              : SameName(strName, "Width")  ? &m_nWidth
              : SameName(strName, "Height") ? &m_nHeight
                                            : nullptr;
    if (pn)
    {
        if (reader.ReadInteger(value, *pn))
            SetBounds(m_nLeft, m_nTop, m_nWidth, m_nHeight);
        return true;
    }
    if (SameName(strName, "Visible"))
    {
        bool b = true;
        if (reader.ReadBool(value, b))
            SetVisible(b);
        return true;
    }
    return TComponent::SetProperty(strName, value, reader);
}
