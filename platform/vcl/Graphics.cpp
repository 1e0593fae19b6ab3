#include "platform/vcl/Graphics.h"

#include "platform/vcl/FormReader.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{

const std::array<std::pair<const char*, TColor>, 19> kColorNames = {{
    {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
    {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite},     {"clWindow", clWindow},   {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
}};

} // namespace

int ScaleToDpi(int nPixels, int nDpi)
{
    return static_cast<int>(std::lround(static_cast<double>(nPixels) * nDpi / kFormDpi));
}

std::uint32_t ColorToRgb(TColor color)
{
    const auto u = static_cast<std::uint32_t>(color);
    if ((u & 0xFF000000u) == 0xFF000000u)
    {
        switch (u & 0xFFu)
        {
        case 5: // window background
            return 0xFFFFFF;
        case 8: // window text
            return 0x000000;
        default: // button face and the rest of the 3-D scheme
            return 0xD4D0C8;
        }
    }
    return ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

bool ReadColor(const TPropValue& v, TReader& reader, TColor& color)
{
    if (v.m_kind == TPropValue::Integer)
    {
        color = static_cast<TColor>(v.m_n);
        return true;
    }
    if (v.m_kind == TPropValue::Ident)
        for (const auto& [pszName, c] : kColorNames)
            if (SameName(v.m_str, pszName))
            {
                color = c;
                return true;
            }
    reader.Fail("no es un color válido");
    return false;
}

bool TFont::SetProperty(const CString& strSub, const TPropValue& v, TReader& reader)
{
    if (SameName(strSub, "Name"))
        reader.ReadString(v, m_strName);
    else if (SameName(strSub, "Height"))
        reader.ReadInteger(v, m_nHeight);
    else if (SameName(strSub, "Color"))
        ReadColor(v, reader, m_color);
    else if (SameName(strSub, "Style"))
    {
        if (v.m_kind != TPropValue::Set)
        {
            reader.Fail("se esperaba un conjunto");
            return true;
        }
        m_style = 0;
        for (const CString& s : v.m_items)
        {
            if (SameName(s, "fsBold"))
                m_style |= fsBold;
            else if (SameName(s, "fsItalic"))
                m_style |= fsItalic;
            else if (SameName(s, "fsUnderline"))
                m_style |= fsUnderline;
            else if (SameName(s, "fsStrikeOut"))
                m_style |= fsStrikeOut;
            else
                reader.Fail("estilo de letra desconocido " + s);
        }
    }
    else if (!SameName(strSub, "Charset"))
        return false; // the character set is always Windows-1252 here
    return true;
}

bool TPen::SetProperty(const CString& strSub, const TPropValue& v, TReader& reader)
{
    if (SameName(strSub, "Color"))
        ReadColor(v, reader, m_color);
    else if (SameName(strSub, "Width"))
        reader.ReadInteger(v, m_nWidth);
    else if (SameName(strSub, "Style"))
    {
        static const std::pair<const char*, TPenStyle> kStyles[] = {{"psSolid", psSolid},
                                                                    {"psClear", psClear}};
        reader.ReadEnum(v, kStyles, "estilo de pluma desconocido ", m_style);
    }
    else
        return false;
    return true;
}

bool TBrush::SetProperty(const CString& strSub, const TPropValue& v, TReader& reader)
{
    if (SameName(strSub, "Color"))
        ReadColor(v, reader, m_color);
    else if (SameName(strSub, "Style"))
    {
        static const std::pair<const char*, TBrushStyle> kStyles[] = {{"bsSolid", bsSolid},
                                                                      {"bsClear", bsClear}};
        reader.ReadEnum(v, kStyles, "estilo de brocha desconocido ", m_style);
    }
    else
        return false;
    return true;
}
