#pragma once
// Matrices and linear systems on flat blocks of Extended values.
#include "lomaunit/numerics/Index2D.h"
