// The visual tests run on Qt's offscreen platform; the application object exists before any control.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/rtl/MessageBox.h"
#include "platform/vcl/Forms.h"

namespace {
int RecordBox(vcl::HWND, const vcl::AnsiString&, const vcl::AnsiString&, vcl::Cardinal AType) {
  return vcl::DefaultMessageBoxAnswer(AType);
}
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  vcl::TApplication Application(argc, argv);
  vcl::SetMessageBoxHandler(&RecordBox);
  return RUN_ALL_TESTS();
}
