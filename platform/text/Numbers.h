#pragma once
// Number reading with the C library's atoi and atof semantics, minus their undefined behaviour
// and their dependence on the current locale:
//
// - leading white space (space, tab, LF, VT, FF, CR) is skipped, then an optional sign;
// - ReadInt takes the decimal digits that follow, up to the first other character; a value
//   beyond the 32-bit range saturates at INT_MIN or INT_MAX instead of wrapping;
// - ReadDouble takes the longest leading number that strtod would take in the "C" locale:
//   decimal with optional point and exponent, hexadecimal ("0x1.8p3"), "inf", "infinity",
//   "nan" and "nan(...)", any case; the decimal point is always '.'. A value too large gives
//   +-HUGE_VAL (infinity) and one too small gives zero, as strtod does;
// - a text with no leading number gives 0.
//
// Neither allocates, so both can sit in a per-record loop. A null pointer reads as an empty text.

#include <string_view>

int ReadInt(std::string_view text);
int ReadInt(const char* psz);

double ReadDouble(std::string_view text);
double ReadDouble(const char* psz);
