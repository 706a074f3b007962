#pragma once
// Typed lists of points and numbers: TXYPtList (20-byte TXYPt), TLongintList (signed 32-bit),
// TXYZPtList (30-byte TXYZPt) and TExtendedList (10-byte Extended), each a data vector with its own
// exception class, and the two-dimensional T2DExtendedArray. Each list's stored form is that of the
// data vector followed by the list's own version word (0). The module registers TXYPtList,
// TLongintList, TXYZPtList and TExtendedList, in this order, when the library is loaded.
#include "lomaunit/containers/ExtendedArray2D.h"
#include "lomaunit/containers/XYPtList.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ELongintList, vcl::Exception, "")
VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EXYZPtList, vcl::Exception, "")
VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EExtendedList, vcl::Exception, "")

class LOMA_UNIT_API TLongintList : public TTypedList<TLongintList, vcl::LongInt, ELongintList, 0> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;

  vcl::LongInt GetLongint(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void PutLongint(vcl::LongInt AIndex, vcl::LongInt AValue) { SetItem(AIndex, &AValue); }
  vcl::LongInt* GetLongintArray() { return GetTypedArray(); }
  const vcl::LongInt* GetLongintArray() const noexcept { return GetTypedArray(); }
};

class LOMA_UNIT_API TXYZPtList : public TTypedList<TXYZPtList, TXYZPt, EXYZPtList, 0> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;

  TXYZPt GetPt(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void PutPt(vcl::LongInt AIndex, const TXYZPt& AP) { SetItem(AIndex, &AP); }
  TXYZPt* GetXYZPtArray() { return GetTypedArray(); }
  const TXYZPt* GetXYZPtArray() const noexcept { return GetTypedArray(); }
};

class LOMA_UNIT_API TExtendedList : public TTypedList<TExtendedList, TPackedExtended, EExtendedList, 0> {
  LOMA_DECLARE_CLASS()

 public:
  using TTypedList::TTypedList;

  Extended GetExtended(vcl::LongInt AIndex) const { return GetTypedItem(AIndex); }
  void PutExtended(vcl::LongInt AIndex, Extended AValue) {
    const TPackedExtended Item = AValue;
    SetItem(AIndex, &Item);
  }
  // The values as packed 10-byte images.
  TPackedExtended* GetExtendedArray() { return GetTypedArray(); }
  const TPackedExtended* GetExtendedArray() const noexcept { return GetTypedArray(); }
};

// StoreStream and LoadStream: the loaded object is of whatever class the stream names.
LOMA_UNIT_API void StoreXYPtList(TStream* AStream, const TXYPtList* AList);
LOMA_UNIT_API void StoreLongintList(TStream* AStream, const TLongintList* AList);
LOMA_UNIT_API void StoreXYZPtList(TStream* AStream, const TXYZPtList* AList);
LOMA_UNIT_API void StoreExtendedList(TStream* AStream, const TExtendedList* AList);
LOMA_UNIT_API TLomaObject* LoadXYPtList(TStream* AStream, void*& AData);
LOMA_UNIT_API TLomaObject* LoadLongintList(TStream* AStream, void*& AData);
LOMA_UNIT_API TLomaObject* LoadXYZPtList(TStream* AStream, void*& AData);
LOMA_UNIT_API TLomaObject* LoadExtendedList(TStream* AStream, void*& AData);

}  // namespace loma
