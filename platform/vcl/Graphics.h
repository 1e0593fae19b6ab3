#pragma once
// Colours, fonts, pens and brushes as the forms describe them, and the pixels of a form on a
// screen of its own density.

#include "platform/text/CString.h"

#include <cstdint>

class TPropValue;
class TReader;

// 0x00BBGGRR, or a system colour: 0xFF000000 plus the system colour's index.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);

// The red, green and blue of a colour, system colours as the classic desktop scheme has them.
std::uint32_t ColorToRgb(TColor color);

// A form is laid out in pixels of a screen of 96 dots per inch. On a denser screen every length
// (place, size, pen width, font height) grows by nDpi / 96, rounded to the nearest pixel, half
// away from zero; places and sizes are scaled each on its own, as Qt scales logical pixels.
constexpr int kFormDpi = 96;
int ScaleToDpi(int nPixels, int nDpi);

// A colour property: a colour name or a number. Reports a fault and returns false otherwise.
bool ReadColor(const TPropValue& v, TReader& reader, TColor& color);

enum TFontStyle : unsigned
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = unsigned;

class TFont
{
public:
    CString m_strName = "MS Sans Serif";
    // A negative height is the character height in pixels; a positive one the cell height.
    int m_nHeight = -11;
    TColor m_color = clWindowText;
    TFontStyles m_style = 0;

    // Sets Font.<strSub>; false when TFont has no such property.
    bool SetProperty(const CString& strSub, const TPropValue& v, TReader& reader);
};

enum TPenStyle
{
    psSolid,
    psClear
};

class TPen
{
public:
    TColor m_color = clBlack;
    int m_nWidth = 1;
    TPenStyle m_style = psSolid;

    bool SetProperty(const CString& strSub, const TPropValue& v, TReader& reader);
};

enum TBrushStyle
{
    bsSolid,
    bsClear
};

class TBrush
{
public:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;

    bool SetProperty(const CString& strSub, const TPropValue& v, TReader& reader);
};
