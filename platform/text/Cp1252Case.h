#pragma once
// Upper-casing by the rules of the Windows-1252 character set, independent of the C locale:
// a-z, the accented letters (ó becomes Ó), š, œ, ž and ÿ get their capitals; ß and µ, which
// have none in this character set, stay as they are.

#include "platform/text/CString.h"

char Cp1252ToUpper(char ch);
void MakeUpperCp1252(CString& text);
