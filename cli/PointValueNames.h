#pragma once
// The names of a kind's point values, as --help's table of kinds, its usage errors and the
// manual page's table give them: the fields the dialog shows for the kind, in order.

#include "rumbex/core/ConversionKind.h"

#include <string>

// "LATITUD LONGITUD", "NORTE ESTE ZONA MC_FINAL" and so on.
std::string PointValueNames(const CKindInfo& kind);
