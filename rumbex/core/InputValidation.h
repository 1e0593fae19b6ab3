#pragma once
// Checks, before a conversion starts, the dialog values that the chosen kind needs, and turns
// them into the converter's inputs.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"

// The dialog values that validation reads; the dialog fills it from its members, once it has
// looked its selector's kind up.
struct CInputValues
{
    explicit CInputValues(const CKindInfo& kindChosen) : kind(kindChosen) {}

    const CKindInfo& kind;
    int bProcessFile = 0; // file mode when non-zero
    CString strInput[4];  // the four point fields, in dialog order
    CString strFinal;     // file mode: the output grid's meridian or zone, as typed
    CString strInputFile;
    CString strOutputFile;
};

// The six converter inputs as ValidateInput and ParseRecord fill them: metres, and radians with
// latitudes north positive, longitudes and central meridians west positive. A zone is kept as
// its central meridian, so dFinalMeridian is the output grid's meridian for every kind.
struct CConverterInputs
{
    double dNorthing = 0.0;
    double dEasting = 0.0;
    double dInitialMeridian = 0.0;
    double dFinalMeridian = 0.0;
    double dLatitude = 0.0;
    double dLongitude = 0.0;
    // The UTM zone chosen for the output of the kinds into UTM, 11 to 16; 0 when none was, and
    // each point takes the zone its longitude falls in.
    double dChosenZone = 0.0;
};

// Returns an empty text when every value examined is accepted (the inputs the kind needs are
// then written into in, the others left as they were), else the message of the first fault.
// When pnField is given it receives the index (0 to 3, in dialog order) of the point field at
// fault, kFinalField for a file run's FINAL, and -1 for a file name or when all is accepted: a
// front end puts the focus there.
CString ValidateInput(const CInputValues& values, CConverterInputs& in, double degreesPerRadian,
                      int* pnField = nullptr);

// Whether point field nField (0 to 3) of the kind accepts text as typed.
bool IsAcceptedField(const CKindInfo& kind, int nField, const CString& text,
                     double degreesPerRadian);

// Whether a file run of this kind and input takes the input grid's zone or meridian from the
// third point field: a grid read from delimited text (".csv" or ".txt", in any case), which may
// have no column for it. Empty there, the file's own column gives it.
bool TakesInitialGridField(const CKindInfo& kind, const CString& strInputFile);

// The final zone or meridian as the output's records and the dialog's result carry it: the text
// as typed, but a final meridian typed as whole degrees alone ("99") written "99 0", as every
// station file writes its meridians, so that the output reads back.
CString WrittenFinal(const CKindInfo& kind, const CString& strFinal);
