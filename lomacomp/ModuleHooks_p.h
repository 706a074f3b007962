#pragma once
// The initialization and finalization steps of LomaComp's modules, called only from the library's
// module list (LomaCompModules.cpp). Internal: not installed.

namespace loma::modules {
void InitializeDaxEdits();
void FinalizeDaxEdits();
void InitializeDaxCellGd();
void FinalizeDaxCellGd();
void InitializeDaxCells();  // registers every cell kind for form files
void FinalizeDaxCells();
void LomaGBInitialization();
void LomaGBFinalization();
void DaxPshRadInitialization();
void DaxPshRadFinalization();
void DaxCtrlsInitialization();
void DaxCtrlsFinalization();
void DaxCursorInitialization();  // creates the cursor-list register
void DaxCursorFinalization();    // frees it
void IndLabelInitialization();   // registers the class for form files
void IndLabelFinalization();     // unregisters it
void HobURLLblInitialization();  // the link cursor resource 8888, the class
void HobURLLblFinalization();
void DaxBMViewInitialization();
void DaxBMViewFinalization();
}  // namespace loma::modules
