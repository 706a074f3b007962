#pragma once
// Index routines of flat two-dimensional blocks of Extended values, held column by column: the value in
// row i, column j of a block with n rows lies at position j * n + i (counted from 0). The arithmetic is
// overflow-checked: a result that does not fit 32 bits raises EIntOverflow.
#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma {

// AA * AB: the number of values of an AA x AB block.
LOMA_UNIT_API vcl::Integer Size2D(vcl::Integer AA, vcl::Integer AB);
// AJ * AN + AI: row AI, column AJ counted from 0, AN rows.
LOMA_UNIT_API vcl::Integer Index2DBase0(vcl::Integer AI, vcl::Integer AJ, vcl::Integer AN);
// (AJ - 1) * AN + AI - 1: row AI, column AJ counted from 1, AN rows.
LOMA_UNIT_API vcl::Integer Index2DBase1(vcl::Integer AI, vcl::Integer AJ, vcl::Integer AN);

}  // namespace loma
