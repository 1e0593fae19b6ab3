#include "platform/vcl/BridgeQt.h"

#include "platform/qt/FontsQt.h"

#include <cmath>

QColor ToQColor(TColor color)
{
    return QColor(static_cast<QRgb>(0xFF000000u | ColorToRgb(color)));
}

QFont ToQFont(const TFont& font)
{
    QFont f(ToQString(font.m_strName));
    // The designer's face first, should it be installed after all.
    if (const CStandInFace* pStandIn = FindStandInFace(EFaceRole::Form, font.m_strName))
        f.setFamilies(QStringList{f.family()} + pStandIn->families);
    f.setStyleHint(QFont::SansSerif);
    // A negative height is the character height; a positive one includes the internal leading,
    // about a fifth of the cell in the classic faces.
    const int nPixels =
        font.m_nHeight < 0 ? -font.m_nHeight : static_cast<int>(std::lround(font.m_nHeight * 0.8));
    f.setPixelSize(nPixels > 0 ? nPixels : 11);
    f.setBold((font.m_style & fsBold) != 0);
    f.setItalic((font.m_style & fsItalic) != 0);
    f.setUnderline((font.m_style & fsUnderline) != 0);
    f.setStrikeOut((font.m_style & fsStrikeOut) != 0);
    return f;
}
