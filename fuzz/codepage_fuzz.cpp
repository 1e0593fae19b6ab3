// The code page border: any Windows-1252 bytes become well-formed UTF-8 for the screen and come
// back unchanged, but for the five bytes that have no character (0x81, 0x8D, 0x8F, 0x90, 0x9D),
// which come back as '?'. Any bytes at all, read as UTF-8, give one byte per character or per
// malformed byte. Upper-casing keeps the length and is stable.

#include "fuzz/FuzzSupport.h"
#include "platform/text/CodePage.h"
#include "platform/text/Cp1252Case.h"

#include <cstdint>

namespace
{
bool IsUndefined(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Well-formed UTF-8 of code points below U+10000 that are no surrogates.
bool IsWellFormed(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (len == 0 || i + len > text.size())
            return false;
        uint32_t cp = len == 1 ? lead : lead & (len == 2 ? 0x1F : 0x0F);
        for (size_t k = 1; k < len; ++k)
        {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))))
            return false;
        i += len;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = Cp1252ToUtf8(bytes);
    FUZZ_REQUIRE(IsWellFormed(utf8));
    const std::string back = Utf8ToCp1252(utf8);
    FUZZ_REQUIRE(back.size() == bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        auto byte = static_cast<unsigned char>(bytes[i]);
        FUZZ_REQUIRE(back[i] == (IsUndefined(byte) ? '?' : bytes[i]));
    }

    const std::string any = Utf8ToCp1252(bytes);
    FUZZ_REQUIRE(any.size() <= bytes.size());
    FUZZ_REQUIRE(IsWellFormed(Cp1252ToUtf8(any)));

    CString upper(bytes);
    MakeUpperCp1252(upper);
    FUZZ_REQUIRE(upper.GetLength() == static_cast<int>(bytes.size()));
    CString again = upper;
    MakeUpperCp1252(again);
    FUZZ_REQUIRE(again == upper);
    return 0;
}
