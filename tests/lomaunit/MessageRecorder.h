#pragma once
// Installs a message box handler that records every box and answers with its default button; the
// previous handler comes back when the recorder goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/MessageBox.h"

namespace loma::test {

struct TRecordedBox {
  vcl::AnsiString Text;
  vcl::AnsiString Caption;
  vcl::Cardinal Type;
  bool operator==(const TRecordedBox&) const = default;
};

class TMessageRecorder {
 public:
  TMessageRecorder() : FPrevious(vcl::SetMessageBoxHandler(&Record)) { Boxes().clear(); }
  ~TMessageRecorder() { vcl::SetMessageBoxHandler(FPrevious); }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  static std::vector<TRecordedBox>& Boxes() {
    static std::vector<TRecordedBox> B;
    return B;
  }

 private:
  static int Record(vcl::HWND AOwner, const vcl::AnsiString& AText, const vcl::AnsiString& ACaption,
                    vcl::Cardinal AType) {
    EXPECT_EQ(AOwner, nullptr) << "message boxes of the libraries have no owner window";
    Boxes().push_back({AText, ACaption, AType});
    return vcl::DefaultMessageBoxAnswer(AType);
  }
  vcl::TMessageBoxHandler FPrevious;
};

}  // namespace loma::test
