// Components being freed call no handler of the application: a form class whose handler methods use
// its own members owns them, and by the time the platform frees the form's components the form's own
// part is gone. A focused edit being freed runs no exit checks and shows no message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "VclFixture.h"
#include "edits_support.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/DaxBMView.h"
#include "lomacomp/display/DaxCursor.h"
#include "lomacomp/display/HobURLLbl.h"
#include "lomacomp/display/IndLabel.h"
#include "lomacomp/display/LomaGB.h"
#include "lomacomp/edits/DaxEdits.h"
#include "platform/vcl/Forms.h"

namespace {

// Handlers that ran on a form whose own destructor had run: kept outside the form, which is gone.
std::vector<std::string>& LateCalls() {
  static std::vector<std::string> Calls;
  return Calls;
}

// A form whose handler methods record into its own members, which its destructor ends; it owns one
// of each kind of component with events, the edits with exit checks that refuse what is typed.
class TComponentsOwnerForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TComponentsOwnerForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetBounds(0, 0, 400, 300);
    Text = Place(new loma::TTextEdit(this), 8, 8);
    Text->GetAttrRange()->AllowEmpty = false;
    Text->SetEditButton(true);
    Text->SetOnCheckFormat({this, &TComponentsOwnerForm::CheckFormat});
    Int = Place(new loma::TIntEdit(this), 8, 40);
    Int->GetAttrRange()->Min = 1;
    Int->GetAttrRange()->Max = 9;
    Float = Place(new loma::TFloatEdit(this), 8, 72);
    Float->GetAttrRange()->Min = 1;
    Float->GetAttrRange()->Max = 9;
    for (loma::TCustomTextEdit* E :
         {static_cast<loma::TCustomTextEdit*>(Text), static_cast<loma::TCustomTextEdit*>(Int),
          static_cast<loma::TCustomTextEdit*>(Float)}) {
      E->SetExitChecks({loma::ecFormat, loma::ecRange});
      E->SetOnFormatValue({this, &TComponentsOwnerForm::FormatValue});
      E->SetOnInvalidValue({this, &TComponentsOwnerForm::InvalidValue});
      E->SetOnChangedValue({this, &TComponentsOwnerForm::ChangedValue});
      E->SetOnEditButtonClick({this, &TComponentsOwnerForm::ClickMade});
      E->SetOnChange({this, &TComponentsOwnerForm::ChangeMade});
      Watch(E);
    }
    Check = Place(new loma::TCheck(this), 8, 104);
    Watch(Check);
    Drop = Place(new loma::TDropDown(this), 8, 136);
    Drop->GetItems()->Add("a");
    Drop->GetItems()->Add("b");
    Drop->SetOnChange({this, &TComponentsOwnerForm::ChangeMade});
    Watch(Drop);
    Push = Place(new loma::TPushRadioButton(this), 200, 8);
    Watch(Push);
    Viewer = Place(new loma::TBitmapViewer(this), 200, 50);
    Viewer->SetOnCustomPaint({this, &TComponentsOwnerForm::ClickMade});
    Cursors = new loma::TCursorList(this);
    Cursors->SetOnChange({this, &TComponentsOwnerForm::ChangeMade});
    Link = new loma::THobURLLbl(this);
    Link->SetParent(this);
    Link->SetOnClick({this, &TComponentsOwnerForm::ClickMade});
    Index = new loma::TIndexLabel(this);
    Index->SetParent(this);
    Group = Place(new loma::TLomaRadioGroup(this), 200, 150);
    Group->GetItems()->Add("x");
    Group->GetItems()->Add("y");
    Group->SetOnClick({this, &TComponentsOwnerForm::ClickMade});
  }
  ~TComponentsOwnerForm() override { Alive = false; }

  bool CheckFormat(vcl::TObject*) {
    Note("OnCheckFormat");
    return false;  // every text is refused
  }
  void FormatValue(vcl::TObject*) { Note("OnFormatValue"); }
  void InvalidValue(vcl::TObject*, const vcl::AnsiString&) { Note("OnInvalidValue"); }
  void ChangedValue(vcl::TObject*) { Note("OnChangedValue"); }
  void ChangeMade(vcl::TObject*) { Note("OnChange"); }
  void ClickMade(vcl::TObject*) { Note("OnClick"); }
  void Entered(vcl::TObject*) { Note("OnEnter"); }
  void Exited(vcl::TObject*) { Note("OnExit"); }

  template <class T>
  T* Place(T* AControl, vcl::Integer ALeft, vcl::Integer ATop) {
    AControl->SetParent(this);
    AControl->SetBounds(ALeft, ATop, 100, 21);
    return AControl;
  }
  void Watch(vcl::TWinControl* AControl) {
    AControl->SetOnEnter({this, &TComponentsOwnerForm::Entered});
    AControl->SetOnExit({this, &TComponentsOwnerForm::Exited});
    AControl->SetOnClick({this, &TComponentsOwnerForm::ClickMade});
  }

  loma::TTextEdit* Text;
  loma::TIntEdit* Int;
  loma::TFloatEdit* Float;
  loma::TCheck* Check;
  loma::TDropDown* Drop;
  loma::TPushRadioButton* Push;
  loma::TBitmapViewer* Viewer;
  loma::TCursorList* Cursors;
  loma::THobURLLbl* Link;
  loma::TIndexLabel* Index;
  loma::TLomaRadioGroup* Group;
  bool Alive = true;
  std::vector<std::string> Calls;

 private:
  void Note(const char* AEvent) {
    if (!Alive)
      LateCalls().push_back(AEvent);
    else
      Calls.push_back(AEvent);
  }
};
VCL_IMPLEMENT_COMPONENT(TComponentsOwnerForm, vcl::TForm)

// Which control holds the focus (with the user's input in it) when the form goes.
enum TFocusedPart { fpText, fpInt, fpFloat, fpCheck, fpDropDown, fpDroppedDown };

class ComponentsDestruction : public ::testing::TestWithParam<TFocusedPart> {
 protected:
  void SetUp() override {
    LateCalls().clear();
    Form = new TComponentsOwnerForm(nullptr);
    Form->Show();
    vcltest::WidgetOf(Form)->activateWindow();
    vcltest::Process();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(Form)));
    vcl::TWinControl* Target = nullptr;
    switch (GetParam()) {
      case fpText: Target = Form->Text; break;
      case fpInt: Target = Form->Int; break;
      case fpFloat: Target = Form->Float; break;
      case fpCheck: Target = Form->Check; break;
      case fpDropDown:
      case fpDroppedDown: Target = Form->Drop; break;
    }
    Target->SetFocus();
    vcltest::Process();
    ASSERT_TRUE(Target->Focused());
    if (GetParam() <= fpFloat) {
      QTest::keyClicks(QApplication::focusWidget(), "77");
      vcltest::Process();
    }
    if (GetParam() == fpDroppedDown) {
      Form->Drop->ShowDropDown();
      vcltest::Process();
      ASSERT_TRUE(Form->Drop->GetDropped());
    }
    // The handlers are connected and have run (the focus arriving, the typing).
    ASSERT_FALSE(Form->Calls.empty());
    Form->Calls.clear();
    Boxes.Take();
  }
  void TearDown() override {
    delete Form;
    vcltest::Process();
  }
  TComponentsOwnerForm* Form = nullptr;
  editstest::TBoxRecorder Boxes;
};

// The form freed with its components: no handler of the form runs, no message is shown.
TEST_P(ComponentsDestruction, FreeingTheOwnerFormCallsNoHandler) {
  delete Form;
  Form = nullptr;
  vcltest::Process();
  EXPECT_EQ(LateCalls(), std::vector<std::string>{});
  EXPECT_EQ(Boxes.Take(), std::vector<vcl::AnsiString>{});
}

// The focused control freed alone: no exit checks on the refused input, no exit events (the focus
// moved to another control instead runs OnCheckFormat or OnInvalidValue, OnChange and OnExit).
TEST_P(ComponentsDestruction, FreeingTheFocusedControlCallsNoHandler) {
  vcl::TWinControl* Focused = nullptr;
  for (vcl::TWinControl* C :
       std::initializer_list<vcl::TWinControl*>{Form->Text, Form->Int, Form->Float, Form->Check, Form->Drop})
    if (C->Focused()) Focused = C;
  ASSERT_NE(Focused, nullptr);
  delete Focused;
  vcltest::Process();
  EXPECT_EQ(Form->Calls, std::vector<std::string>{});
  EXPECT_EQ(Boxes.Take(), std::vector<vcl::AnsiString>{});
}

INSTANTIATE_TEST_SUITE_P(Focused, ComponentsDestruction,
                         ::testing::Values(fpText, fpInt, fpFloat, fpCheck, fpDropDown, fpDroppedDown));

}  // namespace
