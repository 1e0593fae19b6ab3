#pragma once
// The window-system border of the program's text: Windows-1252 bytes on our side, QString on Qt's.

#include "platform/text/CString.h"
#include "platform/text/CodePage.h"

#include <QString>

inline QString AfxToQString(const char* psz)
{
    return QString::fromStdString(Cp1252ToUtf8(psz ? psz : ""));
}

inline CString AfxFromQString(const QString& s)
{
    return CString(Utf8ToCp1252(s.toStdString()));
}
