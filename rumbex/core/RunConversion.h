#pragma once
// The call into the engine: the one place that tells the eight conversions apart.

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

class CCoordConverter;

// Runs the kind's conversion on the converter, with the inputs it reads.
void RunConversion(CCoordConverter& converter, const CKindInfo& kind, const CConverterInputs& in);

// The point's geodetic coordinates once RunConversion has run on in: radians, latitude north
// positive, longitude west positive. A geodetic input's own for the kinds from geodetic
// coordinates; for the rest the engine's, which every conversion out of a grid computes on
// its way.
void ConvertedGeodetic(const CKindInfo& kind, const CConverterInputs& in,
                       const CCoordConverter& converter, double& dLatitude, double& dLongitude);
