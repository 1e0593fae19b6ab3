#include "platform/qt/TextQt.h"

#include <gtest/gtest.h>

// Every byte Windows-1252 defines crosses to its character and back; the five it leaves
// undefined become U+FFFD, which comes back as '?', as at every other border of the program.
TEST(TextQt, EveryByteCrossesAsTheCodePageSays)
{
    for (int n = 1; n < 256; ++n)
    {
        const char ch = static_cast<char>(n);
        const QString text = ToQString(CString(&ch, 1));
        ASSERT_EQ(text.size(), 1) << n;
        const bool bUndefined = n == 0x81 || n == 0x8D || n == 0x8F || n == 0x90 || n == 0x9D;
        if (bUndefined)
        {
            EXPECT_EQ(text[0], QChar(0xFFFD)) << n;
            EXPECT_EQ(FromQString(text), "?") << n;
        }
        else
        {
            EXPECT_EQ(FromQString(text), CString(&ch, 1)) << n;
        }
    }
    EXPECT_EQ(ToQString("Pe\xF1"
                        "a \x80"),
              QStringView(u"Peña €").toString());
    EXPECT_EQ(FromQString(QString(QChar(0x03A9))), "?");
    EXPECT_TRUE(ToQString(static_cast<const char*>(nullptr)).isEmpty());
}
