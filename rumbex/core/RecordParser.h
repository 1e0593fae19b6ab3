#pragma once
// Record lines of a data file: fields separated by runs of spaces and tabs, then the station
// name, which runs from the single delimiter after the last field to the end of the line.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"

// Takes nCount fields (3, 4 or 6) from line into fields[0..nCount-1]; each field skips the run
// of delimiters before it and consumes the one delimiter that ends it. A field the line no longer
// holds is empty; fields beyond nCount are left alone. rest receives everything after the
// delimiter that ended the last field, unchanged, or the empty text when a field was missing.
// Fields are taken whole at any length.
void SplitFields(int nCount, const CString& line, CString (&fields)[6], CString& rest);

// Reads one body line (newline removed) in the layout of projection through the field
// validators and writes the slots of that layout: northing and easting in metres; the input
// grid's central meridian (from "ggg mm" or a zone), latitude and longitude in radians, west
// positive. The output grid's meridian is no part of a record: the run's is the one validated
// before it. The station name receives the rest of the line.
// Returns 1 for a valid record, 0 otherwise; slots of fields accepted before a rejected one may
// already hold new values. When pReason is given, a rejected record leaves there the message of
// the validator that rejected it (a valid one leaves it as it was).
int ParseRecord(const CString& line, FileProjection projection, CString& station, double& northing,
                double& easting, double& initialMeridian, double& latitude, double& longitude,
                double degreesPerRadian, CString* pReason = nullptr);
