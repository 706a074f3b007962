// The form and attribute utilities: validating a form's numeric edits, placing a pop-up form, the
// float attributes of many edits, the wizard cycle of modal forms and the control groups.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "edits_support.h"
#include "lomacomp/edits/NibFUtil.h"
#include "lomacomp/edits/VeyUtil.h"

namespace {

using namespace editstest;

// Adds nothing to EditsForm: the shown form gives the edits the windows that focus and messages
// need, and the inherited recorder collects the message texts.
class FormUtilities : public EditsForm {};

TEST_F(FormUtilities, FormIsValidStopsAtTheFirstVisibleEnabledInvalidNumericEdit) {
  auto* Text = Add<loma::TTextEdit>(10, 10);
  Text->GetAttrRange()->AllowEmpty = false;  // plain text edits are not checked
  auto* Hidden = Add<loma::TFloatEdit>(10, 40);
  auto* Off = Add<loma::TIntEdit>(10, 70);
  auto* Bad = Add<loma::TIntEdit>(10, 100);
  auto* Later = Add<loma::TFloatEdit>(10, 130);
  ShowForm();
  Text->SetText("");
  Hidden->SetText("x");
  Hidden->SetVisible(false);
  Off->SetText("1-");
  Off->SetEnabled(false);
  Bad->SetText("1-2");
  Later->SetText("y");
  // Starting on the last edit means the focus found on Bad afterwards was moved there by the
  // check.
  Focus(Later);
  EXPECT_FALSE(loma::FormIsValid(Form.get()));
  vcltest::Process();
  // A single text shows that the run ended at Bad. Take also empties the list, which the last
  // expectation of the test relies on.
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekáváno číslo."_cp}));
  EXPECT_TRUE(Bad->Focused());
  // Only the two checked edits are corrected. Text stays empty although it forbids that, Hidden
  // stays invisible and Off disabled, so the true result also shows that these three do not count.
  Bad->SetText("12");
  Later->SetText("2.5");
  EXPECT_TRUE(loma::FormIsValid(Form.get()));
  EXPECT_TRUE(Boxes().empty());
}

TEST(LocateForm, BelowAboveOrCentredAndNeverPastTheRightEdge) {
  // Positions are reckoned from the real screen size. The guards below leave room for the 200 by
  // 100 form, so that SH - 170 and SW - 200 stay positive.
  const int SW = vcl::Screen()->GetWidth(), SH = vcl::Screen()->GetHeight();
  ASSERT_GT(SW, 300);
  ASSERT_GT(SH, 300);
  vcl::TForm Form(nullptr);
  Form.SetBounds(5, 6, 200, 100);
  // The first point is the top left corner when the form goes below, the second the bottom left
  // corner when it goes above. The last two numbers are a height and a width to reckon with; 0
  // takes the form's own.
  loma::LocateForm(&Form, {50, 60}, {50, 40}, 0, 0);
  EXPECT_EQ(Form.GetPosition(), vcl::poDesigned);
  EXPECT_EQ(Form.GetLeft(), 50);
  EXPECT_EQ(Form.GetTop(), 60);
  // Below, the form would end at SH - 50 + 100, past the screen, so its bottom goes to SH - 70 and
  // its top to SH - 170.
  loma::LocateForm(&Form, {SW - 10, SH - 50}, {SW - 10, SH - 70}, 0, 0);  // no room below: above
  EXPECT_EQ(Form.GetTop(), SH - 170);
  EXPECT_EQ(Form.GetLeft(), SW - 200);  // ends at the screen's right edge
  // The given width of 120 counts instead of the form's 200, hence SW - 120.
  loma::LocateForm(&Form, {SW - 10, SH - 50}, {SW - 10, SH - 70}, 0, 120);
  EXPECT_EQ(Form.GetLeft(), SW - 120);
  // A height of SH - 20 fits neither under SH - 50 nor above 90. Only the position mode changes;
  // left and top are still those of the call before.
  loma::LocateForm(&Form, {70, SH - 50}, {70, 90}, SH - 20, 0);  // neither: centred, left kept
  EXPECT_EQ(Form.GetPosition(), vcl::poScreenCenter);
  EXPECT_EQ(Form.GetLeft(), SW - 120);
  EXPECT_EQ(Form.GetTop(), SH - 170);
}

TEST(FloatAttributes, SetEditFloatAttrFormatAndRangeSetEveryField) {
  loma::TFloatEdit Edit(nullptr);
  loma::SetEditFloatAttrFormat(Edit.GetAttrFormat(), 0.5L, 4, true, 3, false, 14);
  const auto* F = Edit.GetAttrFormat();
  EXPECT_EQ(F->AbsMin, 0.5L);
  EXPECT_EQ(F->DecPlaces, 4);
  EXPECT_TRUE(F->ExpAlways);
  EXPECT_EQ(F->ExpPlaces, 3);
  EXPECT_FALSE(F->ExpSigned);
  EXPECT_EQ(F->GetPlaces(), 14);
  EXPECT_EQ(Edit.GetMaxLength(), 14);  // through SetPlaces
  // The maximum comes before the minimum in the argument list.
  loma::SetEditFloatAttrRange(Edit.GetAttrRange(), true, false, true, false, 9.5L, -2.5L);
  const auto* R = Edit.GetAttrRange();
  EXPECT_TRUE(R->AllowEmpty);
  EXPECT_FALSE(R->IncludeMax);
  EXPECT_TRUE(R->IncludeMin);
  EXPECT_FALSE(R->IncludeZero);
  EXPECT_EQ(R->Max, 9.5L);
  EXPECT_EQ(R->Min, -2.5L);
}

TEST(FloatAttributes, OfAFormByTagRewriteTheValues) {
  vcl::TForm Form(nullptr);
  // The edits are owned by the form but get no parent, so the calls below must find them by
  // ownership.
  auto Make = [&](int ATag) {
    auto* E = new loma::TFloatEdit(&Form);
    E->SetTag(ATag);
    E->SetValue(2.5L);
    return E;
  };
  loma::TFloatEdit* A = Make(5);
  loma::TFloatEdit* B = Make(7);
  auto* Int = new loma::TIntEdit(&Form);
  Int->SetTag(5);
  Int->SetValue(3);
  // Tag 5 picks A, whose 2.5 is rewritten with one decimal place. B has another tag and keeps its
  // three places; Int shares the tag but is no float edit.
  loma::SetFloatAttrFormat(&Form, 5, 0, 1, false, 2, true, 11);
  EXPECT_EQ(A->GetText(), "2.5");
  EXPECT_EQ(B->GetText(), "2.500");
  EXPECT_EQ(Int->GetText(), "3");
  // Tag 0 belongs to neither edit, yet both are rewritten: it stands for every float edit of the
  // form.
  loma::SetFloatAttrFormat(&Form, 0, 0, 2, false, 2, true, 11);
  EXPECT_EQ(A->GetText(), "2.50");
  EXPECT_EQ(B->GetText(), "2.50");
  loma::SetFloatAttrRange(&Form, 7, true, true, true, true, 1, 0);
  EXPECT_EQ(B->GetAttrRange()->Max, 1);
  EXPECT_NE(A->GetAttrRange()->Max, 1);
}

// Forms answering their modal showing from a script, and the order in which they were shown.
class TScriptedForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  // The script and the list of showings are kept by reference and shared between forms, so both
  // must outlive the form.
  TScriptedForm(std::deque<vcl::Integer>& AAnswers, std::vector<int>& AShown, int AIndex)
      : vcl::TForm(nullptr), FAnswers(AAnswers), FShown(AShown), FIndex(AIndex) {
    SetBounds(0, 0, 100, 60);
    // Runs as the form is shown: it notes the form's index, takes the next answer and sets it as
    // the modal result, so the showing ends without a user.
    SetOnShow([this](vcl::TObject*) {
      FShown.push_back(FIndex);
      // A used-up script answers mrCancel, which ends the cycle, so a cycle running longer than
      // expected fails the test instead of hanging it.
      const vcl::Integer Answer = FAnswers.empty() ? vcl::mrCancel : FAnswers.front();
      if (!FAnswers.empty()) FAnswers.pop_front();
      SetModalResult(Answer);
    });
  }

 private:
  std::deque<vcl::Integer>& FAnswers;
  std::vector<int>& FShown;
  int FIndex;
};
VCL_IMPLEMENT_COMPONENT(TScriptedForm, vcl::TForm)

class FormsCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int I = 0; I < 3; ++I) Forms.push_back(std::make_unique<TScriptedForm>(Answers, Shown, I));
  }
  // Refills the shared script and clears the showings, so the same three forms serve several runs
  // in one test.
  loma::TFormsCycleResult Run(std::initializer_list<vcl::Integer> AAnswers, loma::TStartFormsCycle AStart) {
    Answers.assign(AAnswers);
    Shown.clear();
    return loma::FormsCycleArr({Forms[0].get(), Forms[1].get(), Forms[2].get()}, AStart);
  }
  // Declared before Forms and therefore destroyed after them, as the forms hold references to both
  // containers.
  std::deque<vcl::Integer> Answers;
  std::vector<int> Shown;
  std::vector<std::unique_ptr<TScriptedForm>> Forms;
};

TEST_F(FormsCycle, YesGoesOnNoGoesBackOkAndCancelEnd) {
  using namespace vcl;
  // Yes leads from 0 to 1 and 2, No back to 1, Yes to 2 again; the last Yes has no next form and
  // ends the cycle there.
  auto R = Run({mrYes, mrYes, mrNo, mrYes, mrYes}, loma::sfcFirst);
  EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2, 1, 2}));
  EXPECT_EQ(R.Form, Forms[2].get());
  EXPECT_EQ(R.ModalResult, mrYes);
  EXPECT_TRUE(Answers.empty());
  // No on the first form likewise ends the cycle, with that form and mrNo as the result.
  R = Run({mrNo, mrNo, mrNo}, loma::sfcLast);
  EXPECT_EQ(Shown, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(R.Form, Forms[0].get());
  EXPECT_EQ(R.ModalResult, mrNo);
  R = Run({mrYes, mrAbort, mrRetry, mrOk}, loma::sfcFirst);  // other results show the form again
  EXPECT_EQ(Shown, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(R.Form, Forms[1].get());
  EXPECT_EQ(R.ModalResult, mrOk);
  R = Run({mrCancel}, loma::sfcLast);
  EXPECT_EQ(R.Form, Forms[2].get());
  EXPECT_EQ(R.ModalResult, mrCancel);
}

TEST_F(FormsCycle, NothingToShowGivesNoForm) {
  // A null collection and an empty span both give a null form and result 0, whichever end the
  // cycle starts from.
  const auto R = loma::FormsCycleCol(nullptr, loma::sfcFirst);
  EXPECT_EQ(R.Form, nullptr);
  EXPECT_EQ(R.ModalResult, 0);
  const auto Empty = loma::FormsCycleArr(std::span<vcl::TForm* const>(), loma::sfcLast);
  EXPECT_EQ(Empty.Form, nullptr);
  EXPECT_EQ(Empty.ModalResult, 0);
}

TEST(ControlGroups, SwitchEveryControlAndFindTheCheckedRadioButton) {
  vcl::TForm Form(nullptr);
  auto* A = new vcl::TEdit(&Form);
  auto* B = new vcl::TCheckBox(&Form);
  loma::DisableControls({A, B});
  EXPECT_FALSE(A->GetEnabled());
  EXPECT_FALSE(B->GetEnabled());
  loma::EnableControls({A, B});
  EXPECT_TRUE(A->GetEnabled() && B->GetEnabled());
  loma::InvisibleControls({A, B});
  EXPECT_FALSE(A->GetVisible() || B->GetVisible());
  loma::VisibleControls({A});
  EXPECT_TRUE(A->GetVisible());
  EXPECT_FALSE(B->GetVisible());
  auto* R1 = new vcl::TRadioButton(&Form);
  auto* R2 = new vcl::TRadioButton(&Form);
  auto* R3 = new vcl::TRadioButton(&Form);
  // No buttons at all and none checked both give -1; otherwise the index counts from 0 in list
  // order, so R3 gives 2.
  EXPECT_EQ(loma::GetRadioIndex({}), -1);
  EXPECT_EQ(loma::GetRadioIndex({R1, R2, R3}), -1);
  R3->SetChecked(true);
  EXPECT_EQ(loma::GetRadioIndex({R1, R2, R3}), 2);
  R2->SetChecked(true);  // not siblings: both are checked; the first counts
  EXPECT_EQ(loma::GetRadioIndex({R1, R2, R3}), 1);
}

}  // namespace
