// The fuzz corpora of the targets over LomaComp's components, and every input that ever failed them,
// replay through the targets' own checks, which abort on a finding.
#include "FuzzReplay.h"

#include <gtest/gtest.h>

#include <string>

#include "../../fuzz/CompFormInput.h"
#include "../../fuzz/CursorInput.h"
#include "../../fuzz/IndexLabelInput.h"
#include "../../fuzz/NumEditInput.h"

namespace {

template <class TCheck>
std::size_t Replay(const char* AFolder, TCheck&& ACheck) {
  return loma::test::ReplayFuzzInputs(AFolder, [&](const std::string& ABytes) {
    ACheck(reinterpret_cast<const unsigned char*>(ABytes.data()), ABytes.size());
  });
}

TEST(FuzzReplay, ComponentFormCorpusAndFormerFindings) {
  // A form of each component, one with all of them, an empty one.
  EXPECT_GE(Replay("compforms", loma::fuzz::ReadCompFormInput), 14u);
}

TEST(FuzzReplay, CursorImageCorpusAndFormerFindings) {
  EXPECT_GE(Replay("cursor", loma::fuzz::LoadCursorInput), 5u);
}

TEST(FuzzReplay, NumericEditCorpusAndFormerFindings) {
  EXPECT_GE(Replay("numedits", loma::fuzz::LoadNumEditInput), 20u);
}

TEST(FuzzReplay, IndexLabelCorpusAndFormerFindings) {
  EXPECT_GE(Replay("indexlabel", loma::fuzz::PaintIndexLabelInput), 7u);
}

}  // namespace
