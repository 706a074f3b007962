#pragma once
// DaxProcs: scalar helpers and plane geometry (points, rectangles, arcs, polygons, regions).
#include "lomaunit/numerics/Outlines.h"
#include "lomaunit/numerics/PlaneGeometry.h"
#include "lomaunit/numerics/ScalarMath.h"
