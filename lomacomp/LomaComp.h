#pragma once
// LomaComp: the visual components. Each module header below brings its components.
#include "lomacomp/Export.h"
#include "lomacomp/display/DaxBMView.h"
#include "lomacomp/display/DaxCursor.h"
#include "lomacomp/display/HobURLLbl.h"
#include "lomacomp/display/IndLabel.h"
