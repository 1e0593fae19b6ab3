#include "rumbex/core/ConversionKind.h"

namespace
{
// The log's column headings: north and east, then what the output carries after them.
const char kZoneHeading[] = "       Norte \t      Este "
                            "               Zona";
const char kMeridianHeading[] = "       Norte \t      Este "
                                "                   MC";
const char kAnglesHeading[] = "       Latitud                  Longitud";

using F = FieldKind;
using O = OutputKind;
constexpr FileProjection Tme = FileProjection::Tme;
constexpr FileProjection Utm = FileProjection::Utm;
constexpr FileProjection Geo = FileProjection::Geo;
} // namespace

// Constant-initialized, so the resource script's static initializer can read it.
// clang-format off
constinit const CKindInfo g_kinds[kKindCount] = {
    // the kind, CLI name, selector item, log title;
    //     log heading, input and output projections, the four fields, what the output carries
    {GeoToUtm, "geo-utm", "de Geodésicas a UTM", "Conversión de Coordenadas Geodésicas a UTM",
        kZoneHeading, Geo, Utm, {F::Angle, F::Angle, F::None, F::ChosenZone}, O::Zone},
    {GeoToTme, "geo-tme", "de Geodésicas a TME", "Conversión de Coordenadas Geodésicas a TME",
        kMeridianHeading, Geo, Tme, {F::Angle, F::Angle, F::None, F::Meridian}, O::Meridian},
    {TmeToGeo, "tme-geo", "de TME a Geodésicas", "Conversión de Coordenadas TME a Geodésicas",
        kAnglesHeading, Tme, Geo, {F::Number, F::Number, F::Meridian, F::None}, O::Angles},
    {TmeToUtm, "tme-utm", "de TME a UTM", "Conversión de Coordenadas TME a UTM",
        kZoneHeading, Tme, Utm, {F::Number, F::Number, F::Meridian, F::ChosenZone}, O::Zone},
    {TmeToTme, "tme-tme", "de TME a TME", "Conversión de Coordenadas TME a TME",
        kMeridianHeading, Tme, Tme, {F::Number, F::Number, F::Meridian, F::Meridian}, O::Meridian},
    {UtmToGeo, "utm-geo", "de UTM a Geodésicas", "Conversión de Coordenadas UTM a Geodésicas",
        kAnglesHeading, Utm, Geo, {F::Number, F::Number, F::Zone, F::None}, O::Angles},
    {UtmToTme, "utm-tme", "de UTM a TME", "Conversión de Coordenadas UTM a TME",
        kMeridianHeading, Utm, Tme, {F::Number, F::Number, F::Zone, F::Meridian}, O::Meridian},
    {UtmZoneChange, "utm-zona", "cambio de Zonas UTM",
        "Conversión de Coordenadas: Cambio de zona UTM",
        kZoneHeading, Utm, Utm, {F::Number, F::Number, F::Zone, F::Zone}, O::Zone},
};
// clang-format on

const CKindInfo* FindKind(int nKind)
{
    return nKind >= 0 && nKind < kKindCount ? &g_kinds[nKind] : nullptr;
}
