/*
 * Out-of-line throws that the inline checks in Checked.h call on failure.
 */
#include "platform/rtl/Checked.h"

namespace vcl {

void RaiseIntOverflow() {
  throw EIntOverflow();
}
void RaiseRangeError() {
  throw ERangeError();
}
void RaiseDivByZero() {
  throw EDivByZero();
}

}  // namespace vcl
