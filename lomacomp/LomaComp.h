#pragma once
// LomaComp: the visual components. Each module header below brings its components.
#include "lomacomp/Export.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/DaxBMView.h"
#include "lomacomp/display/DaxCursor.h"
#include "lomacomp/display/HobURLLbl.h"
#include "lomacomp/display/IndLabel.h"
#include "lomacomp/display/LomaGB.h"
#include "lomacomp/edits/DaxEdits.h"
#include "lomacomp/edits/NibFUtil.h"
#include "lomacomp/edits/VeyUtil.h"
#include "lomacomp/grid/DaxCellGd.h"
