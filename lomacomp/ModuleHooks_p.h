#pragma once
// The initialization and finalization steps of LomaComp's modules, called only from the library's
// module list (LomaCompModules.cpp). Internal: not installed.

namespace loma::modules {
void InitializeDaxEdits();
void FinalizeDaxEdits();
void InitializeDaxCellGd();
void FinalizeDaxCellGd();
void LomaGBInitialization();
void LomaGBFinalization();
void DaxPshRadInitialization();
void DaxPshRadFinalization();
void DaxCtrlsInitialization();
void DaxCtrlsFinalization();
void DaxCursorInitialization();  // creates the cursor-list register
void DaxCursorFinalization();    // frees it
void IndLabelInitialization();
void HobURLLblInitialization();  // the link cursor resource 8888
void DaxBMViewInitialization();
}  // namespace loma::modules
