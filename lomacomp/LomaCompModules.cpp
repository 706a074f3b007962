// The modules of LomaComp in their initialization order: after LomaUnit and the platform, whose
// libraries it links; the controls the grid's cells embed come before the grid. The library
// initializes them once when it is loaded and finalizes them in reverse order when it is unloaded.
#include "lomacomp/ModuleHooks_p.h"
#include "platform/rtl/Modules.h"

namespace loma::modules {
namespace {

// clang-format off
constexpr vcl::TModuleEntry kModules[] = {
    {"DaxCursor", &DaxCursorInitialization, &DaxCursorFinalization},
    {"IndLabel", &IndLabelInitialization, &IndLabelFinalization},
    {"HobURLLbl", &HobURLLblInitialization, &HobURLLblFinalization},
    {"LomaGB", &LomaGBInitialization, &LomaGBFinalization},
    {"DaxPshRad", &DaxPshRadInitialization, &DaxPshRadFinalization},
    {"DaxCtrls", &DaxCtrlsInitialization, &DaxCtrlsFinalization},
    {"DaxEdits", &InitializeDaxEdits, &FinalizeDaxEdits},
    {"VeyUtil", nullptr, nullptr},
    {"NibFUtil", nullptr, nullptr},
    {"DaxBMView", &DaxBMViewInitialization, &DaxBMViewFinalization},
    {"DaxCellGd", InitializeDaxCellGd, FinalizeDaxCellGd},
    {"DaxCells", &InitializeDaxCells, &FinalizeDaxCells},
};
// clang-format on

vcl::TModuleList GModules("LomaComp", kModules);

struct TLoader {
  TLoader() { GModules.Initialize(); }
  ~TLoader() { GModules.Finalize(); }
} GLoader;

}  // namespace
}  // namespace loma::modules
