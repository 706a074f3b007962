#pragma once
// NibNumber: the format and range attributes and the number formatting with its blank values.
#include "lomaunit/numerics/EditAttr.h"
#include "lomaunit/numerics/NumberFormat.h"
