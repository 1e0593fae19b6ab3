#pragma once
// Visual controls: a component with a place on its parent form, drawn by a Qt widget.

#include "platform/vcl/Classes.h"

class QWidget;
class TForm;

class TControl : public TComponent
{
public:
    explicit TControl(TComponent* pOwner) : TComponent(pOwner) {}
    ~TControl() override;

    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetBounds(int nLeft, int nTop, int nWidth, int nHeight);
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible);

    TForm* GetParent() const { return m_pParent; }
    // Places the control on the form, above the controls placed before it.
    void SetParent(TForm* pParent);
    QWidget* Widget() const { return m_pWidget; }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;

protected:
    // The control's widget, created by the derived class and owned by the control until it is
    // placed on a form, and by the form's window afterwards.
    void AttachWidget(QWidget* pWidget);
    // Called when the parent's font or colour may have changed.
    virtual void ParentChanged() {}

private:
    int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
    bool m_bVisible = true;
    TForm* m_pParent = nullptr;
    QWidget* m_pWidget = nullptr;
};
