#include "rumbex/core/InputValidation.h"

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/Validators.h"

// The output grid's meridian or zone, for the kinds that take one from the user. GeoToUtm and
// TmeToUtm pick their zone from the longitude; the kinds that end in geodetic need none.
static CString ValidateFinalGrid(int kind, const CString& text, double& finalMeridian,
                                 double degreesPerRadian)
{
    switch (kind)
    {
    case GeoToTme:
    case TmeToTme:
    case UtmToTme:
        return ValidateCentralMeridian(text, finalMeridian, 2, degreesPerRadian);
    case UtmZoneChange:
        return ValidateZone(text, finalMeridian, 2, degreesPerRadian);
    default:
        return CString();
    }
}

// The typed point: its two coordinates, then the input grid's meridian or zone.
static CString ValidatePoint(const CInputValues& values, double& northing, double& easting,
                             double& initialMeridian, double& latitude, double& longitude,
                             double degreesPerRadian)
{
    CString message;
    switch (values.nKind)
    {
    case GeoToUtm:
    case GeoToTme:
        message = ValidateAngle(values.strInput[0], latitude, 1, degreesPerRadian);
        if (message.IsEmpty())
            message = ValidateAngle(values.strInput[1], longitude, 2, degreesPerRadian);
        return message;
    case TmeToGeo:
    case TmeToUtm:
    case TmeToTme:
    case UtmToGeo:
    case UtmToTme:
    case UtmZoneChange:
    {
        const bool tmeInput =
            values.nKind == TmeToGeo || values.nKind == TmeToUtm || values.nKind == TmeToTme;
        message = ValidateNumber(values.strInput[0], northing, 1);
        if (message.IsEmpty())
            message = ValidateNumber(values.strInput[1], easting, 2);
        if (message.IsEmpty() && tmeInput)
            message =
                ValidateCentralMeridian(values.strInput[2], initialMeridian, 1, degreesPerRadian);
        else if (message.IsEmpty())
            message = ValidateZone(values.strInput[2], initialMeridian, 1, degreesPerRadian);
        return message;
    }
    default:
        return CString();
    }
}

CString ValidateInput(const CInputValues& values, double& northing, double& easting,
                      double& initialMeridian, double& finalMeridian, double& latitude,
                      double& longitude, double degreesPerRadian)
{
    if (values.bProcessFile)
    {
        // Each record's own values are checked as the file is read; here only what holds for
        // the whole run. Whether the files open is the Convert command's concern.
        if (values.strInputFile.IsEmpty())
            return "No se ha especificado el archivo de entrada";
        if (values.strOutputFile.IsEmpty())
            return "No se ha especificado el archivo de salida";
        return ValidateFinalGrid(values.nKind, values.strFinalZone, finalMeridian,
                                 degreesPerRadian);
    }

    CString message = ValidatePoint(values, northing, easting, initialMeridian, latitude, longitude,
                                    degreesPerRadian);
    if (!message.IsEmpty())
        return message;
    return ValidateFinalGrid(values.nKind, values.strInput[3], finalMeridian, degreesPerRadian);
}
