#pragma once
// The initialization and finalization steps of LomaUnit's modules, called only from the library's
// module list (LomaUnitModules.cpp). Internal: not installed.

namespace loma::modules {

void LClassesFinalization();     // frees the class registry
void LKotaInitialization();      // registers TKTKota and TKTKacena
void VeySystemInitialization();  // registers TBitArr, TVeyCollection and TDataVector
void NibSegLinInitialization();
void NibTypesInitialization();
void DaxListsInitialization();
void DataFileInitialization();  // registers TDataFileBlocks

}  // namespace loma::modules
