#include "rumbex/core/RecordParser.h"

#include "rumbex/core/Validators.h"

#include <utility>

namespace
{
bool IsDelimiter(char ch)
{
    return ch == ' ' || ch == '\t';
}

// "a b" or "a b c": the validators take one text per value.
void Join(CString& joined, const CString& a, const CString& b)
{
    std::string& text = joined.str();
    text.assign(a.str());
    text += ' ';
    text += b.str();
}

// The pieces in the order they are joined, as the two-piece form takes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void Join(CString& joined, const CString& a, const CString& b, const CString& c)
{
    Join(joined, a, b);
    joined.str() += ' ';
    joined.str() += c.str();
}
} // namespace

void SplitFields(int nCount, const CString& line, CString (&fields)[6], CString& rest)
{
    const std::string& text = line.str();
    const size_t length = text.size();
    const int nTaken = nCount > 4 ? 6 : nCount > 3 ? 4 : 3;
    size_t pos = 0;
    bool bMissing = false;
    for (int i = 0; i < nTaken; ++i)
    {
        while (pos < length && IsDelimiter(text[pos]))
            ++pos;
        size_t start = pos;
        while (pos < length && !IsDelimiter(text[pos]))
            ++pos;
        fields[i].str().assign(text, start, pos - start);
        if (pos == start)
            bMissing = true;
        if (pos < length)
            ++pos;
    }
    if (bMissing)
        rest.Empty();
    else
        rest.str().assign(text, pos, length - pos);
}

namespace
{
// Whether a validator accepted its field; its message goes to pReason when it did not.
bool Accepted(CString message, CString* pReason)
{
    if (message.IsEmpty())
        return true;
    if (pReason)
        *pReason = std::move(message);
    return false;
}
} // namespace

// The record's published row of values, in the order the record holds them.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
int ParseRecord(const CString& line, FileProjection projection, CString& station, double& northing,
                double& easting, double& initialMeridian, double& latitude, double& longitude,
                double degreesPerRadian, CString* pReason)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    CString fields[6];
    CString joined;
    switch (projection)
    {
    case FileProjection::Tme:
        SplitFields(4, line, fields, station);
        if (!Accepted(
                ValidateGridNumber(fields[0], northing, GridAxis::Northing, FileProjection::Tme),
                pReason) ||
            !Accepted(
                ValidateGridNumber(fields[1], easting, GridAxis::Easting, FileProjection::Tme),
                pReason))
            return 0;
        Join(joined, fields[2], fields[3]);
        return Accepted(ValidateCentralMeridian(joined, initialMeridian, GridEnd::Initial,
                                                degreesPerRadian),
                        pReason)
                   ? 1
                   : 0;
    case FileProjection::Utm:
        SplitFields(3, line, fields, station);
        return Accepted(
                   ValidateGridNumber(fields[0], northing, GridAxis::Northing, FileProjection::Utm),
                   pReason) &&
                       Accepted(ValidateGridNumber(fields[1], easting, GridAxis::Easting,
                                                   FileProjection::Utm),
                                pReason) &&
                       Accepted(ValidateZone(fields[2], initialMeridian, GridEnd::Initial,
                                             degreesPerRadian),
                                pReason)
                   ? 1
                   : 0;
    case FileProjection::Geo:
        SplitFields(6, line, fields, station);
        Join(joined, fields[0], fields[1], fields[2]);
        if (!Accepted(ValidateAngle(joined, latitude, AngleAxis::Latitude, degreesPerRadian),
                      pReason))
            return 0;
        Join(joined, fields[3], fields[4], fields[5]);
        return Accepted(ValidateAngle(joined, longitude, AngleAxis::Longitude, degreesPerRadian),
                        pReason)
                   ? 1
                   : 0;
    }
    return 0;
}
