#pragma once
// LomaComp: the visual components. Each module header below brings its components.
#include "lomacomp/Export.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/LomaGB.h"
