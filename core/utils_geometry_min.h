#pragma once
// The first screen and pointer helpers went by this name; they are MyUtilsGeometry's now.
#include "core/utils_geometry.h"

using MyUtilsGeometryMin = MyUtilsGeometry;
