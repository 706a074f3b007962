#pragma once
// TList: an ordered list of untyped pointers. An index outside the list raises EListError with
// "List index out of bounds (N)".
#include <vector>

#include "platform/rtl/ClassRef.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class LOMA_PLATFORM_API TList : public TObject {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  TList() = default;
  ~TList() override;

  Integer Add(void* AItem);
  void Insert(Integer AIndex, void* AItem);
  void Delete(Integer AIndex);
  // Removes the first occurrence of AItem; returns its former index or -1.
  Integer Remove(void* AItem);
  void Clear();
  Integer IndexOf(void* AItem) const noexcept;
  void* Get(Integer AIndex) const;
  void Put(Integer AIndex, void* AItem);
  void* First() const { return Get(0); }
  void* Last() const { return Get(GetCount() - 1); }
  void Exchange(Integer AIndex1, Integer AIndex2);
  void Move(Integer ACurIndex, Integer ANewIndex);
  // Removes nil entries.
  void Pack();
  void Sort(int (*ACompare)(void* AItem1, void* AItem2));

  Integer GetCount() const noexcept { return static_cast<Integer>(FItems.size()); }
  void SetCount(Integer ANewCount);
  Integer GetCapacity() const noexcept { return static_cast<Integer>(FItems.capacity()); }
  void SetCapacity(Integer ANewCapacity);

 private:
  void CheckIndex(Integer AIndex) const;
  std::vector<void*> FItems;
};

}  // namespace vcl
