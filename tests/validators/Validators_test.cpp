#include "rumbex/core/Validators.h"

#include "tests/validators/TestAngles.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The tables of cases name the grids as the data files do.
using enum FileProjection;

namespace
{
// One text and what a validator makes of it: an empty pattern means accepted with `stored`
// (metres, or degrees for the angle validators); otherwise the message, {w} being the word.
// Where the quantity itself decides, `otherPattern` holds what the second of the pair gets.
struct Case
{
    const char* name;
    std::string text;
    std::string pattern;
    double stored = 0.0;
    std::optional<std::string> otherPattern = std::nullopt;
};

// A validator of either quantity of a pair: the first (northing, initial, latitude) or the second.
using Validator = std::function<CString(CString, double&, bool bFirst)>;

// Runs every case with both quantities of the pair, checking the message, the
// stored value, that a refusal leaves the value alone and that the caller's text is unchanged.
void RunCases(const Validator& validate, const std::vector<Case>& cases, const char* firstWord,
              const char* otherWord, bool storesDegrees)
{
    const double untouched = -12345.0;
    for (const Case& c : cases)
    {
        for (bool bFirst : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (bFirst ? ", first" : ", second"));
            const CString text(c.text);
            double value = untouched;
            const CString message = validate(text, value, bFirst);
            EXPECT_EQ(text.str(), c.text);
            const std::string& pattern = !bFirst && c.otherPattern ? *c.otherPattern : c.pattern;
            if (pattern.empty())
            {
                EXPECT_EQ(message.str(), "");
                if (storesDegrees)
                    EXPECT_DOUBLE_EQ(value, Radians(c.stored));
                else
                    EXPECT_EQ(value, c.stored);
            }
            else
            {
                EXPECT_EQ(message.str(), WithWord(pattern, bFirst ? firstWord : otherWord));
                EXPECT_EQ(value, untouched);
            }
        }
    }
}

// The validator of a pair of quantities, first and second, that takes the degrees per radian.
template <typename Pair>
Validator WithDegreesPerRadian(CString (*validate)(CString, double&, Pair, double), Pair first,
                               Pair second)
{
    return [=](CString text, double& value, bool bFirst)
    { return validate(std::move(text), value, bFirst ? first : second, kDegreesPerRadian); };
}

// Either order gives the same answer.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool SameBits(double a, double b)
{
    std::uint64_t bitsA = 0, bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

GridAxis Axis(bool bNorthing)
{
    return bNorthing ? GridAxis::Northing : GridAxis::Easting;
}
} // namespace

TEST(ValidateNumber, Table)
{
    const std::string letters = "El {w} no debe incluir letras, solo números";
    const std::string spaces = "El {w} no debe incluir espacios, solo números";
    const std::string minus = "El Norte no debe llevar signo menos";
    const std::string comma = "El {w} debe llevar punto decimal, no coma";
    const std::vector<Case> cases = {
        {"white space around", "  2154321.75 ", "", 2154321.75},
        {"tabs and line ends around", "\t486432.821\r\n", "", 486432.821},
        {"empty", "", "", 0.0},
        {"spaces only", "   ", "", 0.0},
        {"second point ends the number", "12.5.3", "", 12.5},
        {"leading point", ".75", "", 0.75},
        {"trailing point", "75.", "", 75.0},
        {"minus sign before a point", "-.5", minus, -0.5, ""},
        // A sign or a point with no digit would read as the origin.
        {"lone point", ".", letters},
        {"points only", "..", letters},
        {"lone minus sign", "-", letters},
        {"lone minus sign in white space", " - ", letters},
        {"minus sign and point", "-.", letters},
        {"lone plus sign", "+", letters},
        {"plus sign and point", "+.", letters},
        {"minus sign: an easting west of the false origin, never a northing", "-5", minus, -5.0,
         ""},
        {"minus sign before a decimal easting", " -118260.622 ", minus, -118260.622, ""},
        {"second minus sign", "--5", letters},
        {"minus sign behind the number", "5-", letters},
        {"minus sign inside the number", "12-5", letters},
        {"minus sign apart from the number", "- 5", letters, 0.0, spaces},
        {"plus sign", "+5", letters},
        {"decimal comma", "1,5", comma},
        {"decimal comma in a negative easting", "-1,5", letters, 0.0, comma},
        {"thousands commas are not a decimal comma", "2,147,874.307", letters},
        {"comma and point", "1,5.0", letters},
        {"inner space", "12 5", spaces},
        {"thousands spaces", "2 147 874.307", spaces},
        {"inner tab", "12\t5", spaces},
        {"space and a letter", "12 5a", letters},
        {"trailing letter", "12a", letters},
        {"exponent", "1e3", letters},
        {"accented letter", "12\xE9", letters},
    };
    RunCases([](CString text, double& value, bool bFirst)
             { return ValidateNumber(std::move(text), value, Axis(bFirst)); },
             cases, "Norte", "Este", false);
}

TEST(ValidateZone, Table)
{
    const std::string missing = "Falta indicar la zona UTM {w}";
    const std::string range = "El rango de la zona UTM {w} es de 11 a 16";
    const std::vector<Case> cases = {
        {"zone 14 is 99 west", "14", "", 99.0},
        {"zone 11 is 117 west", "11", "", 117.0},
        {"zone 16 is 87 west", "16", "", 87.0},
        {"leading space", " 14", "", 99.0},
        {"plus sign", "+14", "", 99.0},
        {"decimal part dropped", "14.9", "", 99.0},
        {"trailing letters", "14abc", "", 99.0},
        {"empty", "", missing},
        {"zero", "0", missing},
        {"zeros", "00", missing},
        {"letters only", "abc", missing},
        {"negative", "-14", range},
        {"below", "10", range},
        {"above", "17", range},
        {"inner space reads the first digit", "1 4", range},
        // 2^32 + 14 and -2^32 + 14 would truncate to 14 if the reading wrapped.
        {"overflow does not wrap", "4294967310", range},
        {"negative overflow does not wrap", "-4294967282", range},
    };
    RunCases(WithDegreesPerRadian(ValidateZone, GridEnd::Initial, GridEnd::Final), cases, "inicial",
             "final", true);
}

TEST(ValidateCentralMeridian, Table)
{
    const std::string form = "El Meridiano Central {w} solo debe incluir grados y minutos";
    const std::string letters = "El Meridiano Central {w} no debe incluir letras, solo números";
    const std::string minutes = "Los minutos del Meridiano Central {w} deben ser menores a 60";
    const std::string missing = "Falta indicar el Meridiano Central {w}";
    const std::string range =
        "La longitud del meridiano central {w} debe estar entre los 85 y 120 grados";
    const std::vector<Case> cases = {
        {"degrees and minutes", "99 30", "", 99.5},
        {"several spaces", "99   30", "", 99.5},
        {"space then tab", "99 \t30", "", 99.5},
        {"trimmed", "\t 99 30 \r\n", "", 99.5},
        {"lowest", "85 0", "", 85.0},
        {"highest degrees with minutes", "120 59", "", 120.0 + 59.0 / 60.0},
        {"degrees only", "99", form},
        {"empty", "", form},
        {"tab alone separates nothing", "99\t30", form},
        {"third part", "99 30 0", form},
        {"third part before letters in minutes", "99 30 x", form},
        {"letters in degrees before third part", "9x 30 0", letters},
        {"letter O for zero", "99 3O", letters},
        {"signed degrees", "-99 30", letters},
        {"signed minutes", "99 -30", letters},
        {"tab inside minutes", "99 30\t0", letters},
        {"minutes 60", "99 60", minutes},
        {"minutes before missing", "0 60", minutes},
        {"zero", "0 0", missing},
        {"zeros", "00 000", missing},
        {"only minutes", "0 30", range},
        {"just below", "84 59", range},
        {"just above", "121 0", range},
        // 2^32 + 99 degrees and 2^32 + 30 minutes would read as 99 and 30 if wrapped.
        {"degree overflow does not wrap", "4294967395 0", range},
        {"minute overflow does not wrap", "99 4294967326", minutes},
    };
    RunCases(WithDegreesPerRadian(ValidateCentralMeridian, GridEnd::Initial, GridEnd::Final), cases,
             "inicial", "final", true);
}

TEST(ValidateAngle, Table)
{
    const std::string parts = "La {w} debe incluir grados, minutos y segundos";
    const std::string degreeLetters = "La {w} no debe incluir letras en los grados, solo números";
    const std::string minuteLetters = "La {w} no debe incluir letras en los minutos, solo números";
    const std::string fourth = "La {w} solo debe incluir grados, minutos y segundos";
    const std::string secondLetters = "La {w} no debe incluir letras en los segundos, solo números";
    const std::string minutes = "Los minutos de la {w} deben ser menores a 60";
    const std::string seconds = "Los segundos de la {w} deben ser menores a 60.0";
    const std::string latitudeRange = "La {w} debe estar entre 0 y 90 grados";
    const std::string longitudeRange = "La {w} debe estar entre 0 y 180 grados";
    const std::vector<Case> cases = {
        {"degrees minutes seconds", "19 25 30.5", "", 19.0 + 25.0 / 60.0 + 30.5 / 3600.0},
        {"white space after separators", " 19  \t25 \t 30.5\n", "",
         19.0 + 25.0 / 60.0 + 30.5 / 3600.0},
        {"zero", "0 0 0", "", 0.0},
        {"just under a minute", "19 59 59.999", "", 19.0 + 59.0 / 60.0 + 59.999 / 3600.0},
        {"leading point in seconds", "19 25 .5", "", 19.0 + 25.0 / 60.0 + 0.5 / 3600.0},
        {"lone point for seconds", "19 25 .", secondLetters},
        {"points only for seconds", "19 25 ..", secondLetters},
        {"second point ends the seconds", "19 25 30.5.1", "", 19.0 + 25.0 / 60.0 + 30.5 / 3600.0},
        {"a pole", "90 0 0", "", 90.0},
        {"half way round: a longitude", "180 0 0", latitudeRange, 180.0, ""},
        {"just past a pole: a longitude", "90 0 0.001", latitudeRange, 90.0 + 0.001 / 3600.0, ""},
        {"95 degrees: a longitude", "95 0 0", latitudeRange, 95.0, ""},
        {"200 degrees", "200 0 0", latitudeRange, 0.0, longitudeRange},
        {"180 and a second", "180 0 1", latitudeRange, 0.0, longitudeRange},
        // 2^32 + 19 degrees would read as 19 if wrapped.
        {"degree overflow saturates out of range", "4294967315 0 0", latitudeRange, 0.0,
         longitudeRange},
        {"two parts", "19 25", parts},
        {"one part", "19", parts},
        {"empty", "", parts},
        {"tab alone separates nothing", "19\t25 30", parts},
        {"fourth part", "19 25 30 1", fourth},
        {"letters in degrees before fourth part", "1a 25 30 1", degreeLetters},
        {"letters in minutes before fourth part", "19 2b 30 1", minuteLetters},
        {"fourth part before letters in seconds", "19 25 30 x", fourth},
        {"signed degrees", "-19 25 30", degreeLetters},
        {"tab inside seconds", "19 25 30\t1", secondLetters},
        {"exponent in seconds", "19 25 3e1", secondLetters},
        {"minutes 60", "19 60 0", minutes},
        {"minutes before seconds", "19 60 60", minutes},
        {"seconds 60", "19 59 60", seconds},
        {"seconds 60.0", "19 59 60.0", seconds},
        {"seconds far too long", "19 59 " + std::string(400, '9'), seconds},
        // 2^32 + 59 minutes would read as 59 if wrapped.
        {"minute overflow does not wrap", "19 4294967355 0", minutes},
    };
    RunCases(WithDegreesPerRadian(ValidateAngle, AngleAxis::Latitude, AngleAxis::Longitude), cases,
             "Latitud", "Longitud", true);
}

TEST(ValidateAngle, SumsInDecimalDegreesBeforeDividing)
{
    // The stored value is exactly (g + m/60 + s/3600) / degrees per radian, the quotient the
    // record reader and the point dialog both rely on to give identical results.
    double value = 0.0;
    ASSERT_EQ(ValidateAngle("99 7 45.25", value, AngleAxis::Longitude, kDegreesPerRadian).str(),
              "");
    EXPECT_EQ(value, (99 + 7 / 60.0 + 45.25 / 3600.0) / kDegreesPerRadian);
}

TEST(ValidateTypedCentralMeridian, WholeDegreesAloneHaveNoMinutes)
{
    const std::vector<std::pair<std::string, std::string>> sameAs = {
        {"99", "99 0"}, {" 102 ", "102 0"}, {"99 30", "99 30"},
        {"0", "0 0"},   {"84", "84 0"},     {"99x", "99x"},
        {"", ""}};
    for (const auto& [typed, written] : sameAs)
        for (GridEnd end : {GridEnd::Initial, GridEnd::Final})
        {
            SCOPED_TRACE(typed);
            double typedValue = -1.0, writtenValue = -1.0;
            EXPECT_EQ(ValidateTypedCentralMeridian(typed, typedValue, end, kDegreesPerRadian).str(),
                      ValidateCentralMeridian(written, writtenValue, end, kDegreesPerRadian).str());
            EXPECT_TRUE(SameBits(typedValue, writtenValue));
        }
}

// Each form beside the "g m s" a person would have typed for the same angle, worked out by hand:
// the radians must be those of ValidateAngle on that text, bit for bit, for both quantities.
TEST(ValidateAngleForms, EachFormIsItsDegreesMinutesAndSeconds)
{
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"19 25 30.5", "19 25 30.5"},
        {"19.425139", "19 25 30.5004"},
        {"19.5", "19 30 0"},
        {"19.", "19 0 0"},
        {"0.000001", "0 0 0.0036"},
        {".5", "0 30 0"},
        {"19.4251388888888888888888", "19 25 30.49999999999999999999968"},
        {"19 25.50833", "19 25 30.4998"},
        {"19 25.5", "19 25 30"},
        {"19 .5", "19 0 30"},
        {"19\xB0"
         "25'30.5\"",
         "19 25 30.5"},
        {"19\xBA 25' 30.5''", "19 25 30.5"},
        {"19\xB0"
         "25.5'",
         "19 25 30"},
        {"19.425139\xB0", "19 25 30.5004"},
        {"19\xB0"
         "25 30.5",
         "19 25 30.5"},
        {"19 25 30.5N", "19 25 30.5"},
        {"n 19 25 30.5", "19 25 30.5"},
        {"19\xB0"
         "25'30.5\" N",
         "19 25 30.5"},
    };
    const std::vector<std::pair<std::string, std::string>> longitudes = {
        {"-99.129236", "99 7 45.2496"},
        {"-99 7 45.25", "99 7 45.25"},
        {"99 7 45.25 W", "99 7 45.25"},
        {"99 7 45.25O", "99 7 45.25"},
        {"o99.129236", "99 7 45.2496"},
        {"W 99\xB0"
         "7.754167'",
         "99 7 45.25002"},
    };
    // A row's two texts, in the table's order.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    const auto check = [](const std::string& form, const std::string& dms, AngleAxis axis)
    {
        SCOPED_TRACE(form);
        double formValue = -1.0, dmsValue = -2.0;
        ASSERT_EQ(ValidateAngleForms(form, formValue, axis, kDegreesPerRadian).str(), "");
        ASSERT_EQ(ValidateAngle(dms, dmsValue, axis, kDegreesPerRadian).str(), "");
        EXPECT_TRUE(SameBits(formValue, dmsValue)) << formValue << " " << dmsValue;
    };
    for (const auto& [form, dms] : forms)
    {
        check(form, dms, AngleAxis::Latitude);
        // A latitude's letter is no longitude's.
        if (form.find_first_of("Nn") == std::string::npos)
            check(form, dms, AngleAxis::Longitude);
    }
    for (const auto& [form, dms] : longitudes)
        check(form, dms, AngleAxis::Longitude);
}

TEST(ValidateAngleForms, Refusals)
{
    const std::string parts = "La {w} debe incluir grados, minutos y segundos";
    const std::string degreeLetters = "La {w} no debe incluir letras en los grados, solo números";
    const std::string comma = "La {w} debe llevar punto decimal, no coma";
    const std::string symbols = "La {w} tiene sus símbolos fuera de lugar: \xB0 tras los grados, ' "
                                "tras los minutos y \" tras los segundos";
    const std::string south =
        "La Latitud debe ser norte (N): el área de trabajo está al norte del ecuador";
    const std::string east =
        "La Longitud debe ser oeste (W u O): el área de trabajo está al oeste de Greenwich";
    const std::string signAndLetter = "La {w} debe llevar el signo o la letra, no los dos";
    const std::string minutes = "Los minutos de la {w} deben ser menores a 60";
    const std::string latitudeRange = "La {w} debe estar entre 0 y 90 grados";
    const std::string longitudeRange = "La {w} debe estar entre 0 y 180 grados";
    const std::vector<Case> cases = {
        // A part left out is never read as zeros: only a decimal point says the angle ends.
        {"whole degrees alone", "19", parts},
        {"whole minutes and no seconds", "19 25", parts},
        {"symbols do not stand for the point",
         "19\xB0"
         "25'",
         parts},
        {"two points", "19.4.5", parts},
        {"fraction in the degrees of two parts", "19.5 30", parts},
        {"letters in the degrees, as before", "1a 25 30", degreeLetters},
        {"decimal comma in decimal degrees", "19,425139", comma},
        {"decimal comma in the minutes", "19 25,5", comma},
        {"decimal comma in the seconds", "19 25 30,5", comma},
        {"comma after letters is letters", "1a 25 30,5", degreeLetters},
        {"minutes symbol first", "19'25\xB0", symbols},
        {"two degree symbols",
         "19\xB0\xB0"
         "25.5",
         symbols},
        {"seconds symbol on the minutes", "19 25.5\"", symbols},
        {"a south latitude", "19.4 S", south, 0.0, "La Longitud solo admite las letras W u O"},
        {"an east longitude", "99.1E", "La Latitud solo admite la letra N", 0.0, east},
        {"a minus sign", "-19.4", south, 19.4, ""},
        {"sign and letter", "-99.1 W", signAndLetter},
        {"a word is no letter", "19 25 30 Norte",
         "La {w} solo debe incluir grados, minutos y segundos"},
        {"decimal minutes past 60", "19 60.5", minutes},
        {"decimal degrees past a pole", "90.0000001", latitudeRange, 90.0000001, ""},
        {"decimal degrees past half way round", "180.5", latitudeRange, 0.0, longitudeRange},
    };
    RunCases(WithDegreesPerRadian(ValidateAngleForms, AngleAxis::Latitude, AngleAxis::Longitude),
             cases, "Latitud", "Longitud", true);
}

TEST(GridReach, IsTheArcFromTheEquatorToThePoleAtTheGridsScale)
{
    // GeographicLib projects the pole onto each grid: its northing is that arc times the
    // grid's central scale. The reach is that arc cut to whole millimetres.
    const std::pair<FileProjection, double> grids[] = {{Utm, 0.9996}, {Tme, 1.0}};
    for (const auto& [projection, scale] : grids)
    {
        SCOPED_TRACE(scale);
        const GeographicLib::TransverseMercator tm(6378137.0, 1 / 298.257222101, scale);
        double x = 0.0, pole = 0.0;
        tm.Forward(0.0, 90.0, 0.0, x, pole);
        const double reach = GridReach(projection);
        EXPECT_LE(reach, pole);
        EXPECT_GT(reach, pole - 0.001);
        EXPECT_EQ(reach, std::floor(pole * 1000.0) / 1000.0);
    }
}

TEST(ValidateGridNumber, BoundsANorthingAtThePoleAndAnEastingAsFarEitherSide)
{
    // The first axis reads a northing, the second an easting; where the two differ, otherPattern
    // holds the easting's message, and a text refused only as a northing stores as an easting.
    const std::string letters = "El {w} no debe incluir letras, solo números";
    const std::string minus = "El Norte no debe llevar signo menos";
    const std::string utmNorth = "El Norte debe estar entre 0 y 9997964.942 metros";
    const std::string utmEast = "El Este debe estar entre -9497964.942 y 10497964.942 metros";
    const std::string tmeNorth = "El Norte debe estar entre 0 y 10001965.729 metros";
    const std::string tmeEast = "El Este debe estar entre -9501965.729 y 10501965.729 metros";
    const std::string tooLong(400, '9'); // reads as infinity
    const std::vector<Case> utm = {
        {"the equator", "0", "", 0.0},
        {"an empty field reads as 0", "", "", 0.0},
        {"letters come first", "12a", letters},
        {"the pole", "9997964.942", "", 9997964.942},
        {"a millimetre past the pole", "9997964.943", utmNorth, 9997964.943, ""},
        {"15000 km", "15000000", utmNorth, 0.0, utmEast},
        {"100 million km", "99999999999", utmNorth, 0.0, utmEast},
        {"too long for a double", tooLong, utmNorth, 0.0, utmEast},
        {"farthest east", "10497964.942", utmNorth, 10497964.942, ""},
        {"a millimetre farther east", "10497964.943", utmNorth, 0.0, utmEast},
        {"farthest west", "-9497964.942", minus, -9497964.942, ""},
        {"a millimetre farther west", "-9497964.943", minus, 0.0, utmEast},
    };
    RunCases([](CString text, double& value, bool bFirst)
             { return ValidateGridNumber(std::move(text), value, Axis(bFirst), Utm); },
             utm, "Norte", "Este", false);
    const std::vector<Case> tme = {
        {"the pole", "10001965.729", "", 10001965.729},
        {"a millimetre past the pole", "10001965.730", tmeNorth, 10001965.730, ""},
        {"too long for a double", tooLong, tmeNorth, 0.0, tmeEast},
        {"farthest east", "10501965.729", tmeNorth, 10501965.729, ""},
        {"a millimetre farther east", "10501965.730", tmeNorth, 0.0, tmeEast},
        {"farthest west", "-9501965.729", minus, -9501965.729, ""},
        {"a millimetre farther west", "-9501965.730", minus, 0.0, tmeEast},
    };
    RunCases([](CString text, double& value, bool bFirst)
             { return ValidateGridNumber(std::move(text), value, Axis(bFirst), Tme); },
             tme, "Norte", "Este", false);
}

TEST(ValidateTypedGridNumber, RefusesAnEmptyFieldAsMissing)
{
    const std::string missing = "Falta indicar el {w}";
    const std::vector<Case> cases = {
        {"empty", "", missing},
        {"spaces and tabs only", " \t ", missing},
        {"zero is a value", "0", "", 0.0},
        {"a lone point is no value", ".", "El {w} no debe incluir letras, solo números"},
        {"a lone minus sign is no value", "-", "El {w} no debe incluir letras, solo números"},
        {"letters", "x", "El {w} no debe incluir letras, solo números"},
        {"past the pole", "9997964.943", "El Norte debe estar entre 0 y 9997964.942 metros",
         9997964.943, ""},
    };
    RunCases([](CString text, double& value, bool bFirst)
             { return ValidateTypedGridNumber(std::move(text), value, Axis(bFirst), Utm); },
             cases, "Norte", "Este", false);
}
