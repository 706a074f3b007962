#pragma once
// LomaUnit, the non-visual runtime.
#include "lomaunit/containers/DaxTypes.h"
#include "lomaunit/containers/LTypes.h"
#include "lomaunit/containers/VeySystem.h"
#include "lomaunit/core/DaxClass.h"
#include "lomaunit/core/LClasses.h"
#include "lomaunit/core/LConst.h"
#include "lomaunit/core/VeyStream.h"
#include "lomaunit/dimensions/LKota.h"
#include "lomaunit/numerics/UmeMath.h"
#include "lomaunit/system/NibBitSet.h"
