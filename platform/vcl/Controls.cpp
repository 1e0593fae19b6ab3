#include "platform/vcl/Controls.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WindowSystem.h"

TControl::TControl(TComponent* pOwner) : TComponent(pOwner) {}

TControl::~TControl()
{
    if (m_pParent)
        m_pParent->RemoveControl(this);
}

void TControl::AttachView(std::unique_ptr<CControlView> pView)
{
    m_pView = std::move(pView);
    m_pView->Move();
}

// VCL's own signature.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void TControl::SetBounds(int nLeft, int nTop, int nWidth, int nHeight)
{
    m_nLeft = nLeft;
    m_nTop = nTop;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (m_pView)
        m_pView->Move();
}

void TControl::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    if (m_pView)
        m_pView->Move();
}

void TControl::SetParent(TForm* pParent)
{
    if (m_pParent)
        m_pParent->RemoveControl(this);
    m_pParent = pParent;
    if (m_pParent)
        m_pParent->AddControl(this);
    if (!m_pView)
        return;
    m_pView->Attach();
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
