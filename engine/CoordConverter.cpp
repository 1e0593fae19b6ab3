#include "engine/CoordConverter.h"
// (being written)
CCoordConverter::CCoordConverter() {}
CCoordConverter::~CCoordConverter() {}
