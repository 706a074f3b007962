/*
 * Registers the block table class TDataFileBlocks when its initialization function runs.
 */
#include "lomaunit/datafile/DataFile.h"

#include "lomaunit/ModuleHooks.h"

namespace loma::modules {

void DataFileInitialization() {
  RegisterLomaClasses<TDataFileBlocks>();
}

}  // namespace loma::modules
