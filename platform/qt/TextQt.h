#pragma once
// The program's text at Qt's border: Windows-1252 bytes on our side, QString on Qt's. The five
// bytes Windows-1252 leaves undefined become U+FFFD on the way in, as in every other border of
// the program, and a character Windows-1252 lacks comes back as '?'.

#include "platform/text/CString.h"

#include <QString>

// A null pointer, which CString takes as empty, is the empty text.
QString ToQString(const CString& str);
CString FromQString(const QString& str);
