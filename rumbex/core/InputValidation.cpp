#include "rumbex/core/InputValidation.h"

#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/Fault.h"
#include "rumbex/core/Validators.h"

namespace
{
// Point field nField (0 to 3, in dialog order, as FieldLabel counts) as the kind reads it: the
// first two are the coordinates, the third the input grid's meridian or zone, the fourth the
// output grid's. A northing or easting lies on the grid of the kind's input. Fields the kind
// does not read are accepted whatever they hold.
Fault ValidateField(const CKindInfo& kind, int nField, const CString& text, double& value,
                    double degreesPerRadian)
{
    const GridEnd end = nField == kFinalField ? GridEnd::Final : GridEnd::Initial;
    switch (kind.fields[nField])
    {
    case FieldKind::Angle:
        return FaultOf(ValidateAngleForms(text, value,
                                          nField == 0 ? AngleAxis::Latitude : AngleAxis::Longitude,
                                          degreesPerRadian));
    case FieldKind::Number:
        return FaultOf(ValidateTypedGridNumber(text, value,
                                               nField == 0 ? GridAxis::Northing : GridAxis::Easting,
                                               kind.inputProjection));
    case FieldKind::Meridian:
        return FaultOf(ValidateTypedCentralMeridian(text, value, end, degreesPerRadian));
    case FieldKind::Zone:
        return FaultOf(ValidateZone(text, value, end, degreesPerRadian));
    case FieldKind::ChosenZone:
        return FaultOf(ValidateChosenZone(text, value));
    case FieldKind::None:
        break;
    }
    return std::nullopt;
}

// The typed point: its two coordinates, then the input grid's meridian or zone. nField receives
// the index of the field at fault.
Fault ValidatePoint(const CKindInfo& kind, const CString (&input)[4], CConverterInputs& in,
                    double degreesPerRadian, int& nField)
{
    // The first two fields are latitude and longitude, or northing and easting.
    const bool geodetic = kind.fields[0] == FieldKind::Angle;
    double* values[] = {geodetic ? &in.dLatitude : &in.dNorthing,
                        geodetic ? &in.dLongitude : &in.dEasting, &in.dInitialMeridian};
    for (nField = 0; nField < kFinalField; ++nField)
        if (Fault fault =
                ValidateField(kind, nField, input[nField], *values[nField], degreesPerRadian))
            return fault;
    return std::nullopt;
}
} // namespace

CString ValidateInput(const CInputValues& values, CConverterInputs& in, double degreesPerRadian,
                      int* pnField)
{
    int nField = -1;
    if (!pnField)
        pnField = &nField;
    *pnField = -1;
    if (values.bProcessFile)
    {
        // Each record's own values are checked as the file is read; here only what holds for
        // the whole run. Whether the files open is the Convert command's concern.
        if (values.strInputFile.IsEmpty())
            return "No se ha especificado el archivo de entrada";
        if (values.strOutputFile.IsEmpty())
            return "No se ha especificado el archivo de salida";
        // The input grid's zone or meridian of delimited text, when one was typed.
        if (TakesInitialGridField(values.kind, values.strInputFile) &&
            !values.strInput[2].IsEmpty())
        {
            if (Fault fault = ValidateField(values.kind, 2, values.strInput[2], in.dInitialMeridian,
                                            degreesPerRadian))
                return std::move(*fault);
        }
    }
    else if (Fault fault =
                 ValidatePoint(values.kind, values.strInput, in, degreesPerRadian, *pnField))
        return std::move(*fault);
    *pnField = kFinalField;
    // The output grid's meridian or zone, for the kinds that take one from the user: the fourth
    // field of a point, FINAL of a file run. GeoToUtm and TmeToUtm take a zone the user chose,
    // else the longitude's; the kinds that end in geodetic need none.
    const CString& strFinal = values.bProcessFile ? values.strFinal : values.strInput[kFinalField];
    const bool bChosenZone = values.kind.fields[kFinalField] == FieldKind::ChosenZone;
    CString message = MessageOf(ValidateField(values.kind, kFinalField, strFinal,
                                              bChosenZone ? in.dChosenZone : in.dFinalMeridian,
                                              degreesPerRadian));
    if (message.IsEmpty())
        *pnField = -1;
    return message;
}

bool IsAcceptedField(const CKindInfo& kind, int nField, const CString& text,
                     double degreesPerRadian)
{
    double value = 0.0;
    return !ValidateField(kind, nField, text, value, degreesPerRadian);
}

bool TakesInitialGridField(const CKindInfo& kind, const CString& strInputFile)
{
    const FieldKind grid = kind.fields[2];
    if (grid != FieldKind::Zone && grid != FieldKind::Meridian)
        return false;
    return IsDelimitedName(strInputFile);
}

CString WrittenFinal(const CKindInfo& kind, const CString& strFinal)
{
    return kind.fields[kFinalField] == FieldKind::Meridian ? WrittenCentralMeridian(strFinal)
                                                           : strFinal;
}
