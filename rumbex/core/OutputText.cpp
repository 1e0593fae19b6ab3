/*
 * Builds the pieces of text that the document writers string together. Input and program texts are
 * first brought to UTF-8, then go through the CSV, XML or JSON escaper, which expect that encoding
 * and do not check it. The Append functions add to the end of the caller's string and never clear
 * it, so a record grows by successive calls and the caller empties its buffer between uses.
 */
#include "rumbex/core/OutputText.h"

#include "engine/Grs80.h"
#include "platform/text/CodePage.h"
#include "platform/text/NumberFormat.h"

CValueNames ValueNamesOf(const CKindInfo& kind)
{
    switch (kind.outputProjection)
    {
    case FileProjection::Utm:
        return {"Norte", "Este", "Zona"};
    case FileProjection::Tme:
        return {"Norte", "Este", "MC"};
    case FileProjection::Geo:
        // Geodetic output has no zone; the null third name below is what the writers test before
        // adding that value.
        break;
    }
    return {"Latitud GMS", "Longitud GMS", nullptr};
}

void AppendInputText(std::string& out, const CString& text)
{
    // The text is judged as a whole: a single byte sequence that is not UTF-8 sends all of it
    // through the conversion. "Estación" with its ó as the byte F3 becomes C3 B3 there; plain
    // ASCII comes out the same either way.
    if (IsUtf8(text.str()))
        out += text.str();
    else
        out += Cp1252ToUtf8(text.str());
}

void AppendProgramText(std::string& out, std::string_view text)
{
    out += Cp1252ToUtf8(text);
}

void AppendDegrees(std::string& out, double radians, bool bWest)
{
    char number[kNumberTextSize];
    const double degrees = radians * Grs80::kDegreesPerRadian;
    // A longitude of 115.5 degrees west arrives positive and is written as -115.500000000.
    out.append(number, FormatFixed(number, bWest ? -degrees : degrees, 9));
}

std::string_view Unpadded(const CString& text)
{
    // The view points into text's own buffer, so it is valid only while text lives unchanged.
    std::string_view view = text.str();
    while (!view.empty() && view.front() == ' ')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    return view;
}

void AppendCsvField(std::string& out, std::string_view utf8)
{
    // An empty field also leaves here, as nothing at all; a"b,c goes on and becomes "a""b,c".
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos)
    {
        out += utf8;
        return;
    }
    out += '"';
    for (const char ch : utf8)
    {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

void AppendXmlText(std::string& out, std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const char ch = utf8[i];
        switch (ch)
        {
        case '&':
            out += "&amp;";
            // The continue moves on to the next character of the loop, past the filter and the
            // plain append below.
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        // Where char is signed, bytes from 0x80 up are negative and would be dropped as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            continue;
        // U+FFFE and U+FFFF, EF BF BE and EF BF BF.
        if (byte == 0xEF && i + 2 < utf8.size() && utf8[i + 1] == '\xBF' &&
            (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF'))
        {
            // With the loop's own increment this passes all three bytes.
            i += 2;
            continue;
        }
        out += ch;
    }
}

void AppendJsonString(std::string& out, std::string_view utf8)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : utf8)
    {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\')
        {
            out += '\\';
            out += ch;
        }
        else if (byte < 0x20)
        {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        else
            out += ch;
    }
    out += '"';
}

CString FileNameOf(const CString& strPath)
{
    const std::string& path = strPath.str();
    // Both separators count on every platform; a path that ends in one gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return CString(slash == std::string::npos ? path : path.substr(slash + 1));
}
