/*
 * Runs one point through the converter and gathers its texts for the output fields and the log.
 * The conversion must come before the values are composed, because they are taken from the same
 * converter.
 */
#include "rumbex/core/PointRun.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/RunConversion.h"

// The point's published row: the final zone or meridian as typed, then the station.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
void ConvertPoint(CCoordConverter& converter, const CKindInfo& kind, const CConverterInputs& in,
                  const CString& strFinal, const CString& strStation, CPointResult& result)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    RunConversion(converter, kind, in);
    result.strTitle = kind.pszLogTitle;
    result.strHeading = kind.pszLogHeading;
    CPointValues values;
    // A meridian typed as "99" goes in as "99 0", so the zone text and the log row agree.
    ComposePointValues(values, kind, converter, WrittenFinal(kind, strFinal));
    result.strOutNorth = values.strNorth;
    result.strOutEast = values.strEast;
    // Without this test a geodetic kind would replace the caller's zone text.
    if (values.bZone)
        result.strOutZone = values.strZone;
    ComposeRecordLine(result.strValues, values, strStation);
}

std::vector<CString> PointLogLines(const CPointResult& result)
{
    return {result.strTitle, result.strHeading, result.strValues};
}
