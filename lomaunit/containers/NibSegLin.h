#pragma once
// TSegmentList: a data vector of outline segments (56-byte TSegment items), with its own exception
// class. Its stored form is exactly that of the data vector: no own version word follows, so a stored
// list that holds items ends with its last item's bytes. The module registers TSegmentList when the
// library is loaded.
#include "lomaunit/containers/Segment.h"
#include "lomaunit/containers/TypedList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ESegmentList, vcl::Exception, "")

class LOMA_UNIT_API TSegmentList : public TCustomDataVector {
  LOMA_DECLARE_CLASS()

 public:
  TSegmentList();
  TSegmentList(TStream* AStream, void*& AData);
  ~TSegmentList() override;
  void Store(TStream* AStream) const override;
  [[noreturn]] void Error(const AnsiString& AMsg) const override;

  TSegment GetSegment(vcl::LongInt AIndex) const { return TypedItem<TSegment>(*this, AIndex); }
  void PutSegment(vcl::LongInt AIndex, const TSegment& ASegment) { SetItem(AIndex, &ASegment); }
  TSegment* GetSegmentArray() noexcept { return static_cast<TSegment*>(GetFItems()); }
  const TSegment* GetSegmentArray() const noexcept { return static_cast<const TSegment*>(GetFItems()); }

 protected:
  explicit TSegmentList(const TClassError& AError);
  TSegmentList(TStream* AStream, void*& AData, const TClassError& AError);
};

}  // namespace loma
