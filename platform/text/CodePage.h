#pragma once
// The two code page borders of the program: Windows-1252 bytes (the program's text and its data
// files) against UTF-8 (the window system, file names and terminal messages on this platform).

#include <string>
#include <string_view>

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no Windows-1252 character; they become U+FFFD.
std::string Cp1252ToUtf8(std::string_view cp1252);

// A character with no Windows-1252 form, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Whether text is well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);
