#pragma once
// The first step of a property setter: store the new value, and know whether it changed anything.

namespace vcl::detail {

// Stores AValue in AField; true when that changed the field.
template <class T, class V>
bool Change(T& AField, const V& AValue) {
  if (AField == AValue) return false;
  AField = AValue;
  return true;
}

}  // namespace vcl::detail
