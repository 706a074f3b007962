#pragma once
// DaxPshRad: the push radio button.
#include "lomacomp/controls/PushRadioButton.h"
