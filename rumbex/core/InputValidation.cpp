#include "rumbex/core/InputValidation.h"

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/Validators.h"

// One point field as the kind reads it; nField is the field's number in the messages (1 or 2).
// A northing or easting lies on the grid of the kind's input. Fields the kind does not read are
// accepted whatever they hold.
static CString ValidateField(FieldKind field, const CString& text, double& value, int nField,
                             const CKindInfo& kind, double degreesPerRadian)
{
    switch (field)
    {
    case FieldKind::Angle:
        return ValidateAngle(text, value, nField, degreesPerRadian);
    case FieldKind::Number:
        return ValidateTypedGridNumber(text, value, nField, kind.inputProjection);
    case FieldKind::Meridian:
        return ValidateCentralMeridian(text, value, nField, degreesPerRadian);
    case FieldKind::Zone:
        return ValidateZone(text, value, nField, degreesPerRadian);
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
    return ValidateField(kind->fields[kFinalField], text, finalMeridian, 2, *kind,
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
        ValidateField(kind->fields[0], input[0], geodetic ? in.dLatitude : in.dNorthing, 1, *kind,
                      degreesPerRadian);
    if (message.IsEmpty())
        message = ValidateField(kind->fields[1], input[1], geodetic ? in.dLongitude : in.dEasting,
                                2, *kind, degreesPerRadian);
    if (message.IsEmpty())
        message = ValidateField(kind->fields[2], input[2], in.dInitialMeridian, 1, *kind,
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
        return ValidateFinalGrid(FindKind(values.nKind), values.strFinalZone, in.dFinalMeridian,
                                 degreesPerRadian);
    }

    const CKindInfo* kind = FindKind(values.nKind);
    CString message = ValidatePoint(kind, values.strInput, in, degreesPerRadian);
    if (!message.IsEmpty())
        return message;
    return ValidateFinalGrid(kind, values.strInput[3], in.dFinalMeridian, degreesPerRadian);
}
