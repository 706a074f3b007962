#include "lomaunit/containers/VeySystem.h"

#include "lomaunit/ModuleHooks.h"

namespace loma::modules {

void VeySystemInitialization() {
  RegisterLomaClasses({TBitArr::StaticClass(), TVeyCollection::StaticClass(), TDataVector::StaticClass()});
}

}  // namespace loma::modules
