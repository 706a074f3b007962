/*
 * Changes the process environment through setenv and unsetenv, and points a fixture's
 * LOMA_REGISTRY at its own file.
 */
#include "ScopedEnv.h"

#include <cstdlib>
#include <fstream>

namespace loma::test {

// FName keeps the pointer, not a copy, so the text of AName must outlive the object.
TScopedEnv::TScopedEnv(const char* AName, const char* AValue) : FName(AName) {
  // Copied before the change, since setenv may invalidate what getenv returned.
  if (const char* Old = std::getenv(AName)) FOld = Old;
  if (AValue)
    setenv(AName, AValue, 1);
  else
    unsetenv(AName);
}

TScopedEnv::TScopedEnv(const char* AName, const std::optional<std::string>& AValue)
    : TScopedEnv(AName, AValue ? AValue->c_str() : nullptr) {}

TScopedEnv::~TScopedEnv() {
  if (FOld)
    setenv(FName, FOld->c_str(), 1);
  else
    unsetenv(FName);
}

// Members initialise in declaration order: the directory, the path inside it, then the variable
// that holds the path.
TOwnRegistryTest::TOwnRegistryTest()
    : RegistryFile(Dir.File("registry.ini")), FRegistry("LOMA_REGISTRY", RegistryFile) {}

void TOwnRegistryTest::SetRegistry(const std::string& AText) {
  std::ofstream(RegistryFile, std::ios::binary) << AText;
}

}  // namespace loma::test
