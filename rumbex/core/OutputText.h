#pragma once
// What the formats beside the station file share: their texts are UTF-8, their coordinates
// decimal degrees, and the converted values travel under the same column names in each.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/DataFile.h"

#include <string>
#include <string_view>

// The names of a converted point's values (CPointValues) for the kind's output grid: "Norte",
// "Este" and "Zona" (UTM) or "MC" (TME); "Latitud GMS" and "Longitud GMS", and no third, for
// geodetic output. Windows-1252, as every text of the program.
struct CValueNames
{
    const char* pszNorth;
    const char* pszEast;
    const char* pszZone; // null for geodetic output
};
CValueNames ValueNamesOf(const CKindInfo& kind);

// The column names every format writes beside the values: the station's, and the decimal
// latitude and longitude's. Windows-1252.
inline constexpr char kStationName[] = "Estación";
inline constexpr char kLatitudeName[] = "Latitud";
inline constexpr char kLongitudeName[] = "Longitud";

// Appends text from the input in UTF-8: as it is when it already is UTF-8, else read as
// Windows-1252, the other encoding of station files.
void AppendInputText(std::string& out, const CString& text);

// Appends one of the program's own texts (Windows-1252) in UTF-8.
void AppendProgramText(std::string& out, std::string_view text);

// Appends an angle in radians as signed decimal degrees with 9 decimals (a ten-thousandth of a
// millimetre on the ground is far below them); bWest turns a west-positive longitude into the
// east-positive one of the formats, west negative.
void AppendDegrees(std::string& out, double radians, bool bWest);

// The value texts as the station file writes them, without the blanks that align its columns.
std::string_view Unpadded(const CString& text);

// Appends a UTF-8 text as a CSV field (RFC 4180): quoted, its quotes doubled, when it holds a
// comma, a quote, a CR or a LF.
void AppendCsvField(std::string& out, std::string_view utf8);

// Appends a UTF-8 text as XML character data or an attribute value: & < > " escaped, and the
// characters XML 1.0 forbids (the control characters but tab, LF and CR; U+FFFE and U+FFFF)
// left out.
void AppendXmlText(std::string& out, std::string_view utf8);

// Appends a UTF-8 text as a JSON string, quotes included (RFC 8259).
void AppendJsonString(std::string& out, std::string_view utf8);

// The last part of a path, after its last '/' or '\', as the formats name their documents.
CString FileNameOf(const CString& strPath);
