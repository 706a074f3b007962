/*
 * Creates a uniquely named directory under the system's temporary path and deletes it with the
 * object.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace loma::test {

TTempDir::TTempDir() {
  std::string Pattern = (std::filesystem::temp_directory_path() / "loma-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so Pattern afterwards holds the real path.
  if (!mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
  FPath = Pattern;
}

TTempDir::~TTempDir() {
  // The error_code overload reports a failed removal here instead of throwing from a destructor.
  std::error_code Ignored;
  std::filesystem::remove_all(FPath, Ignored);
}

}  // namespace loma::test
