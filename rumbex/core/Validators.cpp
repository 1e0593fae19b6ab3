#include "rumbex/core/Validators.h"

#include "platform/text/Numbers.h"

// Each validator trims and splits its own copy of the text. Parts are separated by one space
// character; white space after that space belongs to the separator, but a tab on its own does
// not separate anything, so "99<tab>30" is one part and fails on form, not on letters. The
// splits are made before any character check.

namespace
{
bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool AllDigits(const CString& text)
{
    for (char ch : text.str())
        if (!IsDigit(ch))
            return false;
    return true;
}

bool AllDigitsOrPoints(const CString& text)
{
    for (char ch : text.str())
        if (!IsDigit(ch) && ch != '.')
            return false;
    return true;
}

bool HasSpace(const CString& text)
{
    return text.Find(' ') >= 0;
}

// Splits a trimmed text that holds a space: the head is everything before the first space, the
// tail the rest with its leading white space removed.
void SplitAtFirstSpace(const CString& text, CString& head, CString& tail)
{
    // Assigned in place: the parts keep their storage and no temporary texts are made.
    const std::string& whole = text.str();
    const size_t space = whole.find(' ');
    head.str().assign(whole, 0, space);
    tail.str().assign(whole, space, std::string::npos);
    tail.TrimLeft();
}
} // namespace

CString ValidateNumber(CString text, double& value, int selector)
{
    // Messages are put together only when one is returned: accepted fields cost no text.
    const char* word = selector == 1 ? "Norte" : "Este";
    text.Trim();
    if (!AllDigitsOrPoints(text))
        return CString("El ") + word + " no debe inculir letras, solo numeros";
    // An empty text reads as 0 and a second point ends the number.
    value = ReadDouble(text.str());
    return CString();
}

CString ValidateZone(CString text, double& value, int selector, double degreesPerRadian)
{
    const bool initial = selector == 1;
    // Read as typed: leading white space, a sign and anything after the digits are let through.
    const int zone = ReadInt(text.str());
    if (zone == 0)
        return initial ? "Falta indicar la zona UTM inicial" : "Falta indicar la zona UTM final";
    if (zone < 11 || zone > 16)
        return initial ? "El rango de la zona UTM inicial es de 11 a 16"
                       : "El rango de la zona UTM final es de 11 a 16";
    // The zone's central meridian lies 183 - 6z degrees west.
    value = (183 - 6 * zone) / degreesPerRadian;
    return CString();
}

CString ValidateCentralMeridian(CString text, double& value, int selector, double degreesPerRadian)
{
    const CString q = selector == 1 ? "inicial" : "final";
    const auto formMessage = [&q]
    { return "El Meridiano Central " + q + " solo debe incluir grados y minutos"; };
    const auto lettersMessage = [&q]
    { return "El Meridiano Central " + q + " no debe inculir letras, solo numeros"; };

    text.Trim();
    if (!HasSpace(text))
        return formMessage();
    CString degreesText, minutesText;
    SplitAtFirstSpace(text, degreesText, minutesText);
    if (!AllDigits(degreesText))
        return lettersMessage();
    if (HasSpace(minutesText))
        return formMessage();
    if (!AllDigits(minutesText))
        return lettersMessage();

    const int degrees = ReadInt(degreesText.str());
    const int minutes = ReadInt(minutesText.str());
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

CString ValidateAngle(CString text, double& value, int selector, double degreesPerRadian)
{
    const CString n = selector == 1 ? "Latitud" : "Longitud";
    // The stored piece of this message starts with two spaces.
    const auto partsMessage = [&n]
    { return "La " + n + "  debe incluir grados, minutos y segundos"; };

    text.Trim();
    if (!HasSpace(text))
        return partsMessage();
    CString degreesText, rest;
    SplitAtFirstSpace(text, degreesText, rest);
    if (!HasSpace(rest))
        return partsMessage();
    CString minutesText, secondsText;
    SplitAtFirstSpace(rest, minutesText, secondsText);

    if (!AllDigits(degreesText))
        return "La " + n + " no debe inculir letras en los grados, solo numeros";
    if (!AllDigits(minutesText))
        return "La " + n + " no debe inculir letras en los minutos, solo numeros";
    if (HasSpace(secondsText))
        return "La " + n + " solo debe incluir grados, minutos y segundos";
    if (!AllDigitsOrPoints(secondsText))
        return "La " + n + " no debe inculir letras en los segundos, solo numeros";

    const int degrees = ReadInt(degreesText.str());
    const int minutes = ReadInt(minutesText.str());
    const double seconds = ReadDouble(secondsText.str());
    if (minutes > 59)
        return "Los minutos de la " + n + " deben ser menores a 60";
    if (!(seconds < 60.0))
        return "Los segundos de la " + n + " deben ser menores a 60.0";

    // Degrees are not bounded: a latitude of 200 degrees passes here.
    value = (degrees + minutes / 60.0 + seconds / 3600.0) / degreesPerRadian;
    return CString();
}
