/*
 * Takes each reference case from typed fields to converted output, and checks the log lines built
 * from the same result along the way. The lambda convert does the work: ValidateFields either
 * gives a message, which ends the case there, or fills the inputs that ConvertPoint turns into a
 * CPointResult. The fields shown go back to CheckReferenceCase, while the log block is compared
 * inside the lambda.
 */
#include "rumbex/core/PointRun.h"

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/LogLines.h"
#include "tests/support/ReferenceCases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
TEST(ConvertPoint, GivesTheOutputFieldsAndTheLogLines)
{
    const char* grid = "       Norte \t      Este ";
    const std::string zone = std::string(grid) + "               Zona";
    const std::string mc = std::string(grid) + "                   MC";
    const std::string geo = "       Latitud                  Longitud";
    // Indexed by conversion kind, as g_kinds is, so both must keep the same order; swapping two
    // entries would hold a kind against another's title.
    const std::pair<const char*, std::string> logLines[] = {
        {"Conversión de Coordenadas Geodésicas a UTM", zone},
        {"Conversión de Coordenadas Geodésicas a TME", mc},
        {"Conversión de Coordenadas TME a Geodésicas", geo},
        {"Conversión de Coordenadas TME a UTM", zone},
        {"Conversión de Coordenadas TME a TME", mc},
        {"Conversión de Coordenadas UTM a Geodésicas", geo},
        {"Conversión de Coordenadas UTM a TME", mc},
        {"Conversión de Coordenadas: Cambio de zona UTM", zone},
    };
    // The point through the validators and ConvertPoint, with the log block it adds.
    auto convert = [&](int nKind, const TypedFields& input)
    {
        // Converter, inputs and result are new for each call, so no case can pass on what an
        // earlier one left behind.
        CCoordConverter converter;
        CConverterInputs in;
        CCaseResult shown;
        shown.message =
            Cp1252ToUtf8(ValidateFields(nKind, input, in, converter.m_dDegreesPerRadian).str());
        if (!shown.message.empty())
            return shown;
        // The zone field comes in as "antes"; the kinds into geodetic leave it so.
        const CKindInfo& kind = g_kinds[nKind];
        const bool bGeo = kind.output == OutputKind::Angles;
        CPointResult result;
        result.strOutZone = "antes";
        const std::string station = bGeo ? "Cerro" : "";
        ConvertPoint(converter, kind, in, input[kFinalField].c_str(), station.c_str(), result);
        shown.out = {result.strOutNorth.str(), result.strOutEast.str(),
                     bGeo ? "" : result.strOutZone.str()};
        if (bGeo)
        {
            EXPECT_EQ(result.strOutZone.str(), "antes");
        }
        // A grid kind gives north, east and zone with a tab behind each and an empty station; a
        // geodetic kind gives two angles and then Cerro, with no zone column.
        const std::string values =
            shown.out[0] + "\t" + shown.out[1] + "\t" + (bGeo ? "" : shown.out[2] + "\t") + station;
        const auto& [title, heading] = logLines[nKind];
        // The separator closes every line, the last one too, hence the bar at the end.
        EXPECT_EQ(JoinLines(PointLogLines(result), "|").str(),
                  std::string(title) + "|" + heading + "|" + values + "|");
        return shown;
    };
    for (const CReferenceCase& c : ReferenceCases())
        CheckReferenceCase(c, convert);
}
} // namespace
