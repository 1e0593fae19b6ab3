// One body line in each record layout: split, validated, converted and composed into its
// output line. The first byte picks the layout and the kind; the rest is the line.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/RecordParser.h"
#include "rumbex/core/Validators.h"

#include <cmath>
#include <cstdint>

namespace
{
// The nth of the kinds that read records of projection, counting round.
const CKindInfo& KindReading(FileProjection projection, int n)
{
    const CKindInfo* readers[kKindCount];
    int count = 0;
    for (const CKindInfo& kind : g_kinds)
        if (kind.inputProjection == projection)
            readers[count++] = &kind;
    return *readers[n % count];
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int nLayout = data[0] % 3;
    const FileProjection projection = static_cast<FileProjection>(nLayout + 1);
    const CKindInfo& kind = KindReading(projection, data[0] / 3);
    const CString line(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    CCoordConverter converter;
    const double k = converter.m_dDegreesPerRadian;
    CConverterInputs in;
    in.dFinalMeridian = 99.5 / k;
    CString station = "antes";
    int nValid = ParseRecord(line, projection, station, in.dNorthing, in.dEasting,
                             in.dInitialMeridian, in.dLatitude, in.dLongitude, k);
    FUZZ_REQUIRE(nValid == 0 || nValid == 1);

    CString out;
    if (!nValid)
    {
        ComposeCommentLine(out, line);
        FUZZ_REQUIRE(out[0] == '#');
        FUZZ_REQUIRE(out.str() == line.str() || out.str() == "#" + line.str());
        return 0;
    }

    // A valid record: the station name is the end of the line, and the values are in range.
    FUZZ_REQUIRE(EndsWith(line.str(), station.str()));
    FUZZ_REQUIRE(line.IsEmpty() || line[0] != '#');
    if (projection == FileProjection::Tme)
        FUZZ_REQUIRE(in.dInitialMeridian * k >= 85.0 && in.dInitialMeridian * k < 121.0);
    if (projection == FileProjection::Utm)
    {
        // The meridian is one of the zones' own, exactly as the engine computes it.
        bool zoneMeridian = false;
        for (int zone = 11; zone <= 16; ++zone)
            zoneMeridian = zoneMeridian || in.dInitialMeridian == converter.ZoneMeridian(zone);
        FUZZ_REQUIRE(zoneMeridian);
    }
    if (projection == FileProjection::Geo)
        FUZZ_REQUIRE(in.dLatitude >= 0.0 && in.dLatitude * k <= 90.0 + 1e-9 &&
                     in.dLongitude >= 0.0 && in.dLongitude * k <= 180.0 + 1e-9);
    // A point west of the false origin has a negative easting; no northing is negative, none
    // lies past the pole, and no easting farther out than the grid holds.
    FUZZ_REQUIRE(in.dNorthing >= 0.0);
    if (projection != FileProjection::Geo)
        FUZZ_REQUIRE(in.dNorthing <= GridReach(projection) &&
                     std::fabs(in.dEasting - converter.m_dFalseEasting) <= GridReach(projection));

    // Whatever the engine makes of absurd values, it comes back as a line that ends in the
    // station name and holds no newline of its own.
    RunConversion(converter, kind, in);
    CPointValues values;
    ComposePointValues(values, kind, converter, "99 30");
    ComposeRecordLine(out, values, station);
    FUZZ_REQUIRE(EndsWith(out.str(), "\t" + station.str()));
    FUZZ_REQUIRE(out.str().find('\n') == std::string::npos ||
                 line.str().find('\n') != std::string::npos);
    return 0;
}
