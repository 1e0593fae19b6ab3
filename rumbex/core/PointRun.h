#pragma once
// The Convert command on one typed point: the conversion of the kind and the texts it shows,
// shared by the dialog's "Convertir" and rumbex-cli's --punto. Validation of the point
// (ValidateInput) comes first and is the caller's.
//
// A dialog calls it like this:
//   CCoordConverter converter;                    // one per command
//   CConverterInputs in;
//   ... ValidateInput(values, in, converter.m_dDegreesPerRadian) ...
//   CPointResult r{m_strOutNorth, m_strOutEast, m_strOutZone};
//   ConvertPoint(converter, kind, in, m_strInput[3], m_strStation, r);
//   copy r's three output texts back, m_strLog += JoinLines(PointLogLines(r), "\r\n") + "\r\n";

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

#include <vector>

class CCoordConverter;

// The texts one point conversion shows. The three output texts come in holding the dialog's
// current texts: the geodetic kinds set only north and east and leave the zone as it was.
struct CPointResult
{
    CString strOutNorth;
    CString strOutEast;
    CString strOutZone;
    // The three log lines, without line ends: the kind's title, the column heading, the values.
    CString strTitle;
    CString strHeading;
    CString strValues;
};

// Converts one validated point of the kind. strFinal is the output meridian or zone as typed
// (the fourth input field); it is shown as the zone text of the kinds that take one.
void ConvertPoint(CCoordConverter& converter, const CKindInfo& kind, const CConverterInputs& in,
                  const CString& strFinal, const CString& strStation, CPointResult& result);

// The lines a point adds to the log, in order and without line ends: title, heading, values.
std::vector<CString> PointLogLines(const CPointResult& result);
