#pragma once
// A station file's record read in one pass over the line: each field is read where it stands,
// its digits once, as the scan goes past them, and nothing is copied but the station's name. It
// accepts and refuses exactly what ParseRecord does, with the same values to the last bit: a
// line it cannot settle on its own (a field the validators would refuse, or a number written in
// a form other than plain digits and a point) goes to ParseRecord whole, so a refused record's
// reason is always the validator's own message, and the fields are checked in the same order.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"

#include <string_view>

// ParseRecord's contract, argument for argument: 1 for a valid record, whose slots it writes,
// and 0 otherwise, with the refusing validator's message in pReason when it is given.
int ReadStationRecord(const CString& line, FileProjection projection, CString& station,
                      double& northing, double& easting, double& initialMeridian, double& latitude,
                      double& longitude, double degreesPerRadian, CString* pReason = nullptr);

// The one pass alone, on a line read where it lies, which a NUL must follow: true for a record
// whose every field is plainly valid, with its values in the slots and its station's name as a
// view into the line; false, with nothing written, for a line only ReadStationRecord settles.
bool ReadPlainRecord(std::string_view line, FileProjection projection, std::string_view& station,
                     double& northing, double& easting, double& initialMeridian, double& latitude,
                     double& longitude, double degreesPerRadian);
