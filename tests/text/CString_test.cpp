#include "platform/text/CString.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

TEST(CString, FormatFollowsPrintfAtAnyLength)
{
    CString s;
    s.Format("%0.3lf\t%d", 2147874.3065, 14);
    EXPECT_EQ(s, "2147874.306\t14");
    std::string longName(1000, 'A');
    s.Format("h %s|", longName.c_str());
    EXPECT_EQ(s.GetLength(), 1003);
    EXPECT_EQ(s.Mid(1001), "A|");
}

TEST(CString, TrimRemovesOnlyCWhiteSpace)
{
    CString s(" \t\r\n\v\f x\xA0 \f");
    s.Trim();
    EXPECT_EQ(s, "x\xA0"); // a no-break space is not white space
}

TEST(CString, SlicesClampToTheText)
{
    CString s("salida.txt");
    EXPECT_EQ(s.Mid(s.ReverseFind('.') + 1), "txt");
    EXPECT_EQ(s.Left(99), "salida.txt");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Find(' '), -1);
}

TEST(CodePage, RoundTripsEveryDefinedByte)
{
    // "Conversión" is Windows-1252 here: the sources are compiled for that code page.
    EXPECT_EQ(Cp1252ToUtf8("Conversi\xF3n \x80"), "Conversi\xC3\xB3n \xE2\x82\xAC");
    for (int b = 1; b < 256; ++b)
    {
        std::string one(1, static_cast<char>(b));
        bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), undefined ? "?" : one) << b;
    }
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1252("\xE6\x97\xA5x"), "?x"); // a CJK character
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");           // cut short
    EXPECT_EQ(Utf8ToCp1252("a\xFF"
                           "b"),
              "a?b"); // not UTF-8 at all
}
