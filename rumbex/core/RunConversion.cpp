/*
 * Runs the conversion of one record and then gives its geodetic coordinates. RunConversion returns
 * nothing: the results stay in the converter, and ConvertedGeodetic reads them from there when the
 * input was a grid point. The two therefore need the same kind, inputs and converter, in that
 * order, with no other conversion between them.
 */
#include "rumbex/core/RunConversion.h"

#include "engine/CoordConverter.h"

void RunConversion(CCoordConverter& converter, const CKindInfo& kind, const CConverterInputs& in)
{
    switch (kind.id)
    {
    case GeoToUtm:
        // Zero stands for no chosen zone; any other value is passed on as it is.
        if (in.dChosenZone != 0.0)
            converter.GeoToUtmInZone(in.dLatitude, in.dLongitude, in.dChosenZone);
        else
            converter.GeoToUtm(in.dLatitude, in.dLongitude);
        break;
    case GeoToTme:
        converter.GeoToTme(in.dLatitude, in.dLongitude, in.dFinalMeridian);
        break;
    case TmeToGeo:
        converter.TmeToGeo(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case TmeToUtm:
        if (in.dChosenZone != 0.0)
            converter.TmeToUtmInZone(in.dNorthing, in.dEasting, in.dInitialMeridian,
                                     in.dChosenZone);
        else
            converter.TmeToUtm(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case TmeToTme:
        converter.TmeToTme(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    // A UTM station record's zone has already been turned into its central meridian in radians by
    // the reader, so dInitialMeridian serves UTM and TME inputs alike.
    case UtmToGeo:
        converter.UtmToGeo(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case UtmToTme:
        converter.UtmToTme(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    case UtmZoneChange:
        converter.UtmZoneChange(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    }
}

// Latitude before longitude, as every point of the core is written.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
void ConvertedGeodetic(const CKindInfo& kind, const CConverterInputs& in,
                       const CCoordConverter& converter, double& dLatitude, double& dLongitude)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    // With a geodetic input, as in GeoToUtm, the converter is not consulted at all.
    if (kind.inputProjection == FileProjection::Geo)
    {
        dLatitude = in.dLatitude;
        dLongitude = in.dLongitude;
        return;
    }
    dLatitude = converter.m_dLatitude;
    dLongitude = converter.m_dLongitude;
}
