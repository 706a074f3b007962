#pragma once
// The items of a list control: a string list that tells its owner after every change, so that the
// control can repaint or rebuild what shows them.
#include "platform/rtl/StringList.h"

namespace vcl::detail {

// TOwner has ItemsChanged().
template <class TOwner>
class TOwnerStrings : public TStringList {
 public:
  explicit TOwnerStrings(TOwner* AOwner) : FOwner(AOwner) {}
  void Put(Integer AIndex, const AnsiString& AText) override {
    TStringList::Put(AIndex, AText);
    FOwner->ItemsChanged();
  }
  void Insert(Integer AIndex, const AnsiString& AText) override {
    TStringList::Insert(AIndex, AText);
    FOwner->ItemsChanged();
  }
  Integer Add(const AnsiString& AText) override {
    const Integer Index = TStringList::Add(AText);
    FOwner->ItemsChanged();
    return Index;
  }
  void Delete(Integer AIndex) override {
    TStringList::Delete(AIndex);
    FOwner->ItemsChanged();
  }
  void Clear() override {
    TStringList::Clear();
    FOwner->ItemsChanged();
  }

 private:
  TOwner* FOwner;
};

}  // namespace vcl::detail
