#pragma once
// DaxCells: the cell kinds a grid column can name: the edit cells (plain, text, integer, floating
// point), the check and drop-down cells, and the static label and bitmap cells.
#include "lomacomp/grid/CheckCell.h"
#include "lomacomp/grid/ControlCell.h"
#include "lomacomp/grid/DropDownCell.h"
#include "lomacomp/grid/EditCells.h"
#include "lomacomp/grid/NumberCells.h"
#include "lomacomp/grid/StaticCells.h"
