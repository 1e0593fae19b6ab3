#include "platform/vcl/Classes.h"

#include "platform/vcl/FormReader.h"

#include <algorithm>

bool SameName(const CString& a, const CString& b)
{
    return std::ranges::equal(
        a.str(), b.str(),
        [](char x, char y)
        { return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y); });
}

TNotifyEvent TPublisher::FindMethod(const CString& strName) const
{
    for (const Method_& m : m_methods)
        if (SameName(m.strName, strName))
            return m.fn;
    return {};
}

int TPublisher::SetField(const CString& strName, TComponent* pComponent) const
{
    for (const Field_& f : m_fields)
        if (SameName(f.strName, strName))
            return f.set(pComponent) ? 1 : -1;
    return 0;
}

TComponent::TComponent(TComponent* pOwner) : m_pOwner(pOwner)
{
    if (m_pOwner)
        m_pOwner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (m_pOwner)
        std::erase(m_pOwner->m_components, this);
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty())
    {
        TComponent* p = m_components.back();
        m_components.pop_back();
        p->m_pOwner = nullptr;
        delete p;
    }
}

TComponent* TComponent::FindComponent(const CString& strName) const
{
    for (TComponent* p : m_components)
        if (SameName(p->GetName(), strName))
            return p;
    return nullptr;
}

bool TComponent::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    (void)value;
    (void)reader;
    // Written by every form file; they have no effect on this platform.
    return SameName(strName, "Tag") || SameName(strName, "DesignInfo");
}
