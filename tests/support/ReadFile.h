#pragma once
// The whole contents of a file, byte for byte.
#include <string>

namespace loma::test {

// The bytes of the file APath; empty when it cannot be opened.
std::string ReadFile(const std::string& APath);

}  // namespace loma::test
