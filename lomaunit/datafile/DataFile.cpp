#include "lomaunit/datafile/DataFile.h"

namespace loma::modules {

void DataFileInitialization() {
  RegisterLomaClass(TDataFileBlocks::StaticClass());
}

}  // namespace loma::modules
