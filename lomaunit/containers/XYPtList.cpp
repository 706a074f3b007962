/*
 * Builds point lists from arrays or other lists and computes their bounds. Both factory methods
 * fill a list held by a unique_ptr and release it last, so an exception while adding points frees
 * the partial list.
 */
#include "lomaunit/containers/XYPtList.h"

#include <memory>

namespace loma {

LOMA_IMPLEMENT_CLASS(TXYPtList, TCustomDataVector)

TXYPtList* TXYPtList::CreateFromXYPtArray(std::span<const TXYPt> APoints) {
  auto List = std::make_unique<TXYPtList>();
  for (const TXYPt& P : APoints) List->AddItem(P);
  return List.release();
}

TXYPtList* TXYPtList::CreateFromXYPtList(const TXYPtList* AList) {
  auto List = std::make_unique<TXYPtList>();
  if (AList) List->AddDataVector(AList);
  return List.release();
}

TXYRect TXYPtList::GetRect() const {
  if (GetCount() == 0) return NullXYRect;
  const TXYPt* P = GetXYPtArray();
  // Starting from the first point instead of zero keeps the bounds tight: (2,5) and (4,3) give
  // (2,3) to (4,5).
  Extended MinX = P[0].X, MinY = P[0].Y, MaxX = MinX, MaxY = MinY;
  for (vcl::LongInt I = 1; I < GetCount(); ++I) {
    const Extended X = P[I].X, Y = P[I].Y;
    if (X < MinX) MinX = X;
    if (Y < MinY) MinY = Y;
    if (X > MaxX) MaxX = X;
    if (Y > MaxY) MaxY = Y;
  }
  return XYRect(XYPt(MinX, MinY), XYPt(MaxX, MaxY));
}

TXYPtList* XYPtList(std::span<const TXYPt> APoints) {
  return TXYPtList::CreateFromXYPtArray(APoints);
}

}  // namespace loma
