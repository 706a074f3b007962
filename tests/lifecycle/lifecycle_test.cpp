/*
 * Loads the library at LOMAUNIT_PATH and unloads it again, comparing the entries this leaves in
 * the platform's initialization and finalization logs with one list of module names, read forwards
 * for loading and backwards for unloading.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/rtl/Modules.h"

namespace {

std::vector<std::string> OfLibrary(const std::vector<std::string>& ALog, const std::string& APrefix) {
  std::vector<std::string> Result;
  for (const auto& Entry : ALog)
    if (Entry.rfind(APrefix, 0) == 0) Result.push_back(Entry.substr(APrefix.size()));
  return Result;
}

TEST(LibraryLifecycle, ModulesInitializeInOrderOnLoadAndFinalizeInReverseOnUnload) {
  const std::vector<std::string> Expected = {
      "VeyStream", "LClasses", "LConst",    "LTypes",    "LKota",     "NibUtil",  "UmeMath",
      "NibBitSet", "NibDump",  "NibNumber", "VeySystem", "NibSegLin", "DaxTypes", "NibTypes",
      "DaxClass",  "DaxProcs", "DaxHooks",  "DaxLists",  "DaxMouse",  "DataFile", "HobHTMLCr"};
  // The library must not be loaded yet, or dlopen would only return the existing copy and
  // initialize nothing.
  ASSERT_TRUE(OfLibrary(vcl::InitializationLog(), "LomaUnit.").empty());

  void* Handle = dlopen(LOMAUNIT_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(Handle, nullptr) << dlerror();
  EXPECT_EQ(OfLibrary(vcl::InitializationLog(), "LomaUnit."), Expected);
  EXPECT_TRUE(OfLibrary(vcl::FinalizationLog(), "LomaUnit.").empty());

  ASSERT_EQ(dlclose(Handle), 0);

  std::vector<std::string> Reversed(Expected.rbegin(), Expected.rend());
  // Read after the unload, so the log must live outside the library.
  EXPECT_EQ(OfLibrary(vcl::FinalizationLog(), "LomaUnit."), Reversed);
}

}  // namespace
