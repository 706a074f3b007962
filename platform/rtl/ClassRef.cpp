#include "platform/rtl/ClassRef.h"

namespace vcl {

bool TClassInfo::InheritsFrom(const TClassInfo* AClass) const noexcept {
  for (const TClassInfo* C = this; C; C = C->FParent)
    if (C == AClass) return true;
  return false;
}

TObject::~TObject() = default;

TClass TObject::StaticClass() noexcept {
  static const TClassInfo Info("TObject", nullptr, DefaultFactory<TObject>());
  return &Info;
}

}  // namespace vcl
