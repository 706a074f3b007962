#include "lomaunit/containers/VeySystem.h"

namespace loma::modules {

void VeySystemInitialization() {
  RegisterLomaClasses({TBitArr::StaticClass(), TVeyCollection::StaticClass(), TDataVector::StaticClass()});
}

}  // namespace loma::modules
