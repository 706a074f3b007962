#pragma once
// The fuzz targets' seed corpora and former findings replayed in the test programs that define
// LOMA_FUZZ_DIR (the fuzz tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ReadFile.h"

namespace loma::test {

// Gives AInput the bytes of every file of corpus/AKind and then of regressions/AKind, each folder in
// name order, and returns the number of seeds (files of corpus/AKind). A missing folder has no files.
inline std::size_t ReplayFuzzInputs(const char* AKind, const std::function<void(const std::string&)>& AInput) {
  auto FilesOf = [](const std::filesystem::path& ADir) {
    std::vector<std::filesystem::path> Files;
    if (std::filesystem::is_directory(ADir))
      for (const auto& E : std::filesystem::directory_iterator(ADir))
        if (E.is_regular_file()) Files.push_back(E.path());
    std::sort(Files.begin(), Files.end());
    return Files;
  };
  const std::filesystem::path Fuzz(LOMA_FUZZ_DIR);
  const auto Seeds = FilesOf(Fuzz / "corpus" / AKind);
  auto All = Seeds;
  for (const auto& F : FilesOf(Fuzz / "regressions" / AKind)) All.push_back(F);
  for (const auto& F : All) {
    SCOPED_TRACE(F.string());
    AInput(ReadFile(F.string()));
  }
  return Seeds.size();
}

}  // namespace loma::test
