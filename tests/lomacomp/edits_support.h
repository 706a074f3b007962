#pragma once
// Helpers of the edits' tests: the message boxes shown, recorded instead of shown, and a shown form.
#include <gtest/gtest.h>

#include <vector>

#include "VclFixture.h"
#include "lomacomp/edits/DaxEdits.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageBox.h"

namespace editstest {

using namespace vcl::literals;

struct TBox {
  vcl::HWND Owner;
  vcl::AnsiString Text;
  vcl::AnsiString Caption;
  vcl::Cardinal Type;
};

inline std::vector<TBox>& Boxes() {
  static std::vector<TBox> List;
  return List;
}

// Records every message box while it lives (answering OK) and restores the previous handler.
class TBoxRecorder {
 public:
  TBoxRecorder() {
    Boxes().clear();
    FOld = vcl::SetMessageBoxHandler(&Record);
  }
  ~TBoxRecorder() { vcl::SetMessageBoxHandler(FOld); }
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;
  // The texts of the boxes shown so far, in order; clears the list.
  std::vector<vcl::AnsiString> Take() {
    std::vector<vcl::AnsiString> Texts;
    for (const TBox& B : Boxes()) Texts.push_back(B.Text);
    Boxes().clear();
    return Texts;
  }

 private:
  static int Record(vcl::HWND AOwner, const vcl::AnsiString& AText, const vcl::AnsiString& ACaption,
                    vcl::Cardinal AType) {
    Boxes().push_back({AOwner, AText, ACaption, AType});
    return vcl::IDOK;
  }
  vcl::TMessageBoxHandler FOld;
};

// A shown form with two edits to move the focus between, and the box recorder.
class EditsForm : public vcltest::FormTest {
 protected:
  template <class T>
  T* Add(vcl::Integer ALeft, vcl::Integer ATop, vcl::Integer AWidth = 100) {
    auto* Edit = new T(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(ALeft, ATop, AWidth, 21);
    return Edit;
  }
  // Gives AControl the focus and lets the events run.
  static void Focus(vcl::TWinControl* AControl) {
    AControl->SetFocus();
    vcltest::Process();
  }
  static void Type(vcl::TWinControl* AControl, const char* AText) {
    QTest::keyClicks(vcltest::WidgetOf(AControl), AText);
    vcltest::Process();
  }
  static void Key(vcl::TWinControl* AControl, Qt::Key AKey, Qt::KeyboardModifiers AMods = {}) {
    QTest::keyClick(vcltest::WidgetOf(AControl), AKey, AMods);
    vcltest::Process();
  }
  TBoxRecorder Recorder;
};

}  // namespace editstest
