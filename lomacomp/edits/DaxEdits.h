#pragma once
// DaxEdits: the validating edits (text, integer, floating point) and their edit button.
#include "lomacomp/edits/DecimalSeparator.h"
#include "lomacomp/edits/EditButton.h"
#include "lomacomp/edits/EditTypes.h"
#include "lomacomp/edits/NumberEdits.h"
#include "lomacomp/edits/TextEdit.h"
