#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WindowSystem.h"

TLabel::TLabel(TComponent* pOwner) : TControl(pOwner)
{
    SetBounds(0, 0, 32, 13);
    AttachView(CreateLabelView(*this));
}

void TLabel::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
    View()->Repaint();
}

void TLabel::ParentChanged()
{
    if (m_bParentFont && GetParent())
        m_font = GetParent()->GetFont();
    View()->Repaint();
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
