#pragma once
// A station file's record read in one pass over the line: the fields are looked at where they
// stand, their digits read once, and nothing is copied but the station's name. It accepts and
// refuses exactly what ParseRecord does, with the same values to the last bit: a line it cannot
// settle on its own (a field the validators would refuse, a number written in a form other than
// plain digits and a point) goes to ParseRecord whole, so a refused record's reason is always
// the validator's own message, and the fields are checked in the same order.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"

#include <string_view>

// A plain decimal, as a grid number or the seconds of an angle are written: digits with at most
// one point among them and at least one digit, nothing else. True and value when the text is
// one and its value follows exactly from integer arithmetic (its digits, at most 19, as an
// integer below 2^53, and at most 22 decimals: that integer over the power of ten, both exact
// doubles, gives the correctly rounded quotient, as strtod gives); false for any other text, which
// the caller reads with ReadDouble.
bool ReadPlainDecimal(std::string_view text, double& value);

// ParseRecord's contract, argument for argument: 1 for a valid record, whose slots it writes,
// and 0 otherwise, with the refusing validator's message in pReason when it is given.
int ReadStationRecord(const CString& line, FileProjection projection, CString& station,
                      double& northing, double& easting, double& initialMeridian, double& latitude,
                      double& longitude, double degreesPerRadian, CString* pReason = nullptr);
