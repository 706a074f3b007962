#pragma once
// Shared parts of the typed lists: data vectors with a fixed item type, whose items are the byte
// images of their records.
#include <optional>

#include "lomaunit/containers/CustomDataVector.h"

namespace loma {

// Refuses, before the data vector reads and allocates anything, a stored list whose item size is not
// ASizeItem (AError "Load - FSizeItem <> <ASizeItem>"): a typed list copies whole records in and out.
// Stored sizes that the data vector refuses itself (a zero item size, a capacity below the count, an
// oversized block...) are left to it and fail with its errors.
// AStream is at the base version word of the stored list; its position is restored. Returns AStream.
LOMA_UNIT_API TStream* CheckStoredItemSize(TStream* AStream, vcl::LongInt ASizeItem, const TClassError& AError);

// The item at AIndex of a list of T items, copied out through RetItem.
template <class T>
T TypedItem(const TCustomDataVector& AList, vcl::LongInt AIndex) {
  T Item;
  AList.RetItem(AIndex, &Item);
  return Item;
}

// The own version word that a list writes after the data vector's stored form, if it has one; it is
// read back and ignored.
inline void WriteOwnVersion(TStream* AStream, std::optional<vcl::LongInt> AVersion) {
  if (AVersion) TLomaObject::WriteVersion(AStream, *AVersion);
}
inline void ReadOwnVersion(TStream* AStream, std::optional<vcl::LongInt> AVersion) {
  if (AVersion) TLomaObject::ReadVersion(AStream);
}

}  // namespace loma

// Defines the constructors, destructor, Store and Error of a typed list class List (declared with a
// default constructor, a stream constructor and their protected variants taking a TClassError) whose
// items are of type Item, whose exception class is E and whose own version word is OwnVersion
// (std::nullopt: none).
#define LOMA_IMPLEMENT_TYPED_LIST(List, Item, E, OwnVersion)                                                        \
  LOMA_IMPLEMENT_CLASS(List, TCustomDataVector)                                                                     \
  List::List() : List(TClassError::Making<E>(this, StaticClass())) {}                                               \
  List::List(const TClassError& AError) : TCustomDataVector(sizeof(Item), AError) {}                                \
  List::List(TStream* AStream, void*& AData) : List(AStream, AData, TClassError::Making<E>(this, StaticClass())) {} \
  List::List(TStream* AStream, void*& AData, const TClassError& AError)                                             \
      : TCustomDataVector(CheckStoredItemSize(AStream, sizeof(Item), AError), AData, AError) {                      \
    ReadOwnVersion(AStream, OwnVersion);                                                                            \
  }                                                                                                                 \
  List::~List() = default;                                                                                          \
  void List::Store(TStream* AStream) const {                                                                        \
    TCustomDataVector::Store(AStream);                                                                              \
    WriteOwnVersion(AStream, OwnVersion);                                                                           \
  }                                                                                                                 \
  void List::Error(const AnsiString& AMsg) const {                                                                  \
    RaiseClassError<E>(ClassType(), AMsg);                                                                          \
  }
