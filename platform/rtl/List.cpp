/*
 * Implements the pointer list over a vector, with signed indexes checked before the vector is
 * touched. The list stores bare pointers and never frees what they point to, so removing or
 * clearing entries leaves the items to their owner. Searches compare addresses, not contents.
 */
#include "platform/rtl/List.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TList, TObject)

TList::~TList() = default;

void TList::CheckIndex(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

Integer TList::Add(void* AItem) {
  FItems.push_back(AItem);
  return GetCount() - 1;
}

void TList::Insert(Integer AIndex, void* AItem) {
  // An index equal to the count is allowed here and appends.
  if (AIndex < 0 || AIndex > GetCount()) throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  FItems.insert(FItems.begin() + AIndex, AItem);
}

void TList::Delete(Integer AIndex) {
  CheckIndex(AIndex);
  FItems.erase(FItems.begin() + AIndex);
}

Integer TList::Remove(void* AItem) {
  const Integer I = IndexOf(AItem);
  if (I >= 0) Delete(I);
  return I;
}

void TList::Clear() {
  FItems.clear();
  FItems.shrink_to_fit();
}

Integer TList::IndexOf(void* AItem) const noexcept {
  const auto It = std::find(FItems.begin(), FItems.end(), AItem);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

void* TList::Get(Integer AIndex) const {
  CheckIndex(AIndex);
  return FItems[static_cast<std::size_t>(AIndex)];
}

void TList::Put(Integer AIndex, void* AItem) {
  CheckIndex(AIndex);
  FItems[static_cast<std::size_t>(AIndex)] = AItem;
}

void TList::Exchange(Integer AIndex1, Integer AIndex2) {
  CheckIndex(AIndex1);
  CheckIndex(AIndex2);
  std::swap(FItems[static_cast<std::size_t>(AIndex1)], FItems[static_cast<std::size_t>(AIndex2)]);
}

void TList::Move(Integer ACurIndex, Integer ANewIndex) {
  // Equal indexes return before the range checks, so they never raise, even outside the list.
  if (ACurIndex == ANewIndex) return;
  CheckIndex(ACurIndex);
  CheckIndex(ANewIndex);
  void* Item = FItems[static_cast<std::size_t>(ACurIndex)];
  FItems.erase(FItems.begin() + ACurIndex);
  // ANewIndex is the item's final position, counted after the removal: moving 0 to 2 in A, B, C, D
  // gives B, C, A, D.
  FItems.insert(FItems.begin() + ANewIndex, Item);
}

void TList::Pack() {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
}

void TList::Sort(int (*ACompare)(void*, void*)) {
  // Items that compare equal keep their order; ACompare must order items consistently and give a
  // negative result when the first goes before the second.
  std::stable_sort(FItems.begin(), FItems.end(), [ACompare](void* A, void* B) { return ACompare(A, B) < 0; });
}

void TList::SetCount(Integer ANewCount) {
  if (ANewCount < 0) throw EListError("List count out of bounds (" + std::to_string(ANewCount) + ")");
  // Growing adds nil entries; shrinking drops entries from the end.
  FItems.resize(static_cast<std::size_t>(ANewCount), nullptr);
}

void TList::SetCapacity(Integer ANewCapacity) {
  if (ANewCapacity < GetCount()) throw EListError("List capacity out of bounds (" + std::to_string(ANewCapacity) + ")");
  FItems.reserve(static_cast<std::size_t>(ANewCapacity));
}

}  // namespace vcl
