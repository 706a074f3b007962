/*
 * Implements the class record of TSegmentList and registers the class for the library's loading.
 */
#include "lomaunit/containers/NibSegLin.h"

#include "lomaunit/ModuleHooks.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TSegmentList, TCustomDataVector)

namespace modules {
void NibSegLinInitialization() {
  RegisterLomaClasses<TSegmentList>();
}
}  // namespace modules

}  // namespace loma
