#pragma once
// TXYPtList: a data vector of TXYPt points (20-byte items). Its raw item block is an array of TXYPt.
// Stored form: that of the data vector, then the list's own version word (0).
#include <span>

#include "lomaunit/containers/LTypes.h"
#include "lomaunit/containers/TypedList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EXYPtList, vcl::Exception, "")

class LOMA_UNIT_API TXYPtList : public TTypedList<TXYPtList, TXYPt, EXYPtList, 0> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;
  // A new TXYPtList holding the points of the array / of AList (nil: none), in order.
  static TXYPtList* CreateFromXYPtArray(std::span<const TXYPt> APoints);
  static TXYPtList* CreateFromXYPtList(const TXYPtList* AList);

  TXYPt GetPt(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void PutPt(vcl::LongInt AIndex, const TXYPt& AP) { SetItem(AIndex, &AP); }
  vcl::LongInt AddItem(const TXYPt& AP) { return Add(&AP); }
  void InsertItem(vcl::LongInt AIndex, const TXYPt& AP) { AtInsert(AIndex, &AP); }
  // The item block; valid until the capacity next changes, nil while it is 0.
  TXYPt* GetXYPtArray() { return GetTypedArray(); }
  const TXYPt* GetXYPtArray() const noexcept { return GetTypedArray(); }
  // The normalised bounding rectangle of the points; NullXYRect when there are none.
  TXYRect GetRect() const;
};

// TXYPtList::CreateFromXYPtArray.
LOMA_UNIT_API TXYPtList* XYPtList(std::span<const TXYPt> APoints);
inline TXYPtList* XYPtList(std::initializer_list<TXYPt> APoints) {
  return XYPtList(std::span(APoints));
}

}  // namespace loma
