#pragma once
// A fresh temporary directory for one test, removed with its contents afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace loma::test {

class TTempDir {
 public:
  TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "loma-test-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = Pattern;
  }
  ~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  std::string File(const std::string& AName) const { return (FPath / AName).string(); }

 private:
  std::filesystem::path FPath;
};

// The bytes of a byte string as "03 00 61" for readable comparisons.
inline std::string Hex(const std::string& ABytes) {
  static const char* Digits = "0123456789ABCDEF";
  std::string Out;
  for (unsigned char B : ABytes) {
    if (!Out.empty()) Out += ' ';
    Out += Digits[B >> 4];
    Out += Digits[B & 15];
  }
  return Out;
}

}  // namespace loma::test
