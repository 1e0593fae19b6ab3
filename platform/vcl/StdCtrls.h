#pragma once
// Labels.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

// One line of text at the top left of its box, on the form's colour unless Transparent. It
// takes the form's font until it is given a font of its own (ParentFont False).
class TLabel : public TControl
{
public:
    explicit TLabel(TComponent* pOwner);
    CString ClassName() const override { return "TLabel"; }

    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& strCaption);
    const TFont& GetFont() const { return m_font; }
    bool GetParentFont() const { return m_bParentFont; }
    bool GetTransparent() const { return m_bTransparent; }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;
    void Loaded() override;

protected:
    void ParentChanged() override;

private:
    CString m_strCaption;
    TFont m_font;
    bool m_bParentFont = true;
    bool m_bTransparent = false;
};
