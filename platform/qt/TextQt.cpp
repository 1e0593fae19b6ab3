#include "platform/qt/TextQt.h"

#include "platform/text/CodePage.h"

QString ToQString(const CString& str)
{
    return QString::fromStdString(Cp1252ToUtf8(str.str()));
}

CString FromQString(const QString& str)
{
    return CString(Utf8ToCp1252(str.toStdString()));
}
