#include "lomaunit/containers/NibSegLin.h"

#include "lomaunit/ModuleHooks.h"

namespace loma {

LOMA_IMPLEMENT_TYPED_LIST(TSegmentList, TSegment, ESegmentList, std::nullopt)

namespace modules {
void NibSegLinInitialization() {
  RegisterLomaClasses<TSegmentList>();
}
}  // namespace modules

}  // namespace loma
