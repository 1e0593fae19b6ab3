#include "platform/mfc/DialogTemplateExWin32.h"

#include "platform/text/SystemWin32.h"

#include <cstring>

namespace
{
class CTemplateWriter
{
public:
    void Word(std::uint16_t n) { Raw(&n, sizeof n); }
    void DWord(std::uint32_t n) { Raw(&n, sizeof n); }
    void Short(int n) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(n))); }
    void Byte(std::uint8_t n) { m_bytes.push_back(n); }
    // A UTF-16 text and its terminating zero.
    void Text(const std::wstring& text)
    {
        for (wchar_t ch : text)
            Word(static_cast<std::uint16_t>(ch));
        Word(0);
    }
    void AlignToDWord()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    void Raw(const void* p, size_t n)
    {
        const auto* pBytes = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), pBytes, pBytes + n);
    }
    std::vector<std::uint8_t> m_bytes;
};

std::uint16_t AtomOf(DlgClass kind)
{
    switch (kind)
    {
    case DlgClass::Button:
        return kAtomButton;
    case DlgClass::Edit:
        return kAtomEdit;
    case DlgClass::Static:
        return kAtomStatic;
    case DlgClass::ComboBox:
        return kAtomComboBox;
    default:
        return 0;
    }
}
} // namespace

std::vector<std::uint8_t> AfxBuildDialogTemplateEx(const DLGTEMPLATE& dlg)
{
    CTemplateWriter out;
    out.Word(1);      // version
    out.Word(0xFFFF); // an extended template
    out.DWord(0);     // help id
    out.DWord(dlg.exStyle);
    // Centred over its owner, as the window system places a dialog.
    out.DWord((dlg.style | DS_SETFONT | DS_CENTER) & ~WS_VISIBLE);
    out.Word(static_cast<std::uint16_t>(dlg.itemCount));
    out.Short(0);
    out.Short(0);
    out.Short(dlg.cx);
    out.Short(dlg.cy);
    out.Word(0); // no menu
    out.Word(0); // the dialog manager's own class
    out.Text(ToWide(dlg.caption));
    out.Word(static_cast<std::uint16_t>(dlg.pointSize));
    out.Word(FW_NORMAL);
    out.Byte(0); // not italic
    out.Byte(DEFAULT_CHARSET);
    out.Text(kDialogFont);

    for (int i = 0; i < dlg.itemCount; ++i)
    {
        const DLGITEMTEMPLATE& item = dlg.items[i];
        out.AlignToDWord();
        out.DWord(0); // help id
        out.DWord(item.exStyle);
        out.DWord(item.style | WS_CHILD);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.cx);
        out.Short(item.cy);
        out.DWord(static_cast<std::uint32_t>(item.id));
        if (const std::uint16_t nAtom = AtomOf(item.kind); nAtom != 0)
        {
            out.Word(0xFFFF);
            out.Word(nAtom);
        }
        else
            out.Text(kProgressClass);
        const bool bIcon = item.kind == DlgClass::Static && (item.style & SS_TYPEMASK) == SS_ICON;
        out.Text(bIcon ? std::wstring() : ToWide(item.text));
        out.Word(0); // no creation data
    }
    return out.Take();
}
