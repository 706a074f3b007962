#pragma once
// UmeMath: matrices and linear systems on flat blocks of Extended values and on list matrices.
#include "lomaunit/numerics/Index2D.h"
#include "lomaunit/numerics/Matrices.h"
