#pragma once
// Environment variables set for a test's time, and a registry file of the test's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"

namespace loma::test {

// Sets an environment variable (or removes it, given a null pointer or no value) for the life of the
// object, then gives it back its former value.
class TScopedEnv {
 public:
  TScopedEnv(const char* AName, const char* AValue);
  TScopedEnv(const char* AName, const std::optional<std::string>& AValue);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

// A fixture whose registry store (LOMA_REGISTRY) is a file in a fresh temporary directory.
class TOwnRegistryTest : public ::testing::Test {
 protected:
  TOwnRegistryTest();
  // Replaces the registry file's contents with AText.
  void SetRegistry(const std::string& AText);

  TTempDir Dir;
  const std::string RegistryFile;

 private:
  TScopedEnv FRegistry;
};

}  // namespace loma::test
