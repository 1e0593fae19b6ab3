#include "rumbex/core/StationRecord.h"

#include "engine/CoordConverter.h"
#include "platform/text/Numbers.h"
#include "rumbex/core/RecordParser.h"
#include "rumbex/core/Validators.h"

#include <array>
#include <cstdint>
#include <string_view>

// The fast path only ever accepts: every check it makes is one the validators make too, on the
// same text, and every value is the validators' own expression of the same numbers. Whatever it
// would refuse, or cannot read for sure, it leaves to ParseRecord, which then reads the line
// from the start; refused records are few, and their message is worth a second look at them.
//
// Fields are taken as SplitFields takes them: each skips the run of delimiters (spaces and
// tabs) before it and ends at the next delimiter, which it consumes. A number is read digit by
// digit as the scan passes; the field it is in must end where the number does.

namespace
{
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Nineteen digits fit an unsigned 64-bit integer. Their integer over a power of ten is the
// correctly rounded value of the decimal, as strtod gives it, when the integer is below 2^53 and
// the power at most 10^22: both are exact doubles, and one division rounds once.
constexpr int kDigitsInWord = 19;
constexpr std::uint64_t kExactInteger = std::uint64_t(1) << 53;
constexpr int kExactDecimals = 22;

// m / 60.0 for the minutes 0 to 59, worked out by the compiler, which rounds each quotient as the
// processor would: the value the division gives, without its cost a record.
constexpr auto kMinutesInDegrees = []
{
    std::array<double, 60> table{};
    for (int m = 0; m < 60; ++m)
        table[static_cast<size_t>(m)] = m / 60.0;
    return table;
}();

bool IsDelimiter(char ch)
{
    return ch == ' ' || ch == '\t';
}

// The value of a decimal digit, or something above 9.
unsigned DigitOf(char ch)
{
    return static_cast<unsigned>(static_cast<unsigned char>(ch)) - '0';
}

// The record's line, scanned once from its start. A string's characters end in a NUL, which is
// neither a digit nor a delimiter: the loops over digits and delimiters stop at it without a
// look at where the line ends.
class CScan
{
public:
    // A NUL follows the line's last byte, as it does a string's.
    explicit CScan(std::string_view line) : m_p(line.data()), m_end(line.data() + line.size()) {}

    // An unsigned field of digits alone, up to nine (ReadInt's value, which cannot saturate).
    bool TakeSmallInt(int& value)
    {
        if (!BeginField())
            return false;
        const char* first = m_p;
        // Unsigned, so that a run of more digits than nine, refused below, wraps harmlessly.
        unsigned number = 0;
        for (unsigned digit = 0; (digit = DigitOf(*m_p)) <= 9; ++m_p)
            number = number * 10 + digit;
        const auto nDigits = m_p - first;
        if (nDigits == 0 || nDigits > 9 || !EndField())
            return false;
        value = static_cast<int>(number);
        return true;
    }

    // A field of digits with at most one point among them and at least one digit, after a minus
    // sign when bSigned allows one: as ValidateNumber and ValidateAngle read such a text.
    bool TakeDecimal(bool bSigned, double& value)
    {
        if (!BeginField())
            return false;
        const char* first = m_p;
        const bool bMinus = bSigned && *m_p == '-';
        if (bMinus)
            ++m_p;
        std::uint64_t digits = 0;
        const char* wholeStart = m_p;
        for (unsigned digit = 0; (digit = DigitOf(*m_p)) <= 9; ++m_p)
            digits = digits * 10 + digit;
        const auto nWhole = static_cast<int>(m_p - wholeStart);
        int nDecimals = 0;
        if (*m_p == '.')
        {
            const char* decimalStart = ++m_p;
            for (unsigned digit = 0; (digit = DigitOf(*m_p)) <= 9; ++m_p)
                digits = digits * 10 + digit;
            nDecimals = static_cast<int>(m_p - decimalStart);
        }
        const int nDigits = nWhole + nDecimals;
        const char* last = m_p;
        if (nDigits == 0 || !EndField())
            return false;
        if (nDigits <= kDigitsInWord && digits < kExactInteger && nDecimals <= kExactDecimals)
        {
            const double magnitude = static_cast<double>(digits) / kPowersOfTen[nDecimals];
            value = bMinus ? -magnitude : magnitude;
        }
        else
            value = ReadDouble(std::string_view(first, static_cast<size_t>(last - first)));
        return true;
    }

    // What follows the last field's delimiter: the station's name.
    std::string_view Rest() const { return {m_p, static_cast<size_t>(m_end - m_p)}; }

private:
    // Skips the delimiters before a field; false when the line holds no more.
    bool BeginField()
    {
        while (IsDelimiter(*m_p))
            ++m_p;
        return m_p != m_end;
    }

    // Whether the field ends where its value does, and consumes the delimiter that ends it.
    bool EndField()
    {
        if (m_p == m_end)
            return true;
        if (!IsDelimiter(*m_p))
            return false;
        ++m_p;
        return true;
    }

    const char* m_p;
    const char* m_end;
};

// A northing or easting that ValidateGridNumber accepts, with its value.
bool TakeGridNumber(CScan& scan, GridAxis axis, FileProjection projection, double& value)
{
    const bool northing = axis == GridAxis::Northing;
    double number = 0.0;
    if (!scan.TakeDecimal(!northing, number))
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
bool TakeMeridian(CScan& scan, double degreesPerRadian, double& value)
{
    int degrees = 0, minutes = 0;
    if (!scan.TakeSmallInt(degrees) || !scan.TakeSmallInt(minutes))
        return false;
    if (minutes > 59 || degrees < 85 || degrees > 120)
        return false;
    value = (degrees + kMinutesInDegrees[static_cast<size_t>(minutes)]) / degreesPerRadian;
    return true;
}

// A zone that ValidateZone accepts, as its central meridian.
bool TakeZone(CScan& scan, double degreesPerRadian, double& value)
{
    int zone = 0;
    if (!scan.TakeSmallInt(zone) || zone < 11 || zone > 16)
        return false;
    // The six meridians in the program's own radians, divided once for every run.
    static const std::array<double, 6> meridians = []
    {
        std::array<double, 6> table{};
        for (int z = 11; z <= 16; ++z)
            table[static_cast<size_t>(z - 11)] =
                CCoordConverter::ZoneMeridianDegrees(z) / Grs80::kDegreesPerRadian;
        return table;
    }();
    value = degreesPerRadian == Grs80::kDegreesPerRadian
                ? meridians[static_cast<size_t>(zone - 11)]
                : CCoordConverter::ZoneMeridianDegrees(zone) / degreesPerRadian;
    return true;
}

// "g m s.sss" that ValidateAngle accepts, from its three fields.
bool TakeAngle(CScan& scan, AngleAxis axis, double degreesPerRadian, double& value)
{
    int degrees = 0, minutes = 0;
    double seconds = 0.0;
    if (!scan.TakeSmallInt(degrees) || !scan.TakeSmallInt(minutes) ||
        !scan.TakeDecimal(false, seconds))
        return false;
    if (minutes > 59 || !(seconds < 60.0))
        return false;
    const double decimalDegrees =
        degrees + kMinutesInDegrees[static_cast<size_t>(minutes)] + seconds / 3600.0;
    if (decimalDegrees > (axis == AngleAxis::Latitude ? 90.0 : 180.0))
        return false;
    value = decimalDegrees / degreesPerRadian;
    return true;
}

} // namespace

// NOLINTBEGIN(bugprone-easily-swappable-parameters)
bool ReadPlainRecord(std::string_view line, FileProjection projection, std::string_view& station,
                     double& northing, double& easting, double& initialMeridian, double& latitude,
                     double& longitude, double degreesPerRadian)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    CScan scan(line);
    switch (projection)
    {
    case FileProjection::Tme:
    case FileProjection::Utm:
    {
        double n = 0.0, e = 0.0, meridian = 0.0;
        if (!TakeGridNumber(scan, GridAxis::Northing, projection, n) ||
            !TakeGridNumber(scan, GridAxis::Easting, projection, e))
            return false;
        if (!(projection == FileProjection::Tme ? TakeMeridian(scan, degreesPerRadian, meridian)
                                                : TakeZone(scan, degreesPerRadian, meridian)))
            return false;
        northing = n;
        easting = e;
        initialMeridian = meridian;
        break;
    }
    case FileProjection::Geo:
    {
        double lat = 0.0, lon = 0.0;
        if (!TakeAngle(scan, AngleAxis::Latitude, degreesPerRadian, lat) ||
            !TakeAngle(scan, AngleAxis::Longitude, degreesPerRadian, lon))
            return false;
        latitude = lat;
        longitude = lon;
        break;
    }
    default:
        return false;
    }
    station = scan.Rest();
    return true;
}

// ParseRecord's published row of slots.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
int ReadStationRecord(const CString& line, FileProjection projection, CString& station,
                      double& northing, double& easting, double& initialMeridian, double& latitude,
                      double& longitude, double degreesPerRadian, CString* pReason)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    std::string_view name;
    if (ReadPlainRecord(line.str(), projection, name, northing, easting, initialMeridian, latitude,
                        longitude, degreesPerRadian))
    {
        station.str().assign(name);
        return 1;
    }
    return ParseRecord(line, projection, station, northing, easting, initialMeridian, latitude,
                       longitude, degreesPerRadian, pReason);
}
