/*
 * Enters the three container classes in the registry that LoadStream searches by name.
 */
#include "lomaunit/containers/VeySystem.h"

#include "lomaunit/ModuleHooks.h"

namespace loma::modules {

void VeySystemInitialization() {
  RegisterLomaClasses<TBitArr, TVeyCollection, TDataVector>();
}

}  // namespace loma::modules
