#pragma once
// DaxCellGd: the cell grid (TCellGrid), its model (columns, rows, header cells, appearance), its
// client areas and the drawing base of the cell objects.
#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/GridAppereance.h"
#include "lomacomp/grid/GridBars.h"
#include "lomacomp/grid/GridCells.h"
#include "lomacomp/grid/GridClient.h"
#include "lomacomp/grid/GridModel.h"
#include "lomacomp/grid/GridTypes.h"
