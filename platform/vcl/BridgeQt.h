#pragma once
// The framework's border with Qt: text, colours and fonts of the forms as Qt wants them.

#include "platform/text/CString.h"
#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

QString ToQString(const CString& str);
QColor ToQColor(TColor color);
// The forms' classic bitmap faces are not on this system; their metric look-alikes stand in.
QFont ToQFont(const TFont& font);
