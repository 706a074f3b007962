// The edits as a grid cell drives them: a hidden edit that holds the properties and the value, an
// in-place edit that the value is copied into and out of, the check run on the hidden edit.
#include <gtest/gtest.h>

#include "edits_support.h"

namespace {

using namespace editstest;

// The copy a text cell makes, in its order: text first, then the characters, the alignment, the
// attributes (through the setters), the button and its handler.
template <class T>
void CopyEdit(T* ADest, const T* ASource) {
  ADest->SetText(ASource->GetText());
  ADest->SetEnabledChars(ASource->GetEnabledChars());
  ADest->SetInactiveAlign(ASource->GetInactiveAlign());
  ADest->SetAttrFormat(ASource->GetAttrFormat());
  ADest->SetAttrRange(ASource->GetAttrRange());
  ADest->SetEditButton(ASource->GetEditButton());
  ADest->SetOnEditButtonClick(ASource->GetOnEditButtonClick());
}

class CellProtocol : public EditsForm {};

TEST_F(CellProtocol, ValuesGoInAndOutAndTheHiddenEditChecksWhatWasTyped) {
  auto* Hidden = Add<loma::TFloatEdit>(0, 0, 0);
  Hidden->SetBounds(0, 0, 0, 0);
  Hidden->SetEnabled(false);
  auto* InPlace = Add<loma::TFloatEdit>(0, 0, 0);
  InPlace->SetBounds(0, 0, 0, 0);
  InPlace->SetExitChecks({});
  auto* Other = Add<loma::TTextEdit>(10, 150);
  ShowForm();
  Hidden->GetAttrFormat()->DecPlaces = 1;
  Hidden->GetAttrRange()->Min = 0;
  Hidden->GetAttrRange()->Max = 10;
  Hidden->SetEditButton(true);
  Hidden->SetValue(2.5L);
  EXPECT_EQ(Hidden->GetText(), "2.5");
  // Entering the cell: the value and the properties go into the editor, placed with its button.
  CopyEdit(InPlace, Hidden);
  InPlace->SetBoundsEx(20, 30, 100, 18);
  EXPECT_EQ(InPlace->GetText(), "2.5");
  EXPECT_EQ(InPlace->GetAttrFormat()->DecPlaces, 1);
  EXPECT_EQ(InPlace->GetAttrRange()->Max, 10);
  EXPECT_EQ(InPlace->GetWidthEx(), 100);
  EXPECT_EQ(InPlace->GetEditButtonControl()->GetLeft() + InPlace->GetEditButtonControl()->GetWidth(), 120);
  Focus(InPlace);
  InPlace->SelectAll();
  Type(InPlace, "12");
  // The query: the typed text goes into the hidden edit, which checks it and shows its message.
  Hidden->SetText(InPlace->GetText());
  EXPECT_FALSE(Hidden->Check({loma::ecFormat, loma::ecRange}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Text, "Hodnota musí být v rozsahu <0.0, 10.0>."_cp);
  EXPECT_EQ(Boxes()[0].Owner, Hidden->GetHandle());
  Recorder.Take();
  InPlace->SelectAll();
  Type(InPlace, "7,25");
  Hidden->SetText(InPlace->GetText());
  EXPECT_TRUE(Hidden->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(Hidden->GetText(), "7.2");  // the range check wrote it as shown: 7.25, ties to even
  EXPECT_EQ(Hidden->GetValue(), 7.2L);
  // The editor checks nothing when it is left (its exit checks are empty) and writes its canonical text.
  InPlace->SetBounds(0, 0, 0, 0);
  Focus(Other);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(InPlace->GetText(), "7.2");
}

}  // namespace
