// The main of the visual test programs (the platform's and LomaComp's): they run on Qt's offscreen
// platform, the application object exists before any control, and message boxes give their default
// answer at once unless a test records them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/rtl/MessageBox.h"
#include "platform/vcl/Forms.h"

namespace {
int AnswerBox(vcl::HWND, const vcl::AnsiString&, const vcl::AnsiString&, vcl::Cardinal AType) {
  return vcl::DefaultMessageBoxAnswer(AType);
}
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  vcl::TApplication Application(argc, argv);
  vcl::SetMessageBoxHandler(&AnswerBox);
  return RUN_ALL_TESTS();
}
