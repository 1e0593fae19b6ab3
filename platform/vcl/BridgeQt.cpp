#include "platform/vcl/BridgeQt.h"

#include "platform/text/CodePage.h"

#include <cmath>

QString ToQString(const CString& str)
{
    return QString::fromStdString(Cp1252ToUtf8(str.str()));
}

QColor ToQColor(TColor color)
{
    return QColor(static_cast<QRgb>(0xFF000000u | ColorToRgb(color)));
}

QFont ToQFont(const TFont& font)
{
    static const bool bSubstituted = []
    {
        const QStringList sans = {"Liberation Sans", "Arimo", "DejaVu Sans Condensed",
                                  "DejaVu Sans"};
        QFont::insertSubstitutions("MS Sans Serif", sans);
        QFont::insertSubstitutions("MS Shell Dlg", sans);
        QFont::insertSubstitutions("Tahoma", sans);
        return true;
    }();
    (void)bSubstituted;

    QFont f(ToQString(font.m_strName));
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
