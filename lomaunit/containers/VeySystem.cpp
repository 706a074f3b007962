#include "lomaunit/containers/VeySystem.h"

namespace loma::modules {

void VeySystemInitialization() {
  RegisterLomaClasses<TBitArr, TVeyCollection, TDataVector>();
}

}  // namespace loma::modules
