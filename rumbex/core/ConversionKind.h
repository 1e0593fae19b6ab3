#pragma once
// The eight conversions, in the order of the dialog's kind selector; the value is the item index.

enum ConversionKind
{
    GeoToUtm = 0,
    GeoToTme = 1,
    TmeToGeo = 2,
    TmeToUtm = 3,
    TmeToTme = 4,
    UtmToGeo = 5,
    UtmToTme = 6,
    UtmZoneChange = 7
};
