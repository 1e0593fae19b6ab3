// The station file's one-pass reader against ParseRecord, which reads the same line through the
// field validators: the same verdict, the same values to the last bit, the same station name and
// the same message. And the angle texts, written from integers, against printf's text of the
// same split; and the one pass on a line read in place, in a buffer that goes on past it. The
// first byte picks: 0 to 2 a record layout, whose line is the rest; 3 two angles, the next
// sixteen bytes, any doubles at all.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/RecordParser.h"
#include "rumbex/core/StationRecord.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
// The slots a record writes, each starting from the same bits on both sides.
struct CSlots
{
    double dNorthing = 1.5;
    double dEasting = -2.5;
    double dMeridian = 3.5;
    double dLatitude = -4.5;
    double dLongitude = 5.5;
};

bool SameBits(const CSlots& a, const CSlots& b)
{
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    return bits(a.dNorthing) == bits(b.dNorthing) && bits(a.dEasting) == bits(b.dEasting) &&
           bits(a.dMeridian) == bits(b.dMeridian) && bits(a.dLatitude) == bits(b.dLatitude) &&
           bits(a.dLongitude) == bits(b.dLongitude);
}

void CompareRecord(FileProjection projection, const CString& line, double degreesPerRadian)
{
    CSlots expected, actual;
    CString expectedStation = "antes", actualStation = "antes";
    CString expectedReason = "sin motivo", actualReason = "sin motivo";
    const int nExpected = ParseRecord(line, projection, expectedStation, expected.dNorthing,
                                      expected.dEasting, expected.dMeridian, expected.dLatitude,
                                      expected.dLongitude, degreesPerRadian, &expectedReason);
    const int nActual = ReadStationRecord(line, projection, actualStation, actual.dNorthing,
                                          actual.dEasting, actual.dMeridian, actual.dLatitude,
                                          actual.dLongitude, degreesPerRadian, &actualReason);
    FUZZ_REQUIRE(nActual == nExpected);
    FUZZ_REQUIRE(actualStation.str() == expectedStation.str());
    FUZZ_REQUIRE(actualReason.str() == expectedReason.str());
    FUZZ_REQUIRE(SameBits(actual, expected));

    // Read where it lies, as a chunk of a file run holds it: a NUL where its newline was, and
    // the next line's fields after that, which the read must never reach.
    const std::string chunk = line.str() + '\0' + " 1 2 3 4 5 6 siguiente";
    CSlots inPlace;
    std::string_view name = "antes";
    const bool bPlain =
        ReadPlainRecord(std::string_view(chunk.data(), line.str().size()), projection, name,
                        inPlace.dNorthing, inPlace.dEasting, inPlace.dMeridian, inPlace.dLatitude,
                        inPlace.dLongitude, degreesPerRadian);
    // What it settles is settled as the whole reader does; what it leaves, it leaves untouched.
    FUZZ_REQUIRE(!bPlain || nExpected == 1);
    FUZZ_REQUIRE(!bPlain || name == expectedStation.str());
    FUZZ_REQUIRE(SameBits(inPlace, bPlain ? expected : CSlots()));
}

std::string PrintfDms(int nDegrees, int nMinutes, double dSeconds)
{
    char text[512];
    const int n =
        std::snprintf(text, sizeof text, "% 3d % 2d %02.5lf", nDegrees, nMinutes, dSeconds);
    FUZZ_REQUIRE(n > 0 && static_cast<size_t>(n) < sizeof text);
    return std::string(text, static_cast<size_t>(n));
}

void CompareAngles(double dLatitude, double dLongitude)
{
    CCoordConverter converter;
    converter.m_dLatitude = dLatitude;
    converter.m_dLongitude = dLongitude;
    converter.MakeDmsTexts();

    CCoordConverter split;
    split.SplitDms(std::fabs(dLatitude), split.m_dDegreesPerRadian);
    FUZZ_REQUIRE(converter.m_strLatitude.str() ==
                 PrintfDms(split.m_nDegrees, split.m_nMinutes, split.m_dSeconds));
    split.SplitDms(std::fabs(dLongitude), split.m_dDegreesPerRadian);
    FUZZ_REQUIRE(converter.m_strLongitude.str() ==
                 PrintfDms(split.m_nDegrees, split.m_nMinutes, split.m_dSeconds));

    // The texts a file run writes straight into its lines are the same.
    char line[CCoordConverter::kAngleTextRoom];
    FUZZ_REQUIRE(std::string(line, CCoordConverter::AngleText(line, converter.m_dLatitude,
                                                              converter.m_dDegreesPerRadian)) ==
                 converter.m_strLatitude.str());
    FUZZ_REQUIRE(std::string(line, CCoordConverter::AngleText(line, converter.m_dLongitude,
                                                              converter.m_dDegreesPerRadian)) ==
                 converter.m_strLongitude.str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const CCoordConverter converter;
    const int nSelector = data[0] % 4;
    if (nSelector < 3)
    {
        const CString line(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        CompareRecord(static_cast<FileProjection>(nSelector + 1), line,
                      converter.m_dDegreesPerRadian);
        return 0;
    }
    double angles[2] = {0.0, 0.0};
    std::memcpy(angles, data + 1, std::min(size - 1, sizeof angles));
    CompareAngles(angles[0], angles[1]);
    return 0;
}
