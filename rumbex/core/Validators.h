#pragma once
// The field validators: one typed or read text in, the number the engine takes out.
// Each returns an empty text when the text is accepted, and only then writes value; otherwise it
// returns the one message naming the first fault and leaves value as it was. Which quantity of
// its pair the text is (GridAxis, GridEnd, AngleAxis) names it in the messages and, for a grid
// number or an angle, also sets its bounds.
// The text is taken by value: the caller's text is never changed.
// Numbers are read as atoi and atof read them (platform/text/Numbers.h); a zone, degree or
// minute text too long for 32 bits saturates and so meets the range messages. Parts of a
// meridian or an angle are separated by a space; white space after that space is skipped.

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"

// A grid coordinate: a northing (from the equator north, to the pole) or an easting (either side
// of the false easting, so the only one that may carry a minus sign).
enum class GridAxis
{
    Northing,
    Easting
};
// The grid a meridian or zone belongs to: the input's or the output's.
enum class GridEnd
{
    Initial,
    Final
};
// A geodetic coordinate: a latitude (up to 90 degrees) or a longitude (up to 180).
enum class AngleAxis
{
    Latitude,
    Longitude
};

// A northing or easting in metres; only an easting may carry a leading minus sign. An empty
// text reads as 0; any other text needs a digit ("-", "." and "-." are refused). A text that
// would be a number but for a space inside it, a minus sign before a northing or a decimal comma
// is refused with a message that names that fault.
CString ValidateNumber(CString text, double& value, GridAxis axis);
// A northing or easting of a record on the grid of projection (FileProjection::Tme or Utm): as
// ValidateNumber, and refused when it lies beyond the pole or beyond what the grid holds. Both
// bounds are the meridian arc from the equator to the pole at the grid's central scale (GridReach):
// a northing from 0 to that arc, an easting no farther than that arc from the false easting.
CString ValidateGridNumber(CString text, double& value, GridAxis axis, FileProjection projection);
// A typed northing or easting: as ValidateGridNumber, but an empty text is missing, not 0.
CString ValidateTypedGridNumber(CString text, double& value, GridAxis axis,
                                FileProjection projection);
// The arc of ValidateGridNumber on the grid of projection, in metres, cut to whole millimetres
// (toward the equator), so that the bound its messages print is the bound it applies.
double GridReach(FileProjection projection);
// A UTM zone 11..16, stored as its central meridian (CCoordConverter::ZoneMeridianDegrees) in
// radians.
CString ValidateZone(CString text, double& value, GridEnd end, double degreesPerRadian);
// The UTM zone chosen for a conversion into UTM: empty (or blanks only) is none, and zone is 0;
// anything else is the final zone of ValidateZone, with its messages, and zone is its number
// (left as it was when the text is refused).
CString ValidateChosenZone(CString text, double& zone);
// A central meridian "ggg mm", 85 to 120 whole degrees west, stored in radians.
CString ValidateCentralMeridian(CString text, double& value, GridEnd end, double degreesPerRadian);
// A typed central meridian: as ValidateCentralMeridian, and whole degrees alone ("99") are that
// many degrees and no minutes.
CString ValidateTypedCentralMeridian(CString text, double& value, GridEnd end,
                                     double degreesPerRadian);
// The final meridian as the records of a station file carry it, "ggg mm": a meridian typed as
// whole degrees alone gains its minutes, so that the file reads back; any other text is kept as
// typed.
CString WrittenCentralMeridian(const CString& typed);
// A latitude "g m s.sss" up to 90 degrees or a longitude up to 180, stored in radians.
CString ValidateAngle(CString text, double& value, AngleAxis axis, double degreesPerRadian);
// An angle as people write one, typed or read from a column: "g m s.sss" as ValidateAngle reads
// it, decimal degrees "g.ggg" and degrees and decimal minutes "g m.mmm" (the decimal point says
// which: whole degrees alone or whole minutes with no seconds are a part left out), each part
// maybe followed by its symbol (degrees ° or º, minutes ', seconds " or ''), with a
// hemisphere letter first or last (N; W or O), or a longitude with a minus sign (west, as GIS
// software writes it). Every form is turned into the "g m s.sss" it stands for, exactly (the
// decimal fraction times 60 is worked in digits), and read by ValidateAngle: the same radians
// to the last bit and the same messages for bounds.
CString ValidateAngleForms(CString text, double& value, AngleAxis axis, double degreesPerRadian);
