#pragma once
// The quicksort of the containers: a pivot copied from the middle of the range, two copies that scan
// from both ends and are written back crosswise, then the two parts. The compare function gets the
// scanned copy first and the pivot second. The smaller part is sorted first by recursion and the larger
// one by the loop, so the depth stays logarithmic; the parts are disjoint, so this order gives the
// same result. The scans stop at the ends of the range, so a compare function that contradicts itself
// leaves the items unordered but never reads outside them.
#include "platform/rtl/Types.h"

namespace loma {

enum TSortBuffer { sbA = 0, sbB = 1, sbPivot = 2 };

// AOps offers Load(Buffer, Position) (copy an item into a buffer), Save(Buffer, Position) (copy a buffer
// into an item's place) and Compare(Buffer1, Buffer2) returning a signed 32-bit result.
template <class P>
void QuickSortRange(P& AOps, vcl::LongInt L, vcl::LongInt R) {
  while (L < R) {
    vcl::LongInt I = L;
    vcl::LongInt J = R;
    AOps.Load(sbPivot, L + (R - L) / 2);
    do {
      AOps.Load(sbA, I);
      AOps.Load(sbB, J);
      while (AOps.Compare(sbA, sbPivot) < 0 && I < R) AOps.Load(sbA, ++I);
      while (AOps.Compare(sbB, sbPivot) > 0 && J > L) AOps.Load(sbB, --J);
      if (I <= J) {
        AOps.Save(sbB, I);
        AOps.Save(sbA, J);
        ++I;
        --J;
      }
    } while (I <= J);
    if (J - L < R - I) {
      if (J > L) QuickSortRange(AOps, L, J);
      L = I;
    } else {
      if (I < R) QuickSortRange(AOps, I, R);
      R = J;
    }
  }
}

}  // namespace loma
