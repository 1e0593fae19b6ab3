/*
 * Holds ReadStationRecord to the results of ParseRecord, line by line. Read calls either one with
 * the same starting values and gathers all it wrote into a CRead, so that the two can be compared
 * member by member: verdict, station, reason and the bits of five doubles. What a refused record
 * leaves behind is compared as well, which means that both readers must also agree on which
 * outputs they touch before giving up.
 */
#include "rumbex/core/StationRecord.h"

#include "engine/Grs80.h"
#include "rumbex/core/RecordParser.h"

#include <bit>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

using enum FileProjection;

namespace
{
// The slots a record writes, from the same bits on both sides.
struct CSlots
{
    // Five different values, none of them zero, so a slot that one reader writes and the other
    // leaves shows up in the comparison, and so do two slots exchanged.
    double d[5] = {1.5, -2.5, 3.5, -4.5, 5.5};
};

struct CRead
{
    // Neither of the verdicts in the table, so it cannot pass for an answer.
    int nValid = -1;
    CSlots slots;
    // Start texts for both readers; one that clears the station or the reason where the other
    // keeps it fails the test.
    CString strStation = "antes";
    CString strReason = "sin motivo";
};

// A template so that one body calls both functions, which take the same arguments. The slots go in
// as northing, easting, initial meridian, latitude and longitude; a failure message naming slot 2
// therefore means the meridian.
template <typename Reader> CRead Read(Reader reader, FileProjection projection, const char* psz)
{
    CRead r;
    r.nValid =
        reader(CString(psz), projection, r.strStation, r.slots.d[0], r.slots.d[1], r.slots.d[2],
               r.slots.d[3], r.slots.d[4], Grs80::kDegreesPerRadian, &r.strReason);
    return r;
}

struct RecordCase
{
    const char* name;
    FileProjection projection;
    const char* line;
    int nValid; // the verdict, which both readers must give
};

// The one-pass reader against ParseRecord on the lines where reading digits at once could part
// from the validators: numbers too long to read exactly, forms the validators take that are
// not plain digits, and each refusal's message.
TEST(ReadStationRecord, ReadsAsParseRecordToTheBitAndTheMessage)
{
    // The literal with \xF1 is split in two because a hexadecimal escape takes all the hex digits
    // that follow, and the letter a would be one of them. Long numbers are judged by the double
    // they round to: 59.99999999999999999999 becomes 60 and is refused, while
    // 30.00000000000000000001 becomes 30 and passes. In 2147874.307000000001 the digits taken as
    // an integer exceed 2^53, beyond which a double no longer holds every integer.
    const RecordCase cases[] = {
        {"UTM plain", Utm, "2147874.307 486432.821 14 Cerro Alto", 1},
        {"TME plain, tabs", Tme,
         "2147874.307\t486432.821\t99 30\tPe\xF1"
         "a",
         1},
        {"geodetic plain", Geo, "19 25 30.5 99 7 45.25 E1", 1},
        // A millimetre times the reciprocal of a thousand lands one bit off this quotient.
        {"a northing that only division reads right", Utm, "6296057.401 500000 14 x", 1},
        {"seventeen digits, read by ReadDouble", Utm, "2147874.3070000001 486432.821 14 x", 1},
        {"an integer past 2^53", Utm, "2147874.307000000001 486432.821 14 x", 1},
        {"leading zeros beyond nineteen digits", Utm, "000000000000002147874.3 500000 14 x", 1},
        {"twenty-three decimals", Utm, "0.00000000000000000000001 500000 14 x", 1},
        {"fifteen digits, at the pole's bound", Utm, "9997964.94199999 500000 14 x", 1},
        {"negative zero easting", Utm, "1000 -0 14 x", 1},
        {"easting of a sign and a fraction", Tme, "1000 -.5 85 0 x", 1},
        {"a point last, a point first", Utm, "5. .5 14 x", 1},
        {"a second point ends the number", Utm, "12.5.3 500000 14 x", 1},
        {"zone with a leading zero", Utm, "1000 500000 014 x", 1},
        {"zone of eleven digits", Utm, "1000 500000 00000000014 x", 1},
        {"zone with a sign", Utm, "1000 500000 +14 x", 1},
        {"zone followed by letters", Utm, "1000 500000 14x x", 1},
        {"meridian at its ends", Tme, "1000 500000 120 59 x", 1},
        {"degrees of ten digits", Geo, "0000000019 25 30.5 99 7 45.25 x", 1},
        {"seconds too long to read exactly", Geo, "19 25 30.00000000000000000001 99 7 1 x", 1},
        {"seconds that read as 60", Geo, "19 25 59.99999999999999999999 99 7 1 x", 0},
        {"a record with no name", Geo, "19 25 30.5 99 7 45.25", 1},
        {"zone out of range", Utm, "1000 500000 17 x", 0},
        {"meridian below 85", Tme, "1000 500000 84 59 x", 0},
        {"minutes of the meridian", Tme, "1000 500000 99 60 x", 0},
        {"northing past the pole", Utm, "9997964.943 500000 14 x", 0},
        {"easting past the reach", Tme, "1000 -9501965.730 99 0 x", 0},
        {"northing with a sign", Utm, "-1 500000 14 x", 0},
        {"decimal comma", Utm, "2147874,307 486432.821 14 x", 0},
        {"a vertical tab in a field", Utm, "1000\v 500000 14 x", 1},
        {"a form feed before the zone", Utm, "1000 500000 \f14 x", 1},
        {"seconds of 60", Geo, "19 25 60 99 7 45 x", 0},
        {"latitude past 90", Geo, "90 0 0.000001 99 7 45 x", 0},
        {"longitude at 180", Geo, "19 25 30 180 0 0 x", 1},
        {"letters in the minutes", Geo, "19 2a 30 99 7 45 x", 0},
        {"a missing field", Geo, "19 25 30.5 99 7", 0},
        {"empty line", Utm, "", 0},
    };
    for (const RecordCase& c : cases)
    {
        const CRead expected = Read(ParseRecord, c.projection, c.line);
        const CRead actual = Read(ReadStationRecord, c.projection, c.line);
        // Checks ParseRecord against the table first; without this, a mistake shared by both
        // readers would pass as agreement.
        EXPECT_EQ(expected.nValid, c.nValid) << c.name;
        EXPECT_EQ(actual.nValid, expected.nValid) << c.name;
        EXPECT_EQ(actual.strStation.str(), expected.strStation.str()) << c.name;
        EXPECT_EQ(actual.strReason.str(), expected.strReason.str()) << c.name;
        // Compares bits and not values, since 0.0 == -0.0 is true and would hide a lost sign in
        // the case with easting -0. No tolerance applies: one unit in the last place is a failure.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.slots.d[i]),
                      std::bit_cast<std::uint64_t>(expected.slots.d[i]))
                << c.name << ": slot " << i;
    }
}
} // namespace
