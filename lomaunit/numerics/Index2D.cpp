/*
 * Computes flat block sizes and positions through checked integer steps alone; no index is
 * compared with the block's bounds.
 */
#include "lomaunit/numerics/Index2D.h"

#include "platform/rtl/Checked.h"

namespace loma {

using vcl::CheckedAdd;
using vcl::CheckedMul;
using vcl::CheckedSub;

vcl::Integer Size2D(vcl::Integer AA, vcl::Integer AB) {
  return CheckedMul(AA, AB);
}

vcl::Integer Index2DBase0(vcl::Integer AI, vcl::Integer AJ, vcl::Integer AN) {
  return CheckedAdd(CheckedMul(AJ, AN), AI);
}

vcl::Integer Index2DBase1(vcl::Integer AI, vcl::Integer AJ, vcl::Integer AN) {
  // The 1 comes off last, so a sum of 2147483648 raises although the position would fit; row 2,
  // column 3, 4 rows: 8 + 2 - 1 = 9.
  return CheckedSub(CheckedAdd(CheckedMul(CheckedSub(AJ, 1), AN), AI), 1);
}

}  // namespace loma
