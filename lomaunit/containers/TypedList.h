#pragma once
// TTypedList: the shared part of the typed lists, data vectors with a fixed item type whose items are
// the byte images of their records. Each list is a class of its own (its name, its class record and
// its exception class) derived from this template:
//
//   class TXYPtList : public TTypedList<TXYPtList, TXYPt, EXYPtList, 0> { LOMA_DECLARE_CLASS() ... };
//
// List is the list class itself, T its item, E its exception class and OwnVersion the version word
// that it writes after the data vector's stored form (kNoOwnVersion: none); the word is read back and
// ignored. Loading refuses a stored list whose item size is not sizeof(T) ("Load - FSizeItem <> <size>"),
// before anything is allocated: a typed list copies whole records in and out. Stored sizes that the
// data vector refuses itself (a zero item size, a capacity below the count, an oversized block...) fail
// with its errors, in the list's own exception class.
#include "lomaunit/containers/CustomDataVector.h"

namespace loma {

// The OwnVersion of a typed list that writes no version word of its own.
inline constexpr vcl::LongInt kNoOwnVersion = -1;

template <class List, class T, class E, vcl::LongInt OwnVersion>
class LOMA_UNIT_API TTypedList : public TCustomDataVector {
 public:
  using TItem = T;

  // Errors raised while these run name the class being made (a descendant of List, say).
  TTypedList() : TTypedList(OwnError(this)) {}
  TTypedList(TStream* AStream, void*& AData) : TTypedList(AStream, AData, OwnError(this)) {}

  void Store(TStream* AStream) const override {
    TCustomDataVector::Store(AStream);
    if constexpr (OwnVersion != kNoOwnVersion) WriteVersion(AStream, OwnVersion);
  }
  [[noreturn]] void Error(const AnsiString& AMsg) const override { RaiseClassError<E>(ClassType(), AMsg); }

  // The item at AIndex, copied out.
  T GetTypedItem(vcl::LongInt AIndex) const {
    T Item;
    RetItem(AIndex, &Item);
    return Item;
  }
  // The item block as an array of T (see GetFItems), nil while it is empty.
  T* GetTypedArray() { return static_cast<T*>(GetFItems()); }
  const T* GetTypedArray() const noexcept { return static_cast<const T*>(GetFItems()); }

 protected:
  // For descendants: AError raises the descendant's own error while these constructors run.
  explicit TTypedList(const TClassError& AError) : TCustomDataVector(sizeof(T), AError) {}
  TTypedList(TStream* AStream, void*& AData, const TClassError& AError)
      : TCustomDataVector(AStream, AData, AError, sizeof(T)) {
    if constexpr (OwnVersion != kNoOwnVersion) ReadVersion(AStream);
  }

 private:
  static TClassError OwnError(const void* AObject) noexcept {
    return TClassError::Making<E>(AObject, List::StaticClass());
  }
};

}  // namespace loma
