#include "lomaunit/containers/NibSegLin.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TSegmentList, TCustomDataVector)

namespace modules {
void NibSegLinInitialization() {
  RegisterLomaClass(TSegmentList::StaticClass());
}
}  // namespace modules

}  // namespace loma
