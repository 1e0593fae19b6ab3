#include "rumbex/core/InputValidation.h"

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/Validators.h"

// Point field nField (0 to 3, in dialog order, as FieldLabel counts) as the kind reads it: the
// first two are the coordinates, the third the input grid's meridian or zone, the fourth the
// output grid's. A northing or easting lies on the grid of the kind's input. Fields the kind
// does not read are accepted whatever they hold.
static CString ValidateField(FieldKind field, const CString& text, double& value, int nField,
                             const CKindInfo& kind, double degreesPerRadian)
{
    const GridEnd end = nField == kFinalField ? GridEnd::Final : GridEnd::Initial;
    switch (field)
    {
    case FieldKind::Angle:
        return ValidateAngle(text, value, nField == 0 ? AngleAxis::Latitude : AngleAxis::Longitude,
                             degreesPerRadian);
    case FieldKind::Number:
        return ValidateTypedGridNumber(text, value,
                                       nField == 0 ? GridAxis::Northing : GridAxis::Easting,
                                       kind.inputProjection);
    case FieldKind::Meridian:
        return ValidateCentralMeridian(text, value, end, degreesPerRadian);
    case FieldKind::Zone:
        return ValidateZone(text, value, end, degreesPerRadian);
    case FieldKind::None:
        break;
    }
    return CString();
}

// The output grid's meridian or zone, for the kinds that take one from the user. GeoToUtm and
// TmeToUtm pick their zone from the longitude; the kinds that end in geodetic need none.
static CString ValidateFinalGrid(const CKindInfo* kind, const CString& text, double& finalMeridian,
                                 double degreesPerRadian)
{
    if (kind == nullptr)
        return CString();
    return ValidateField(kind->fields[kFinalField], text, finalMeridian, kFinalField, *kind,
                         degreesPerRadian);
}

// The typed point: its two coordinates, then the input grid's meridian or zone.
static CString ValidatePoint(const CKindInfo* kind, const CString (&input)[4], CConverterInputs& in,
                             double degreesPerRadian)
{
    if (kind == nullptr)
        return CString();
    // The first two fields are latitude and longitude, or northing and easting.
    const bool geodetic = kind->fields[0] == FieldKind::Angle;
    CString message =
        ValidateField(kind->fields[0], input[0], geodetic ? in.dLatitude : in.dNorthing, 0, *kind,
                      degreesPerRadian);
    if (message.IsEmpty())
        message = ValidateField(kind->fields[1], input[1], geodetic ? in.dLongitude : in.dEasting,
                                1, *kind, degreesPerRadian);
    if (message.IsEmpty())
        message = ValidateField(kind->fields[2], input[2], in.dInitialMeridian, 2, *kind,
                                degreesPerRadian);
    return message;
}

CString ValidateInput(const CInputValues& values, CConverterInputs& in, double degreesPerRadian)
{
    if (values.bProcessFile)
    {
        // Each record's own values are checked as the file is read; here only what holds for
        // the whole run. Whether the files open is the Convert command's concern.
        if (values.strInputFile.IsEmpty())
            return "No se ha especificado el archivo de entrada";
        if (values.strOutputFile.IsEmpty())
            return "No se ha especificado el archivo de salida";
        return ValidateFinalGrid(FindKind(values.nKind), values.strTarget, in.dFinalMeridian,
                                 degreesPerRadian);
    }

    const CKindInfo* kind = FindKind(values.nKind);
    CString message = ValidatePoint(kind, values.strInput, in, degreesPerRadian);
    if (!message.IsEmpty())
        return message;
    return ValidateFinalGrid(kind, values.strInput[3], in.dFinalMeridian, degreesPerRadian);
}
