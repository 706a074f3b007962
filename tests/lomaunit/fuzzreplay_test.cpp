// The data file and number conversion fuzz corpora and their former findings replay through the fuzz
// targets' own checks, which abort on a finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/DataFileInput.h"
#include "../../fuzz/NumberInput.h"

namespace {

std::vector<std::filesystem::path> FuzzFiles(const char* AFolder) {
  std::vector<std::filesystem::path> Files;
  const std::filesystem::path Dir = std::filesystem::path(LOMA_FUZZ_DIR) / AFolder;
  if (std::filesystem::is_directory(Dir))
    for (const auto& E : std::filesystem::directory_iterator(Dir))
      if (E.is_regular_file()) Files.push_back(E.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

// Every seed and every former finding of a target, through the target's check.
template <class TCheck>
void Replay(const char* AName, std::size_t AMinSeeds, TCheck&& ACheck) {
  auto All = FuzzFiles((std::string("corpus/") + AName).c_str());
  EXPECT_GE(All.size(), AMinSeeds);
  for (const auto& F : FuzzFiles((std::string("regressions/") + AName).c_str())) All.push_back(F);
  for (const auto& F : All) {
    SCOPED_TRACE(F.string());
    std::ifstream In(F, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    ACheck(reinterpret_cast<const unsigned char*>(Bytes.data()), Bytes.size());
  }
}

TEST(FuzzReplay, DataFileCorpusAndFormerFindings) {
  Replay("datafile", 5, loma::fuzz::LoadDataFileInput);
}

TEST(FuzzReplay, NumberCorpusAndFormerFindings) {
  Replay("numbers", 9, loma::fuzz::LoadNumberInput);
}

}  // namespace
