#pragma once
// printf's number conversions without printf: the same bytes as snprintf with the format named
// beside each function, written into a caller's buffer with no locale, no locking and no
// allocation, for loops that format a number or two per line.
//
// Each writes at first and returns the end of what it wrote; the buffer must hold
// kNumberTextSize characters (enough for any double in fixed notation). Nothing is terminated.
// Rounding is printf's: the exact binary value, ties to even ("%.3f" of 0.0625 is "0.062").

#include <cstddef>

// Room for "-" and the 309 integer digits of the largest double, a point, decimals and spare.
constexpr size_t kNumberTextSize = 400;

// "%.*f" with nDecimals (0 to 17) decimals; "%0.3lf" is FormatFixed(p, v, 3).
char* FormatFixed(char* first, double value, int nDecimals);
// "%d".
char* FormatInt(char* first, int value);
// "% *d": a space in place of the '+' a positive value would take, right-aligned in nWidth.
char* FormatSpaceInt(char* first, int value, int nWidth);
// "% 3d % 2d %02.5lf", the text of an angle in degrees, minutes and seconds.
char* FormatDms(char* first, int nDegrees, int nMinutes, double dSeconds);
// The same text from whole degrees below 1000, minutes below 100 and the seconds already
// rounded to hundred-thousandths (below 6000000, so below 60.00000).
char* FormatDmsUnits(char* first, unsigned nDegrees, unsigned nMinutes, unsigned nSecondUnits);
// A magnitude below 4e10 times 10^5, rounded to a whole number exactly as printf rounds its fifth
// decimal (the binary value itself, ties to even); false for anything negative, for 4e10 and
// beyond, and for no number.
bool RoundHundredThousandths(double magnitude, unsigned long long& units);
