#pragma once
// TSegmentList: a data vector of outline segments (56-byte TSegment items), with its own exception
// class. Its stored form is exactly that of the data vector: no own version word follows, so a stored
// list that holds items ends with its last item's bytes. The module registers TSegmentList when the
// library is loaded.
#include "lomaunit/containers/Segment.h"
#include "lomaunit/containers/TypedList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ESegmentList, vcl::Exception, "")

class LOMA_UNIT_API TSegmentList : public TTypedList<TSegmentList, TSegment, ESegmentList, kNoOwnVersion> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;

  TSegment GetSegment(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void PutSegment(vcl::LongInt AIndex, const TSegment& ASegment) { SetItem(AIndex, &ASegment); }
  TSegment* GetSegmentArray() { return GetTypedArray(); }
  const TSegment* GetSegmentArray() const noexcept { return GetTypedArray(); }
};

}  // namespace loma
