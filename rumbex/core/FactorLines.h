#pragma once
// The point factors of a converted point as the program shows them: the scale factor and the
// convergence of the point's grid and, with a height, the elevation and combined factors. The
// dialog's log and rumbex-cli's point lines show them when asked to, after the point's lines.
//
// Which grid: the output grid; for a conversion from a grid to geodetic coordinates, the input
// grid. A UTM output is in the zone the conversion put the point in.
//
//   RunConversion(converter, kind, in);  // or ConvertPoint
//   const CPointGrid at = PointGridOf(kind, in, converter);
//   lines = FactorLines(at, bHeight ? &height : nullptr);

#include "engine/TmSeries.h"
#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

#include <vector>

class CCoordConverter;

// A point and the grid its factors are taken on.
struct CPointGrid
{
    CGeoPoint point;
    CTmGrid grid;
};

// The point and grid of a conversion of the kind that has run on converter with in.
CPointGrid PointGridOf(const CKindInfo& kind, const CConverterInputs& in,
                       const CCoordConverter& converter);

// "Factor de escala: 0.99961234", "Convergencia: -0 12 34.567", and with a height
// "Factor de elevación: …" and "Factor combinado: …"; no line ends.
std::vector<CString> FactorLines(const CPointGrid& at, const double* pHeight);

// A factor with 8 decimals, "0.99961234".
CString FactorText(double factor);
// An angle in radians as signed degrees, minutes and seconds to 0.001": "-0 12 34.567". The sign
// stands before the degrees, 0 or not; an angle that rounds to 0 has none.
CString SignedDmsText(double angle);

// A height above the ellipsoid as typed, in metres ("2240", "-12.5"): an empty text when it is
// accepted into height, else the message.
CString ValidateHeight(const CString& text, double& height);
