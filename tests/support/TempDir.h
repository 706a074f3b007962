#pragma once
// A fresh temporary directory for one test, removed with its contents afterwards.
#include <filesystem>
#include <string>

#include "TestBytes.h"

namespace loma::test {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  std::string File(const std::string& AName) const { return (FPath / AName).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace loma::test
