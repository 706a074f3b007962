#pragma once
// LomaUnit, the non-visual runtime.
#include "lomaunit/containers/VeySystem.h"
#include "lomaunit/core/DaxClass.h"
#include "lomaunit/core/LClasses.h"
#include "lomaunit/core/LConst.h"
#include "lomaunit/core/VeyStream.h"
