#pragma once
// The base of the form framework: objects, components with owners and names, event handlers,
// and the published table through which a stored form finds a form's fields and methods.

#include "platform/text/CString.h"

#include <functional>
#include <vector>

class TObject
{
public:
    virtual ~TObject() = default;
};

// An event handler: a bound member function that receives the component that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent;
class TPropValue;
class TReader;

// What a form publishes by name: the fields the stored form fills with the components it creates,
// and the methods its event properties name.
class TPublisher
{
public:
    template <class T> void Field(const char* pszName, T*& rField)
    {
        m_fields.push_back({pszName, [&rField](TComponent* p)
                            {
                                T* pTyped = dynamic_cast<T*>(p);
                                if (pTyped)
                                    rField = pTyped;
                                return pTyped != nullptr;
                            }});
    }
    template <class F> void Method(const char* pszName, F* pSelf, void (F::*pmf)(TObject*))
    {
        m_methods.push_back({pszName, [pSelf, pmf](TObject* pSender) { (pSelf->*pmf)(pSender); }});
    }

    // Empty when the name is not published.
    TNotifyEvent FindMethod(const CString& strName) const;
    // 1 when the field was set, 0 when no field has the name, -1 when the field's class differs.
    int SetField(const CString& strName, TComponent* pComponent) const;

private:
    struct Field_
    {
        CString strName;
        std::function<bool(TComponent*)> set;
    };
    struct Method_
    {
        CString strName;
        TNotifyEvent fn;
    };
    std::vector<Field_> m_fields;
    std::vector<Method_> m_methods;
};

// A component owns the components created with it as owner and destroys them, last created
// first, when it is destroyed.
class TComponent : public TObject
{
public:
    explicit TComponent(TComponent* pOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual CString ClassName() const = 0;
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    TComponent* GetOwner() const { return m_pOwner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int nIndex) const { return m_components[static_cast<size_t>(nIndex)]; }
    TComponent* FindComponent(const CString& strName) const;

    // Sets one property read from a stored form. Returns false when the class has no property of
    // that name; a value of the wrong kind is reported through the reader.
    virtual bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader);
    // Called once every property of the stored form has been read.
    virtual void Loaded() {}

protected:
    // Destroys the owned components now, last created first.
    void DestroyComponents();

private:
    TComponent* m_pOwner;
    CString m_strName;
    std::vector<TComponent*> m_components;
};

// Pascal names compare without regard to case.
bool SameName(const CString& a, const CString& b);
