#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"

#include <QLabel>

TLabel::TLabel(TComponent* pOwner) : TControl(pOwner)
{
    SetBounds(0, 0, 32, 13);
    auto* pLabel = new QLabel;
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pLabel->setTextFormat(Qt::PlainText);
    AttachWidget(pLabel);
}

void TLabel::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
    static_cast<QLabel*>(Widget())->setText(ToQString(m_strCaption));
}

void TLabel::ParentChanged()
{
    if (m_bParentFont && GetParent())
        m_font = GetParent()->GetFont();
    ApplyLook();
}

void TLabel::ApplyLook()
{
    QWidget* pWidget = Widget();
    pWidget->setFont(ToQFont(m_font));
    QPalette pal = pWidget->palette();
    pal.setColor(QPalette::WindowText, ToQColor(m_font.m_color));
    if (GetParent())
        pal.setColor(QPalette::Window, ToQColor(GetParent()->GetColor()));
    pWidget->setPalette(pal);
    pWidget->setAutoFillBackground(!m_bTransparent);
}

bool TLabel::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    if (SameName(strName, "Caption"))
    {
        CString str;
        if (reader.ReadString(value, str))
            SetCaption(str);
    }
    else if (SameName(strName.Left(5), "Font."))
    {
        m_bParentFont = false;
        return m_font.SetProperty(strName.Mid(5), value, reader);
    }
    else if (SameName(strName, "ParentFont"))
        reader.ReadBool(value, m_bParentFont);
    else if (SameName(strName, "Transparent"))
        reader.ReadBool(value, m_bTransparent);
    else
        return TControl::SetProperty(strName, value, reader);
    return true;
}

void TLabel::Loaded()
{
    ParentChanged();
}
