/*
 * Reads through stream-buffer iterators in binary mode, so whitespace and line ends arrive
 * unchanged.
 */
#include "ReadFile.h"

#include <fstream>
#include <iterator>

namespace loma::test {

std::string ReadFile(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

}  // namespace loma::test
