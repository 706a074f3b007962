// The modules of LomaUnit in their initialization order. The library initializes them once when it is
// loaded and finalizes them in reverse order when it is unloaded; LClasses, second in the list, is
// finalized after every module that registers classes and frees the class registry.
//
// Module initializations must not rely on namespace-scope objects of other files (their construction
// order is the linker's); function-local statics, such as the class references, are safe.
#include "lomaunit/ModuleHooks.h"
#include "lomaunit/system/DaxHooks.h"
#include "lomaunit/system/DaxMouse.h"
#include "platform/rtl/Modules.h"

namespace loma::modules {
namespace {

constexpr vcl::TModuleEntry kModules[] = {
    {"VeyStream", nullptr, nullptr},
    {"LClasses", nullptr, LClassesFinalization},
    {"LConst", nullptr, nullptr},
    {"LTypes", nullptr, nullptr},
    {"LKota", LKotaInitialization, nullptr},
    {"NibUtil", nullptr, nullptr},
    {"UmeMath", nullptr, nullptr},
    {"NibBitSet", nullptr, nullptr},
    {"NibDump", nullptr, nullptr},
    {"NibNumber", nullptr, nullptr},
    {"VeySystem", VeySystemInitialization, nullptr},
    {"NibSegLin", NibSegLinInitialization, nullptr},
    {"DaxTypes", nullptr, nullptr},
    {"NibTypes", NibTypesInitialization, nullptr},
    {"DaxClass", nullptr, nullptr},
    {"DaxProcs", nullptr, nullptr},
    {"DaxHooks", nullptr, DaxHooksFinalization},
    {"DaxLists", DaxListsInitialization, nullptr},
    {"DaxMouse", nullptr, DaxMouseFinalization},
    {"DataFile", DataFileInitialization, nullptr},
    {"HobHTMLCr", nullptr, nullptr},
};

vcl::TModuleList GModules("LomaUnit", kModules);

struct TLoader {
  TLoader() { GModules.Initialize(); }
  ~TLoader() { GModules.Finalize(); }
} GLoader;

}  // namespace
}  // namespace loma::modules
