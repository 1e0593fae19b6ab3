#include "rumbex/core/StationRecord.h"

#include "engine/CoordConverter.h"
#include "platform/text/Numbers.h"
#include "rumbex/core/RecordParser.h"
#include "rumbex/core/Validators.h"

#include <cstdint>

// The fast path only ever accepts: every check it makes is one the validators make too, on the
// same text, and every value is the validators' own expression of the same numbers. Whatever it
// would refuse, or cannot read for sure, it leaves to ParseRecord, which then reads the line
// from the start; refused records are few, and their message is worth a second look at them.

namespace
{
using Field = std::string_view;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int kDigitsInWord = 19;
constexpr std::uint64_t kExactInteger = std::uint64_t(1) << 53;
constexpr int kExactDecimals = 22;

bool IsDelimiter(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Up to nine digits, nothing else: the whole degrees, minutes or zone that ReadInt reads
// without saturating.
bool ReadSmallInt(Field text, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    int number = 0;
    for (const char ch : text)
    {
        if (!IsDigit(ch))
            return false;
        number = number * 10 + (ch - '0');
    }
    value = number;
    return true;
}

// The record's fields as SplitFields takes them: each skips the delimiters before it and
// consumes the one that ends it. False when the line holds fewer than nCount, which
// ParseRecord reads as empty fields.
bool TakeFields(Field line, int nCount, Field* fields, Field& rest)
{
    size_t pos = 0;
    const size_t length = line.size();
    for (int i = 0; i < nCount; ++i)
    {
        while (pos < length && IsDelimiter(line[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < length && !IsDelimiter(line[pos]))
            ++pos;
        if (pos == start)
            return false;
        fields[i] = line.substr(start, pos - start);
        if (pos < length)
            ++pos;
    }
    rest = line.substr(pos);
    return true;
}

// A number that ValidateNumber reads from digits and a point (an easting maybe with its minus
// sign), as ReadDouble reads it.
bool ReadNumber(Field text, bool bSigned, double& value)
{
    const bool bMinus = bSigned && !text.empty() && text.front() == '-';
    const Field digits = bMinus ? text.substr(1) : text;
    double magnitude = 0.0;
    if (!ReadPlainDecimal(digits, magnitude))
    {
        // Its form may be plain still, only too long to read exactly: ReadDouble reads it then.
        size_t points = 0;
        bool bDigit = false;
        for (const char ch : digits)
        {
            if (!IsDigit(ch) && ch != '.')
                return false;
            points += ch == '.';
            bDigit = bDigit || IsDigit(ch);
        }
        if (points > 1 || !bDigit)
            return false;
        value = ReadDouble(text);
        return true;
    }
    value = bMinus ? -magnitude : magnitude;
    return true;
}

// A northing or easting that ValidateGridNumber accepts, with its value.
bool ReadGridNumber(Field text, GridAxis axis, FileProjection projection, double& value)
{
    const bool northing = axis == GridAxis::Northing;
    double number = 0.0;
    if (!ReadNumber(text, !northing, number))
        return false;
    const double reach = GridReach(projection);
    const double low = northing ? 0.0 : Grs80::kFalseEasting - reach;
    const double high = northing ? reach : Grs80::kFalseEasting + reach;
    if (!(number >= low && number <= high))
        return false;
    value = number;
    return true;
}

// "ggg mm" that ValidateCentralMeridian accepts, from its two fields.
bool ReadMeridian(Field degreesText, Field minutesText, double degreesPerRadian, double& value)
{
    int degrees = 0, minutes = 0;
    if (!ReadSmallInt(degreesText, degrees) || !ReadSmallInt(minutesText, minutes))
        return false;
    if (minutes > 59 || degrees < 85 || degrees > 120)
        return false;
    value = (degrees + minutes / 60.0) / degreesPerRadian;
    return true;
}

// "g m s.sss" that ValidateAngle accepts, from its three fields.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool ReadAngle(const Field* parts, AngleAxis axis, double degreesPerRadian, double& value)
{
    int degrees = 0, minutes = 0;
    double seconds = 0.0;
    if (!ReadSmallInt(parts[0], degrees) || !ReadSmallInt(parts[1], minutes) ||
        !ReadNumber(parts[2], false, seconds))
        return false;
    if (minutes > 59 || !(seconds < 60.0))
        return false;
    const double decimalDegrees = degrees + minutes / 60.0 + seconds / 3600.0;
    if (decimalDegrees > (axis == AngleAxis::Latitude ? 90.0 : 180.0))
        return false;
    value = decimalDegrees / degreesPerRadian;
    return true;
}

// The record read without a copy, when every field is plainly valid; its values are written
// only then.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
bool ReadPlainRecord(Field line, FileProjection projection, Field& station, double& northing,
                     double& easting, double& initialMeridian, double& latitude, double& longitude,
                     double degreesPerRadian)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    Field fields[6];
    switch (projection)
    {
    case FileProjection::Tme:
    case FileProjection::Utm:
    {
        const bool tme = projection == FileProjection::Tme;
        double n = 0.0, e = 0.0, meridian = 0.0;
        int zone = 0;
        if (!TakeFields(line, tme ? 4 : 3, fields, station) ||
            !ReadGridNumber(fields[0], GridAxis::Northing, projection, n) ||
            !ReadGridNumber(fields[1], GridAxis::Easting, projection, e))
            return false;
        if (tme)
        {
            if (!ReadMeridian(fields[2], fields[3], degreesPerRadian, meridian))
                return false;
        }
        else
        {
            if (!ReadSmallInt(fields[2], zone) || zone < 11 || zone > 16)
                return false;
            meridian = CCoordConverter::ZoneMeridianDegrees(zone) / degreesPerRadian;
        }
        northing = n;
        easting = e;
        initialMeridian = meridian;
        return true;
    }
    case FileProjection::Geo:
    {
        double lat = 0.0, lon = 0.0;
        if (!TakeFields(line, 6, fields, station) ||
            !ReadAngle(fields, AngleAxis::Latitude, degreesPerRadian, lat) ||
            !ReadAngle(fields + 3, AngleAxis::Longitude, degreesPerRadian, lon))
            return false;
        latitude = lat;
        longitude = lon;
        return true;
    }
    }
    return false;
}
} // namespace

bool ReadPlainDecimal(std::string_view text, double& value)
{
    // Nineteen digits fit an unsigned 64-bit integer; the quotient is exact to read only when
    // their integer is below 2^53 and the power of ten one that a double holds.
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t digits = 0;
    int nDigits = 0;
    for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9; ++p)
    {
        digits = digits * 10 + digit;
        ++nDigits;
    }
    const int nWhole = nDigits;
    if (p != end && *p == '.')
        for (unsigned digit = 0; ++p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9;)
        {
            digits = digits * 10 + digit;
            ++nDigits;
        }
    const int nDecimals = nDigits - nWhole;
    if (p != end || nDigits == 0 || nDigits > kDigitsInWord || digits >= kExactInteger ||
        nDecimals > kExactDecimals)
        return false;
    value = static_cast<double>(digits) / kPowersOfTen[nDecimals];
    return true;
}

// ParseRecord's published row of slots.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
int ReadStationRecord(const CString& line, FileProjection projection, CString& station,
                      double& northing, double& easting, double& initialMeridian, double& latitude,
                      double& longitude, double degreesPerRadian, CString* pReason)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    Field name;
    if (ReadPlainRecord(line.str(), projection, name, northing, easting, initialMeridian, latitude,
                        longitude, degreesPerRadian))
    {
        station.str().assign(name);
        return 1;
    }
    return ParseRecord(line, projection, station, northing, easting, initialMeridian, latitude,
                       longitude, degreesPerRadian, pReason);
}
