/*
 * Checks how a line of a data file is cut into fields and turned into a station name and
 * coordinates. The SplitFields cases fix the cutting alone, above all which blanks belong to the
 * name. The ParseRecord cases then run whole lines in the three layouts, with angles expected in
 * radians, and look at the values of accepted records and the message of refused ones. Outputs
 * start from marker values, so a field that was left alone can be told from one that was written.
 */
#include "rumbex/core/RecordParser.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The tables of cases name the grids as the data files do.
using enum FileProjection;

namespace
{
struct SplitCase
{
    const char* name;
    // At most 6, the size of the arrays the test hands over; fields must hold at least this many
    // entries.
    int nCount;
    std::string line;
    std::vector<std::string> fields; // the nCount fields taken
    std::string rest;
};

TEST(SplitFields, TakesFieldsThenTheRestUnchanged)
{
    const std::string longField(30, '7');
    // Runs of blanks separate fields, but behind the last field one delimiter is dropped and the
    // rest is kept as it stands. So "a b c  Cerro \t" with three fields leaves " Cerro \t", its
    // second space now part of the name. When a field is missing, it and the rest come back empty.
    const SplitCase cases[] = {
        {"single spaces", 3, "a b c Cerro Alto", {"a", "b", "c"}, "Cerro Alto"},
        {"runs of spaces and tabs, leading blanks", 3, " \t a \t\t b   c\tx", {"a", "b", "c"}, "x"},
        {"the rest keeps blanks past the one delimiter",
         3,
         "a b c  Cerro \t",
         {"a", "b", "c"},
         " Cerro \t"},
        {"a line that ends with its last field", 3, "a b c", {"a", "b", "c"}, ""},
        {"one delimiter behind the last field", 3, "a b c\t", {"a", "b", "c"}, ""},
        {"a missing field empties the rest", 3, "a b  ", {"a", "b", ""}, ""},
        {"empty line", 3, "", {"", "", ""}, ""},
        {"four fields take a word of the name",
         4,
         "a b c Cerro Alto",
         {"a", "b", "c", "Cerro"},
         "Alto"},
        {"six fields", 6, "1 2 3\t4 5 6\tSur", {"1", "2", "3", "4", "5", "6"}, "Sur"},
        {"a field of any length is whole", 3, longField + " b c d", {longField, "b", "c"}, "d"},
    };
    for (const SplitCase& c : cases)
    {
        // The dash marks what SplitFields has not written: entries from nCount on must still hold
        // it, while a missing field or an empty rest must have replaced it with an empty string.
        CString fields[6] = {"-", "-", "-", "-", "-", "-"};
        CString rest("-");
        SplitFields(c.nCount, c.line, fields, rest);
        for (int i = 0; i < 6; ++i)
        {
            if (i < c.nCount)
                EXPECT_EQ(fields[i].str(), c.fields[static_cast<size_t>(i)]) << c.name << " " << i;
            else
                EXPECT_EQ(fields[i], "-") << c.name << ": field " << i << " is not touched";
        }
        EXPECT_EQ(rest.str(), c.rest) << c.name;
    }
}

// Used for the expected angles and also handed to ParseRecord, so both sides convert with the same
// factor.
const double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Turns degrees, minutes and seconds into radians: Radians(102, 30) is 102.5 degrees, about
// 1.78896. The parts are added, so a negative angle would need the sign on all of them.
double Radians(double degrees, double minutes = 0, double seconds = 0)
{
    return (degrees + minutes / 60 + seconds / 3600) / kDegreesPerRadian;
}

// One line and what it must give. A refused case stops at valid = 0, because the values are
// compared for accepted records alone. The meridian counts for the two grid layouts and is not
// looked at for Geo.
struct RecordCase
{
    const char* name;
    FileProjection projection;
    std::string line;
    int valid;
    std::string station{}; // empty when the record names none
    double a = 0;          // northing or latitude
    double b = 0;          // easting or longitude
    double meridian = 0;
};

TEST(ParseRecord, ReadsEachLayoutThroughTheValidators)
{
    // Central meridian of UTM zone 14, 183 - 6 * 14 = 99 degrees, written positive although it
    // lies west of Greenwich.
    const double zone14 = Radians(99);
    // The bounds come in pairs a millimetre apart, the last value taken and the first refused. The
    // easting may lie as far from the false easting of 500000 as the pole lies from the equator:
    // for UTM 500000 + 9997964.942 = 10497964.942 to the east, for TME 500000 - 10001965.729 =
    // -9501965.729 to the west. A change to the grid's scale or to the rounding of the bound moves
    // these numbers.
    const RecordCase cases[] = {
        {"UTM, two-word name", Utm, "2147874.307 486432.821 14 Cerro Alto", 1, "Cerro Alto",
         2147874.307, 486432.821, zone14},
        {"UTM, two spaces before the name", Utm, "2147874.307 486432.821 14  Cerro", 1, " Cerro",
         2147874.307, 486432.821, zone14},
        {"UTM, tabs and no name", Utm, "\t2147874.307\t\t486432.821\t14", 1, "", 2147874.307,
         486432.821, zone14},
        {"UTM, northing longer than 19 characters", Utm, "000000000002147874.307 1 14 x", 1, "x",
         2147874.307, 1, zone14},
        {"UTM, only northing and easting", Utm, "2147874.307 486432.821", 0},
        {"UTM, zone out of range", Utm, "2147874.307 486432.821 17 x", 0},
        {"UTM, a comment", Utm, "#2147874.307 486432.821 14", 0},
        {"UTM, empty", Utm, "", 0},
        {"TME", Tme, "2148733.801 486427.392 99 0 Cerro Alto", 1, "Cerro Alto", 2148733.801,
         486427.392, Radians(99)},
        {"TME, as written to an output file", Tme, "2152196.255\t854163.624\t102 30\tCerro", 1,
         "Cerro", 2152196.255, 854163.624, Radians(102, 30)},
        {"TME, west of its meridian: a negative easting", Tme, "2223280.669\t-118260.622\t99 0\tP",
         1, "P", 2223280.669, -118260.622, Radians(99)},
        {"TME, a signed northing", Tme, "-2223280.669 118260.622 99 0 P", 0},
        {"TME, no minutes: the name's first word is no number", Tme,
         "2148733.801 486427.392 99 Cerro", 0},
        {"TME, only northing and easting", Tme, "2148733.801 486427.392", 0},
        {"TME, empty", Tme, "", 0},
        // Grid bounds: the meridian arc from the equator to the pole at the grid's scale, cut to
        // the millimetre, for the northing and either side of the false easting.
        {"UTM, a northing at the pole", Utm, "9997964.942 500000 14 P", 1, "P", 9997964.942, 500000,
         zone14},
        {"UTM, a northing a millimetre past the pole", Utm, "9997964.943 500000 14 P", 0},
        {"UTM, a northing far past the pole", Utm, "99999999999 500000 14 P", 0},
        {"UTM, the farthest easting east", Utm, "0 10497964.942 14 P", 1, "P", 0, 10497964.942,
         zone14},
        {"UTM, an easting beyond the grid, east", Utm, "0 10497964.943 14 P", 0},
        {"UTM, an easting beyond the grid, west", Utm, "0 -9497964.943 14 P", 0},
        {"TME, a northing at the pole", Tme, "10001965.729 500000 99 0 P", 1, "P", 10001965.729,
         500000, Radians(99)},
        {"TME, a northing a millimetre past the pole", Tme, "10001965.730 500000 99 0 P", 0},
        {"TME, the farthest easting west", Tme, "0 -9501965.729 99 0 P", 1, "P", 0, -9501965.729,
         Radians(99)},
        {"TME, an easting beyond the grid, west", Tme, "0 -9501965.730 99 0 P", 0},
        {"GEO", Geo, "19 25 30.5 99 7 45.25 Cerro Alto", 1, "Cerro Alto", Radians(19, 25, 30.5),
         Radians(99, 7, 45.25)},
        {"GEO, as written to an output file", Geo, " 19  25 30.50000\t 99  7 45.25001\tCerro", 1,
         "Cerro", Radians(19, 25, 30.5), Radians(99, 7, 45.25001)},
        {"GEO, a latitude beyond the pole", Geo, "95 0 0 99 0 0 Cerro", 0},
        {"GEO, a UTM record", Geo, "2147874.307 486432.821 14 Cerro", 0},
        {"GEO, empty", Geo, "", 0},
    };
    for (const RecordCase& c : cases)
    {
        CString station("-");
        // Minus one is no expected value in the table, so an output that an accepted record should
        // have filled but did not fails the comparison.
        double northing = -1, easting = -1, initial = -1, latitude = -1, longitude = -1;
        int valid = ParseRecord(c.line, c.projection, station, northing, easting, initial, latitude,
                                longitude, kDegreesPerRadian);
        EXPECT_EQ(valid, c.valid) << c.name;
        if (!valid)
            continue;
        EXPECT_EQ(station.str(), c.station) << c.name;
        // A geodetic record answers through latitude and longitude, a grid record through
        // northing, easting and the initial meridian; a and b are read accordingly.
        if (c.projection == Geo)
        {
            // Angles pass through a multiplication or division by the factor, so they get a
            // tolerance; 1e-12 radians is some six thousandths of a millimetre on the ground.
            EXPECT_NEAR(latitude, c.a, 1e-12) << c.name;
            EXPECT_NEAR(longitude, c.b, 1e-12) << c.name;
            continue;
        }
        // Grid values are compared to within four units in the last place, far tighter than the
        // millimetre the files carry.
        EXPECT_DOUBLE_EQ(northing, c.a) << c.name;
        EXPECT_DOUBLE_EQ(easting, c.b) << c.name;
        EXPECT_NEAR(initial, c.meridian, 1e-12) << c.name;
    }
}
// A refused record's reason is the first validator's message, as the dialog shows it for the
// same text typed into its fields; a valid record leaves the reason as it found it.
TEST(ParseRecord, GivesTheFirstValidatorsMessageOfARefusedRecord)
{
    // The second line has two faults, a letter in the northing and zone 17, and must report the
    // northing: fields are judged in the order of the record. The last line is valid, so its
    // expected reason is the dash set before the call.
    const struct
    {
        FileProjection projection;
        const char* line;
        const char* reason;
    } cases[] = {
        {Utm, "2147874.307 486432.821 17 x", "El rango de la zona UTM inicial es de 11 a 16"},
        {Utm, "21478x4.307 486432.821 17 x", "El Norte no debe incluir letras, solo números"},
        {Tme, "2148733.801 486427.392 99 Cerro",
         "El Meridiano Central inicial no debe incluir letras, solo números"},
        {Geo, "19 25", "La Latitud debe incluir grados, minutos y segundos"},
        {Geo, "19 25 30.5 99 7 45.25 Cerro", "-"},
    };
    for (const auto& c : cases)
    {
        CString station, reason("-");
        double n = 0, e = 0, m = 0, lat = 0, lon = 0;
        ParseRecord(c.line, c.projection, station, n, e, m, lat, lon, kDegreesPerRadian, &reason);
        EXPECT_EQ(reason, CString(c.reason)) << c.line;
    }
}
} // namespace
