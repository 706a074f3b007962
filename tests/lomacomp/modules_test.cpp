// LomaComp's modules are initialized once, after LomaUnit's and the platform's.
#include "platform/rtl/Modules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lomacomp/LomaComp.h"

namespace {

TEST(LomaCompModules, InitializedAfterLomaUnitInTheirOrder) {
  const auto Log = vcl::InitializationLog();
  // A name that is not in the log gets the index Log.size(), which is greater than that of any
  // logged name.
  auto Find = [&](const char* AName) { return std::find(Log.begin(), Log.end(), AName) - Log.begin(); };
  const auto Last = static_cast<std::ptrdiff_t>(Log.size());
  // Must stop here: an absent DaxCursor would get the index Last and let the next comparison pass.
  ASSERT_LT(Find("LomaComp.DaxCursor"), Last);
  EXPECT_LT(Find("LomaUnit.HobHTMLCr"), Find("LomaComp.DaxCursor"));
  EXPECT_LT(Find("LomaComp.DaxEdits"), Find("LomaComp.DaxCells"));
  EXPECT_LT(Find("LomaComp.DaxCtrls"), Find("LomaComp.DaxCells"));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "LomaComp.DaxCellGd"), 1);
}

}  // namespace
