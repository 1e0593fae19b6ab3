#include "platform/text/Cp1252Case.h"

#include <array>

namespace
{
constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    // à..þ map onto À..Þ, except the division sign, which sits where a letter would.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            table[c] = static_cast<unsigned char>(c - 0x20);
    table[0x9A] = 0x8A; // š -> Š
    table[0x9C] = 0x8C; // œ -> Œ
    table[0x9E] = 0x8E; // ž -> Ž
    table[0xFF] = 0x9F; // ÿ -> Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();
} // namespace

char Cp1252ToUpper(char ch)
{
    return static_cast<char>(kUpper[static_cast<unsigned char>(ch)]);
}

void MakeUpperCp1252(CString& text)
{
    for (char& ch : text.str())
        ch = Cp1252ToUpper(ch);
}
