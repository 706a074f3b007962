#include "lomaunit/containers/VeySystem.h"

namespace loma::modules {

void VeySystemInitialization() {
  RegisterLomaClasses({TDataVector::StaticClass()});
}

}  // namespace loma::modules
