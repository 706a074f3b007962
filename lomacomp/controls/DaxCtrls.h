#pragma once
// DaxCtrls: the bitmap check box (TCheck, DrawCheck) and the drop-down (TDropDown, TDropDownList).
#include "lomacomp/controls/Check.h"
#include "lomacomp/controls/ControlsResources.h"
#include "lomacomp/controls/DropDown.h"
