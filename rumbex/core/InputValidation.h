#pragma once
// Checks, before a conversion starts, the dialog values that the chosen kind needs, and turns
// them into the converter's inputs.

#include "platform/text/CString.h"

// The dialog values that validation reads; the dialog fills it from its members.
struct CInputValues
{
    int nKind = -1;           // ConversionKind, 0..7
    int bProcessFile = 0;     // file mode when non-zero
    CString strInput[4];      // the four point fields, in dialog order
    CString strFinalZone;     // file mode: the output grid's meridian or zone
    CString strInputFile;
    CString strOutputFile;
};

// Returns an empty text when every value examined is accepted (the out-values the kind needs are
// then written), else the message of the first fault.
CString ValidateInput(const CInputValues& values, double& northing, double& easting,
                      double& initialMeridian, double& finalMeridian, double& latitude,
                      double& longitude, double degreesPerRadian);
