#pragma once
// Visual controls: a component with a place on its parent form, drawn by the window system.

#include "platform/vcl/Classes.h"

#include <memory>

class CControlView;
class TForm;

class TControl : public TComponent
{
public:
    explicit TControl(TComponent* pOwner);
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
    // What draws the control; the form's window paints through it.
    CControlView* View() const { return m_pView.get(); }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;

protected:
    // The control's view, created by the derived class's constructor.
    void AttachView(std::unique_ptr<CControlView> pView);
    // Called when the parent's font or colour may have changed.
    virtual void ParentChanged() {}

private:
    friend class TForm;

    int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
    bool m_bVisible = true;
    TForm* m_pParent = nullptr;
    std::unique_ptr<CControlView> m_pView;
};
