#pragma once
// The reference points, tests/fixtures/reference-points.txt (whose head describes the format),
// and the one way to check a case. A suite reads the cases, gives CheckReferenceCase a function
// that converts four typed fields of a kind its own way (the engine, the core, rumbex-cli, the
// dialog) and returns the texts shown or the message, and adds whatever only it can see.
// A suite that uses it defines RUMBEX_FIXTURES, the fixtures folder, and links rumbex_core.

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/InputValidation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using TypedFields = std::array<std::string, kFieldCount>;

struct CTolerance
{
    enum Unit
    {
        Exact,     // the texts as shown, digit for digit
        Metres,    // metres, or metres on the ground between two geodetic points
        ArcSeconds // each angle on its own
    };
    Unit unit = Exact;
    double dValue = 0.0; // in metres or arc-seconds
};

struct CReferenceCase
{
    std::string name;
    int nKind = -1; // ConversionKind
    TypedFields input;
    // Northing, easting, zone or meridian; latitude and longitude texts (and no zone) for the
    // kinds into geodetic coordinates.
    std::array<std::string, 3> expect;
    CTolerance tolerance;
    bool bRoundTrip = false;
    CTolerance roundTrip;
    std::string failure; // the expected message (UTF-8); empty for a conversion
    std::string source;
    int nLine = 0; // of the line "case"

    bool IsFailure() const { return !failure.empty(); }
    // Where the case stands in the file, for the messages of a check.
    std::string Where() const
    {
        return "case \"" + name + "\" (line " + std::to_string(nLine) + ")";
    }
};

// What a suite's conversion of a case gives: the message that refused it, or the texts shown.
struct CCaseResult
{
    std::string message;            // UTF-8; empty when the point was converted
    std::array<std::string, 3> out; // as CReferenceCase::expect; zone empty for the geodetic kinds
};

using CaseConverter = std::function<CCaseResult(int nKind, const TypedFields& input)>;

namespace reference_cases
{
// The words of a line after its key: a word in double quotes may hold spaces, "" is empty.
inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == ' ' || text[i] == '\t')
        {
            ++i;
            continue;
        }
        size_t end = 0;
        if (text[i] == '"' && (end = text.find('"', i + 1)) != std::string::npos)
        {
            words.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        end = text.find_first_of(" \t", i);
        if (end == std::string::npos)
            end = text.size();
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// "exact", or a number and its unit: m, mm or " (arc-seconds). False when it is neither.
inline bool ReadTolerance(const std::string& text, CTolerance& tolerance)
{
    std::istringstream in(text);
    std::string value, unit, rest;
    in >> value >> unit >> rest;
    if (value == "exact" && unit.empty())
    {
        tolerance = {CTolerance::Exact, 0.0};
        return true;
    }
    char* end = nullptr;
    const double d = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(d > 0.0) || !rest.empty())
        return false;
    if (unit == "m")
        tolerance = {CTolerance::Metres, d};
    else if (unit == "mm")
        tolerance = {CTolerance::Metres, d / 1000.0};
    else if (unit == "\"")
        tolerance = {CTolerance::ArcSeconds, d};
    else
        return false;
    return true;
}

inline int KindNamed(const std::string& name)
{
    for (int nKind = 0; nKind < kKindCount; ++nKind)
        if (name == g_kinds[nKind].pszCliName)
            return nKind;
    return -1;
}

inline bool IntoGeodetic(int nKind)
{
    return g_kinds[nKind].output == OutputKind::Angles;
}

// A case is complete: a kind, and either a message or results with their tolerance.
inline std::string Incomplete(const CReferenceCase& c, bool bExpect, bool bTolerance)
{
    if (c.nKind < 0)
        return "no known kind";
    if (c.source.empty())
        return "no source";
    if (c.IsFailure())
        return bExpect || bTolerance || c.bRoundTrip ? "a failure takes no results" : "";
    if (!bExpect || !bTolerance)
        return "no expect or no tolerance";
    if (IntoGeodetic(c.nKind) != c.expect[2].empty())
        return "a zone or meridian belongs to the kinds into a grid, and only to them";
    if (!IntoGeodetic(c.nKind) && c.tolerance.unit == CTolerance::ArcSeconds)
        return "arc-seconds measure no metres";
    if (c.bRoundTrip && IntoGeodetic(c.nKind) && c.roundTrip.unit == CTolerance::ArcSeconds)
        return "arc-seconds measure no metres on the way back";
    return "";
}
} // namespace reference_cases

// Every case, in file order. A file that cannot be read, or a case that says less than it
// should, fails the test rather than leaving it less to check.
inline std::vector<CReferenceCase> ReferenceCases()
{
    using namespace reference_cases;
    std::vector<CReferenceCase> cases;
    std::ifstream file(RUMBEX_FIXTURES "/reference-points.txt");
    EXPECT_TRUE(file.is_open()) << RUMBEX_FIXTURES "/reference-points.txt";
    std::set<std::string> names;
    bool bExpect = false, bTolerance = false;
    auto finish = [&]()
    {
        if (cases.empty())
            return;
        const std::string fault = Incomplete(cases.back(), bExpect, bTolerance);
        EXPECT_EQ(fault, "") << cases.back().Where();
        EXPECT_TRUE(names.insert(cases.back().name).second) << "twice: " << cases.back().Where();
    };
    std::string line;
    for (int nLine = 1; std::getline(file, line); ++nLine)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t split = line.find_first_of(" \t");
        const std::string key = line.substr(0, split);
        const std::string rest =
            split == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", split));
        if (key == "case")
        {
            finish();
            cases.emplace_back();
            cases.back().name = rest;
            cases.back().nLine = nLine;
            bExpect = bTolerance = false;
            continue;
        }
        if (cases.empty())
        {
            ADD_FAILURE() << "line " << nLine << " stands before the first case: " << line;
            continue;
        }
        CReferenceCase& c = cases.back();
        const std::vector<std::string> words = Words(rest);
        if (key == "kind")
            c.nKind = KindNamed(rest);
        else if (key == "input" && words.size() <= c.input.size())
            std::copy(words.begin(), words.end(), c.input.begin());
        else if (key == "expect" && (words.size() == 2 || words.size() == 3))
        {
            std::copy(words.begin(), words.end(), c.expect.begin());
            bExpect = true;
        }
        else if (key == "tolerance" && ReadTolerance(rest, c.tolerance))
            bTolerance = true;
        else if (key == "roundtrip" && ReadTolerance(rest, c.roundTrip))
            c.bRoundTrip = true;
        else if (key == "failure" && words.size() == 1)
            c.failure = words[0];
        else if (key == "source" && !rest.empty())
            c.source = rest;
        else
            ADD_FAILURE() << "line " << nLine << " is not understood: " << line;
    }
    finish();
    EXPECT_FALSE(cases.empty()) << "no cases in " RUMBEX_FIXTURES "/reference-points.txt";
    return cases;
}

namespace reference_cases
{
// Degrees from a "d m s" text, as typed or as the program shows it.
inline bool Degrees(const std::string& text, double& degrees)
{
    double d = 0.0, m = 0.0, s = 0.0;
    if (std::sscanf(text.c_str(), "%lf %lf %lf", &d, &m, &s) != 3)
        return false;
    degrees = d + m / 60.0 + s / 3600.0;
    return true;
}

inline bool Number(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// Ground distance between two nearby points given in degrees, metres; the equatorial radius
// overstates it a little, which only makes a check stricter.
// Two points, each as latitude and longitude; the distance is the same either way round.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
inline double GroundMetres(double latitude1, double west1, double latitude2, double west2)
{
    const double radius = 6378137.0, radians = std::acos(-1.0) / 180.0;
    const double north = (latitude1 - latitude2) * radians * radius;
    const double east = (west1 - west2) * radians * radius * std::cos(latitude1 * radians);
    return std::hypot(north, east);
}

// Whether texts shown agree with the expected ones within the tolerance: latitude and longitude
// when bGeodetic, else northing, easting and the zone or meridian, which must match as text.
inline ::testing::AssertionResult Agree(bool bGeodetic, const std::array<std::string, 3>& got,
                                        const std::array<std::string, 3>& expected,
                                        const CTolerance& tolerance)
{
    const auto shown = [&]()
    {
        return "\"" + got[0] + "\" \"" + got[1] + "\" \"" + got[2] + "\" where \"" + expected[0] +
               "\" \"" + expected[1] + "\" \"" + expected[2] + "\" was expected";
    };
    if (!bGeodetic && got[2] != expected[2])
        return ::testing::AssertionFailure() << "the zone differs: " << shown();
    if (tolerance.unit == CTolerance::Exact)
    {
        if (got[0] != expected[0] || got[1] != expected[1])
            return ::testing::AssertionFailure() << shown();
        return ::testing::AssertionSuccess();
    }
    double g[2] = {0.0, 0.0}, e[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i)
    {
        const bool bRead = bGeodetic ? Degrees(got[i], g[i]) && Degrees(expected[i], e[i])
                                     : Number(got[i], g[i]) && Number(expected[i], e[i]);
        if (!bRead)
            return ::testing::AssertionFailure() << "not a value: " << shown();
    }
    double off = 0.0;
    if (!bGeodetic)
        off = std::max(std::fabs(g[0] - e[0]), std::fabs(g[1] - e[1]));
    else if (tolerance.unit == CTolerance::Metres)
        off = GroundMetres(g[0], g[1], e[0], e[1]);
    else
        off = std::max(std::fabs(g[0] - e[0]), std::fabs(g[1] - e[1])) * 3600.0;
    if (off > tolerance.dValue)
        return ::testing::AssertionFailure()
               << "off by " << off << (tolerance.unit == CTolerance::Metres ? " m" : "\"") << ": "
               << shown();
    return ::testing::AssertionSuccess();
}

// The kind that undoes nKind: its input is nKind's output, and its output nKind's input.
inline int Opposite(int nKind)
{
    for (int n = 0; n < kKindCount; ++n)
        if (g_kinds[n].inputProjection == g_kinds[nKind].outputProjection &&
            g_kinds[n].outputProjection == g_kinds[nKind].inputProjection)
            return n;
    return -1;
}
} // namespace reference_cases

// The typed fields of a kind through the validators, as the dialog and rumbex-cli take them:
// the message that refuses them, or an empty text and the converter's inputs.
inline CString ValidateFields(int nKind, const TypedFields& input, CConverterInputs& in,
                              double degreesPerRadian)
{
    CInputValues values{g_kinds[nKind]};
    for (int i = 0; i < kFieldCount; ++i)
        values.strInput[i] = input[i].c_str();
    return ValidateInput(values, in, degreesPerRadian);
}

// Converts the case with the suite's converter and checks the message, or the results within
// their tolerance and, when the case asks, the way back: the results typed into the opposite
// kind, with the input's grid as the final one, give back the input.
inline void CheckReferenceCase(const CReferenceCase& c, const CaseConverter& convert)
{
    using namespace reference_cases;
    SCOPED_TRACE(c.Where() + ", " + c.source);
    const CCaseResult result = convert(c.nKind, c.input);
    if (c.IsFailure())
    {
        EXPECT_EQ(result.message, c.failure);
        return;
    }
    ASSERT_EQ(result.message, "");
    EXPECT_TRUE(Agree(IntoGeodetic(c.nKind), result.out, c.expect, c.tolerance));
    if (!c.bRoundTrip)
        return;
    const int nBack = Opposite(c.nKind);
    ASSERT_GE(nBack, 0);
    TypedFields back;
    back[0] = result.out[0];
    back[1] = result.out[1];
    back[2] = result.out[2];
    back[kFinalField] = TakesFinalGrid(g_kinds[nBack]) ? c.input[2] : "";
    const CCaseResult returned = convert(nBack, back);
    ASSERT_EQ(returned.message, "") << "on the way back";
    EXPECT_TRUE(
        Agree(IntoGeodetic(nBack), returned.out, {c.input[0], c.input[1], c.input[2]}, c.roundTrip))
        << "on the way back";
}
