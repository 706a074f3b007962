#pragma once
// The place of a new item in a sorted container: probe the middle item once, then look upward (probe
// less than the new item) or downward (probe equal or greater) for the first item not less than the
// new one, so the new item goes before the items equal to it.
//
// When the items are known to be in order the look is a binary search, which finds the same place as a
// linear scan because "not less than the new item" then holds for a tail of the items only; otherwise
// the items are scanned one by one.
#include "platform/rtl/Types.h"

namespace loma {

struct TSortedPlace {
  vcl::LongInt Position;
  // False when the probe's compare result was none of -1, 0, 1; Position is then the probe.
  bool Declared;
};

// ACompareAt(P) compares the item at position P (from 0) with the new item. ACount >= 1.
template <class F>
TSortedPlace FindSortedPlace(vcl::LongInt ACount, bool AInOrder, F&& ACompareAt) {
  // First position in [ALow, AHigh) whose item is not less than the new one, or AHigh.
  auto Search = [&](vcl::LongInt ALow, vcl::LongInt AHigh) {
    while (ALow < AHigh) {
      const vcl::LongInt Mid = ALow + (AHigh - ALow) / 2;
      if (ACompareAt(Mid) >= 0)
        AHigh = Mid;
      else
        ALow = Mid + 1;
    }
    return ALow;
  };
  const vcl::LongInt M = (ACount - 1) / 2;
  const vcl::LongInt C = ACompareAt(M);
  if (C == -1) {
    if (AInOrder) return {Search(M + 1, ACount), true};
    vcl::LongInt P = M + 1;
    while (P < ACount && ACompareAt(P) < 0) ++P;
    return {P, true};
  }
  if (C == 0 || C == 1) {
    if (AInOrder) return {Search(0, M), true};
    vcl::LongInt P = M - 1;
    while (P >= 0 && ACompareAt(P) >= 0) --P;
    return {P + 1, true};
  }
  return {M, false};
}

}  // namespace loma
