#include "rumbex/core/Validators.h"

#include "engine/CoordConverter.h"
#include "platform/text/Numbers.h"
#include "rumbex/core/Fault.h"

#include <cmath>
#include <string_view>
#include <utility>

// Each validator trims and splits its own copy of the text. Parts are separated by one space
// character; white space after that space belongs to the separator, but a tab on its own does
// not separate anything, so "99<tab>30" is one part and fails on form, not on letters. The
// splits are made before any character check.

namespace
{
// The parts are looked at through views into the validator's own copy: trimming and splitting
// copy no characters.
using Part = std::string_view;

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// White space as the C locale has it, the set CString::Trim removes.
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

Part TrimLeft(Part text)
{
    while (!text.empty() && IsCSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

Part Trim(Part text)
{
    while (!text.empty() && IsCSpace(text.back()))
        text.remove_suffix(1);
    return TrimLeft(text);
}

bool AllDigits(Part text)
{
    for (char ch : text)
        if (!IsDigit(ch))
            return false;
    return true;
}

// A decimal number as the fields write one: digits and points, at least one digit among them.
// A point or a sign alone would read as 0, a coordinate nobody wrote.
bool IsDecimal(Part text)
{
    bool bDigit = false;
    for (char ch : text)
    {
        if (!IsDigit(ch) && ch != '.')
            return false;
        bDigit = bDigit || IsDigit(ch);
    }
    return bDigit;
}

bool HasSpace(Part text)
{
    return text.find(' ') != Part::npos;
}

// Splits a trimmed text that holds a space: the head is everything before the first space, the
// tail the rest with its leading white space removed.
// Head and tail in the order they stand in the text.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void SplitAtFirstSpace(Part text, Part& head, Part& tail)
{
    const size_t space = text.find(' ');
    head = text.substr(0, space);
    tail = TrimLeft(text.substr(space));
}
} // namespace

CString ValidateNumber(CString text, double& value, GridAxis axis)
{
    // Messages are put together only when one is returned: accepted fields cost no text.
    const bool northing = axis == GridAxis::Northing;
    const char* word = northing ? "Norte" : "Este";
    const Part number = Trim(text.str());
    // A point west of its grid's false origin has a negative easting, written with its sign; it
    // must read back. No point of these grids lies south of the equator.
    Part digits = number;
    if (!northing && !digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    // An empty text reads as 0 and a second point ends the number.
    if (!number.empty() && !IsDecimal(digits))
        return CString("El ") + word + " no debe incluir letras, solo números";
    value = ReadDouble(number);
    return CString();
}

namespace
{
// The engine's constants that bound a grid point, made once: a file run asks for every record.
struct CGridBounds
{
    double dReachUtm;
    double dReachTme;
    double dFalseEasting;
};

const CGridBounds& GridBounds()
{
    static const CGridBounds bounds = []
    {
        const auto cut = [](double metres) { return std::floor(metres * 1000.0) / 1000.0; };
        return CGridBounds{cut(g_tmSeries.m_dQuarterMeridian * Grs80::kScaleUtm),
                           cut(g_tmSeries.m_dQuarterMeridian * Grs80::kScaleTme),
                           Grs80::kFalseEasting};
    }();
    return bounds;
}

// The grid's bounds on a northing or an easting read as ValidateNumber reads it.
// No northing lies south of the equator (ValidateNumber takes no sign for it), and none north of
// the pole. An easting is bounded by the same arc either side of the false easting: Krueger's
// inverse series, the engine's projection far from the central meridian, hold the millimetre out
// to there and lose it a little beyond (metres at 15000 km, everything at 20000 km), though
// every easting stands for some point of the exact projection.
Fault CheckGridReach(double value, GridAxis axis, FileProjection projection)
{
    const double reach = GridReach(projection);
    const double falseEasting = GridBounds().dFalseEasting;
    const bool northing = axis == GridAxis::Northing;
    const double low = northing ? 0.0 : falseEasting - reach;
    const double high = northing ? reach : falseEasting + reach;
    // A number too long for a double reads as infinity and is refused here too.
    if (value >= low && value <= high)
        return std::nullopt;
    CString message;
    if (northing)
        message.Format("El Norte debe estar entre 0 y %0.3lf metros", high);
    else
        message.Format("El Este debe estar entre %0.3lf y %0.3lf metros", low, high);
    return message;
}
} // namespace

double GridReach(FileProjection projection)
{
    return projection == FileProjection::Utm ? GridBounds().dReachUtm : GridBounds().dReachTme;
}

CString ValidateGridNumber(CString text, double& value, GridAxis axis, FileProjection projection)
{
    double number = 0.0;
    if (CString message = ValidateNumber(std::move(text), number, axis); !message.IsEmpty())
        return message;
    if (Fault fault = CheckGridReach(number, axis, projection))
        return std::move(*fault);
    value = number;
    return CString();
}

CString ValidateTypedGridNumber(CString text, double& value, GridAxis axis,
                                FileProjection projection)
{
    // A typed point has both its coordinates: an empty field is one left out, not the origin.
    if (Trim(text.str()).empty())
        return axis == GridAxis::Northing ? "Falta indicar el Norte" : "Falta indicar el Este";
    return ValidateGridNumber(std::move(text), value, axis, projection);
}

CString ValidateZone(CString text, double& value, GridEnd end, double degreesPerRadian)
{
    const bool initial = end == GridEnd::Initial;
    // Read as typed: leading white space, a sign and anything after the digits are let through.
    const int zone = ReadInt(text.str());
    if (zone == 0)
        return initial ? "Falta indicar la zona UTM inicial" : "Falta indicar la zona UTM final";
    if (zone < 11 || zone > 16)
        return initial ? "El rango de la zona UTM inicial es de 11 a 16"
                       : "El rango de la zona UTM final es de 11 a 16";
    value = CCoordConverter::ZoneMeridianDegrees(zone) / degreesPerRadian;
    return CString();
}

CString ValidateCentralMeridian(CString text, double& value, GridEnd end, double degreesPerRadian)
{
    const CString q = end == GridEnd::Initial ? "inicial" : "final";
    const auto formMessage = [&q]
    { return "El Meridiano Central " + q + " solo debe incluir grados y minutos"; };
    const auto lettersMessage = [&q]
    { return "El Meridiano Central " + q + " no debe incluir letras, solo números"; };

    const Part meridian = Trim(text.str());
    if (!HasSpace(meridian))
        return formMessage();
    Part degreesText, minutesText;
    SplitAtFirstSpace(meridian, degreesText, minutesText);
    if (!AllDigits(degreesText))
        return lettersMessage();
    if (HasSpace(minutesText))
        return formMessage();
    if (!AllDigits(minutesText))
        return lettersMessage();

    const int degrees = ReadInt(degreesText);
    const int minutes = ReadInt(minutesText);
    if (minutes > 59)
        return "Los minutos del Meridiano Central " + q + " deben ser menores a 60";
    if (degrees == 0 && minutes == 0)
        return "Falta indicar el Meridiano Central " + q;
    // The bound is on the whole degrees alone: 120 59 is inside, 84 59 outside.
    if (degrees < 85 || degrees > 120)
        return "La longitud del meridiano central " + q + " debe estar entre los 85 y 120 grados";

    value = (degrees + minutes / 60.0) / degreesPerRadian;
    return CString();
}

CString ValidateAngle(CString text, double& value, AngleAxis axis, double degreesPerRadian)
{
    const bool latitude = axis == AngleAxis::Latitude;
    const CString n = latitude ? "Latitud" : "Longitud";
    const auto partsMessage = [&n]
    { return "La " + n + " debe incluir grados, minutos y segundos"; };

    const Part angle = Trim(text.str());
    if (!HasSpace(angle))
        return partsMessage();
    Part degreesText, rest;
    SplitAtFirstSpace(angle, degreesText, rest);
    if (!HasSpace(rest))
        return partsMessage();
    Part minutesText, secondsText;
    SplitAtFirstSpace(rest, minutesText, secondsText);

    if (!AllDigits(degreesText))
        return "La " + n + " no debe incluir letras en los grados, solo números";
    if (!AllDigits(minutesText))
        return "La " + n + " no debe incluir letras en los minutos, solo números";
    if (HasSpace(secondsText))
        return "La " + n + " solo debe incluir grados, minutos y segundos";
    if (!IsDecimal(secondsText))
        return "La " + n + " no debe incluir letras en los segundos, solo números";

    const int degrees = ReadInt(degreesText);
    const int minutes = ReadInt(minutesText);
    const double seconds = ReadDouble(secondsText);
    if (minutes > 59)
        return "Los minutos de la " + n + " deben ser menores a 60";
    if (!(seconds < 60.0))
        return "Los segundos de la " + n + " deben ser menores a 60.0";

    // No point lies beyond a pole or half way round the earth; the bound itself is a point.
    const double decimalDegrees = degrees + minutes / 60.0 + seconds / 3600.0;
    if (decimalDegrees > (latitude ? 90.0 : 180.0))
        return "La " + n + " debe estar entre 0 y " + (latitude ? "90" : "180") + " grados";
    value = decimalDegrees / degreesPerRadian;
    return CString();
}
