#include "rumbex/core/Validators.h"

#include "engine/CoordConverter.h"
#include "platform/text/Numbers.h"
#include "rumbex/core/Fault.h"

#include <cmath>
#include <string>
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

// Digits with exactly one decimal point among them and at least one digit: a part that says it
// carries the fraction of the angle.
bool IsPointDecimal(Part text)
{
    size_t points = 0;
    for (char ch : text)
        points += ch == '.';
    return points == 1 && IsDecimal(text);
}

// Digits with exactly one decimal comma among them and at least one digit: the same part as
// a country that writes commas writes it.
bool IsCommaDecimal(Part text)
{
    const size_t comma = text.find(',');
    if (comma == Part::npos)
        return false;
    std::string pointed(text);
    pointed[comma] = '.';
    return IsPointDecimal(pointed);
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
    {
        // A number written as other programs or other countries write it is not letters: say
        // what would make it one.
        std::string joined;
        for (char ch : digits)
            if (!IsCSpace(ch))
                joined += ch;
        if (joined.size() != digits.size() && IsDecimal(joined))
            return CString("El ") + word + " no debe incluir espacios, solo números";
        if (northing && number.front() == '-' && IsDecimal(number.substr(1)))
            return "El Norte no debe llevar signo menos";
        if (IsCommaDecimal(digits))
            return CString("El ") + word + " debe llevar punto decimal, no coma";
        return CString("El ") + word + " no debe incluir letras, solo números";
    }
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

CString ValidateChosenZone(CString text, double& zone)
{
    if (Trim(text.str()).empty())
    {
        zone = 0.0;
        return CString();
    }
    // The meridian is the engine's to derive from the zone; only the checks and messages are
    // ValidateZone's.
    double meridian = 0.0;
    CString message = ValidateZone(text, meridian, GridEnd::Final, 1.0);
    if (message.IsEmpty())
        zone = ReadInt(text.str());
    return message;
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

CString ValidateTypedCentralMeridian(CString text, double& value, GridEnd end,
                                     double degreesPerRadian)
{
    // People write a meridian on a whole degree as the degree alone.
    const Part meridian = Trim(text.str());
    if (!meridian.empty() && AllDigits(meridian))
        return ValidateCentralMeridian(CString(std::string(meridian) + " 0"), value, end,
                                       degreesPerRadian);
    return ValidateCentralMeridian(std::move(text), value, end, degreesPerRadian);
}

CString WrittenCentralMeridian(const CString& typed)
{
    const Part meridian = Trim(typed.str());
    if (!meridian.empty() && AllDigits(meridian))
        return CString(std::string(meridian) + " 0");
    return typed;
}

namespace
{
bool IsAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

char Upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsHemisphereLetter(char ch)
{
    const char upper = Upper(ch);
    return upper == 'N' || upper == 'S' || upper == 'E' || upper == 'W' || upper == 'O';
}

// Sixty times the fraction 0.digits, worked in decimal digits so that nothing is rounded: digits
// become the fraction's digits of the product, and its whole part (below 60) is returned.
int TimesSixty(std::string& digits)
{
    int carry = 0;
    for (size_t i = digits.size(); i-- > 0;)
    {
        const int product = (digits[i] - '0') * 60 + carry;
        digits[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    return carry;
}

// The whole part and the fraction's digits of a text IsPointDecimal accepted; "0" for no whole
// part.
struct CDecimalParts
{
    std::string whole;
    std::string fraction;
};

CDecimalParts SplitAtPoint(Part text)
{
    const size_t point = text.find('.');
    return {point == 0 ? std::string("0") : std::string(text.substr(0, point)),
            std::string(text.substr(point + 1))};
}
} // namespace

CString ValidateAngleForms(CString text, double& value, AngleAxis axis, double degreesPerRadian)
{
    const bool latitude = axis == AngleAxis::Latitude;
    const CString n = latitude ? "Latitud" : "Longitud";
    Part angle = Trim(text.str());

    // A hemisphere letter stands first or last, apart from any other letter ("Norte" is not one).
    char hemisphere = '\0';
    if (angle.size() > 1 && IsHemisphereLetter(angle.back()) &&
        !IsAsciiLetter(angle[angle.size() - 2]))
    {
        hemisphere = Upper(angle.back());
        angle = Trim(angle.substr(0, angle.size() - 1));
    }
    else if (angle.size() > 1 && IsHemisphereLetter(angle.front()) && !IsAsciiLetter(angle[1]))
    {
        hemisphere = Upper(angle.front());
        angle = Trim(angle.substr(1));
    }
    // GIS software writes a west longitude, and a south latitude, with a minus sign.
    const bool bMinus = !angle.empty() && angle.front() == '-';
    if (bMinus)
        angle.remove_prefix(1);
    if (hemisphere != '\0' && bMinus)
        return "La " + n + " debe llevar el signo o la letra, no los dos";
    // The working area lies north of the equator and west of Greenwich: the other hemispheres
    // are a mistake to point out, not an angle to fold into this one.
    if (latitude && (hemisphere == 'S' || bMinus))
        return CString(
            "La Latitud debe ser norte (N): el área de trabajo está al norte del ecuador");
    if (!latitude && hemisphere == 'E')
        return CString(
            "La Longitud debe ser oeste (W u O): el área de trabajo está al oeste de Greenwich");
    if (latitude && hemisphere != '\0' && hemisphere != 'N')
        return CString("La Latitud solo admite la letra N");
    if (!latitude && (hemisphere == 'N' || hemisphere == 'S'))
        return CString("La Longitud solo admite las letras W u O");

    // Each symbol closes the part it follows, degrees first; it becomes a space, so that the
    // parts are then separated as in "g m s".
    const auto symbolsMessage = [&n]
    {
        return "La " + n +
               " tiene sus símbolos fuera de lugar: \xB0 tras los grados, ' tras los minutos y "
               "\" tras los segundos";
    };
    std::string plain;
    int nParts = 0; // parts begun so far
    bool bInPart = false;
    bool bClosed = false; // whether the last part begun already has its symbol
    for (size_t i = 0; i < angle.size(); ++i)
    {
        const char ch = angle[i];
        int unit = -1; // 0 degrees, 1 minutes, 2 seconds
        if (ch == '\xB0' || ch == '\xBA')
            unit = 0;
        else if (ch == '\'' && i + 1 < angle.size() && angle[i + 1] == '\'')
            unit = 2, ++i;
        else if (ch == '\'')
            unit = 1;
        else if (ch == '"')
            unit = 2;
        if (unit < 0)
        {
            if (!bInPart && !IsCSpace(ch))
            {
                bInPart = true;
                bClosed = false;
                ++nParts;
            }
            else if (ch == ' ')
                bInPart = false;
            plain += ch;
            continue;
        }
        if (unit != nParts - 1 || bClosed)
            return symbolsMessage();
        bClosed = true;
        bInPart = false;
        plain += ' ';
    }

    // Now "g.ggg", "g m.mmm" or what ValidateAngle reads, which keeps its messages for every
    // other text.
    const Part parts = Trim(plain);
    const auto commaMessage = [&n] { return "La " + n + " debe llevar punto decimal, no coma"; };
    std::string dms;
    if (!HasSpace(parts))
    {
        if (IsCommaDecimal(parts))
            return commaMessage();
        if (IsPointDecimal(parts))
        {
            auto [whole, fraction] = SplitAtPoint(parts);
            const int minutes = TimesSixty(fraction);
            const int seconds = TimesSixty(fraction);
            dms = whole + " " + std::to_string(minutes) + " " + std::to_string(seconds) + "." +
                  fraction;
        }
    }
    else
    {
        Part degreesText, rest;
        SplitAtFirstSpace(parts, degreesText, rest);
        Part minutesText, last = rest;
        if (HasSpace(rest))
            SplitAtFirstSpace(rest, minutesText, last);
        // Only the last part may carry a fraction; a comma there is the one fault to name.
        if (AllDigits(degreesText) && AllDigits(minutesText) && !HasSpace(last) &&
            IsCommaDecimal(last))
            return commaMessage();
        if (!HasSpace(rest) && AllDigits(degreesText) && IsPointDecimal(rest))
        {
            auto [whole, fraction] = SplitAtPoint(rest);
            const int seconds = TimesSixty(fraction);
            dms = std::string(degreesText) + " " + whole + " " + std::to_string(seconds) + "." +
                  fraction;
        }
    }
    if (dms.empty())
        dms = parts;
    return ValidateAngle(CString(dms), value, axis, degreesPerRadian);
}
