#pragma once
// The framework's border with Qt: colours and fonts of the forms as Qt wants them (their text
// crosses the border shared with the dialogs, platform/qt/TextQt.h).

#include "platform/qt/TextQt.h"
#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>

QColor ToQColor(TColor color);
// The forms' classic bitmap faces are not on this system; their metric look-alikes stand in.
QFont ToQFont(const TFont& font);
