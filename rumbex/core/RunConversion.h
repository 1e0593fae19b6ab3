#pragma once
// The call into the engine: the one place that tells the eight conversions apart.

#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

class CCoordConverter;

// Runs the kind's conversion on the converter, with the inputs it reads.
void RunConversion(CCoordConverter& converter, const CKindInfo& kind, const CConverterInputs& in);
