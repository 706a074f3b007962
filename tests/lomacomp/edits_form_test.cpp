// Every edit stored in a form file and read back: published properties with their defaults, the
// attributes as sub-objects, the events as methods of the form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "edits_support.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"

namespace {

using namespace editstest;

// The events of the edits are stored by method name, so their handlers must be published methods
// of the form that owns the edits. This class supplies one handler for each event signature.
class TEditsTestForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TEditsTestForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
  // The string given here is what the form text holds, as in "OnEditButtonClick = PickClick", and
  // what the reader resolves to a method again. Renaming one side alone breaks the round trip.
  static vcl::TPublished Published() {
    using namespace vcl::published;
    return {
        Method<&TEditsTestForm::PickClick>("PickClick"),       Method<&TEditsTestForm::RangeCheck>("RangeCheck"),
        Method<&TEditsTestForm::UpperChar>("UpperChar"),       Method<&TEditsTestForm::ShowInvalid>("ShowInvalid"),
        Method<&TEditsTestForm::ValueChanged>("ValueChanged"),
    };
  }
  // The only handler with an effect: the count shows on which form object a restored event lands.
  void PickClick(vcl::TObject*) { ++Picks; }
  bool RangeCheck(vcl::TObject*) { return true; }
  char UpperChar(vcl::TObject*, char K) { return K; }
  void ShowInvalid(vcl::TObject*, const vcl::AnsiString&) {}
  void ValueChanged(vcl::TObject*) {}
  int Picks = 0;
};
VCL_IMPLEMENT_COMPONENT(TEditsTestForm, vcl::TForm, Published)

// The form's and the edit's own colour and font are the platform's (an edit is white, not its
// parent's colour); of the edit's own properties only InactiveAlign, WidthEx and the attributes'
// always stored values appear.
constexpr const char* DefaultsText =
    "object Form: TEditsTestForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Color = clBtnFace\n"
    "  ParentColor = False\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'DejaVu Sans'\n"
    "  Font.Style = []\n"
    "  ParentFont = False\n"
    "  Visible = False\n"
    "  object Plain: TTextEdit\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Height = 21\n"
    "    Color = clWindow\n"
    "    ParentColor = False\n"
    "    TabOrder = 0\n"
    "    TabStop = True\n"
    "    InactiveAlign = iaLeft\n"
    "    WidthEx = 121\n"
    "    AttrFormat.Places = 0\n"
    "    AttrRange.AllowEmpty = True\n"
    "  end\n"
    "end\n";

// The whole text is compared, so a new stored property, a changed default or another order of
// properties fails here. Width is absent although it was set, because WidthEx carries it.
TEST(EditsFormFile, WritesOnlyWhatDiffersFromTheDefaults) {
  TEditsTestForm Form(nullptr);
  Form.SetName("Form");
  Form.SetBounds(0, 0, 300, 200);
  // Owned by Form, whose destructor frees it; the same holds for the edits of the next test.
  auto* Plain = new loma::TTextEdit(&Form);
  Plain->SetName("Plain");
  Plain->SetParent(&Form);
  Plain->SetBounds(8, 8, 121, 21);
  EXPECT_EQ(vcl::ComponentToText(&Form), DefaultsText);
}

TEST(EditsFormFile, EveryEditRoundTrips) {
  // The reader has only the class name in the text to go by, so the class must be registered
  // before TextToComponent runs.
  vcl::RegisterClass(TEditsTestForm::StaticClass());
  TEditsTestForm Form(nullptr);
  Form.SetName("Form");
  Form.SetBounds(0, 0, 300, 200);
  auto* Text = new loma::TTextEdit(&Form);
  Text->SetName("Path");
  Text->SetParent(&Form);
  Text->SetBounds(8, 8, 200, 21);
  Text->SetEditButton(true);
  // Replaces the 200 set above. With the button the edit itself becomes 180 - 21 + 4 = 163 wide,
  // and only the 180 is stored.
  Text->SetWidthEx(180);
  Text->SetCapturedEnter(true);
  Text->SetExitChecks({loma::ecFormat, loma::ecRange});
  Text->SetInactiveAlign(loma::iaRight);
  Text->GetAttrFormat()->SetPlaces(40);
  Text->GetAttrRange()->AllowEmpty = false;
  Text->SetText("C:\\data");
  Text->SetOnEditButtonClick(loma::TEditButtonClickEvent(&Form, &TEditsTestForm::PickClick));
  Text->SetOnCheckRange(loma::TCheckValueEvent(&Form, &TEditsTestForm::RangeCheck));
  Text->SetOnConvertChar(loma::TConvertCharEvent(&Form, &TEditsTestForm::UpperChar));
  Text->SetOnInvalidValue(loma::TInvalidValueEvent(&Form, &TEditsTestForm::ShowInvalid));
  Text->SetOnChangedValue(loma::TChangedValueEvent(&Form, &TEditsTestForm::ValueChanged));
  auto* Int = new loma::TIntEdit(&Form);
  Int->SetName("Count");
  Int->SetParent(&Form);
  Int->SetBounds(8, 40, 60, 21);
  Int->SetBase(16);
  Int->GetAttrFormat()->FixedLength = true;
  Int->GetAttrFormat()->SetPlaces(4);
  Int->GetAttrRange()->Min = 0;
  Int->GetAttrRange()->Max = 4095;
  Int->GetAttrRange()->IncludeZero = false;
  // Set after the base and the format, which decide the text: 255 is FF in base 16, padded to four
  // places as 00FF.
  Int->SetValue(255);
  auto* Float = new loma::TFloatEdit(&Form);
  Float->SetName("Length");
  Float->SetParent(&Form);
  Float->SetBounds(8, 70, 90, 21);
  Float->SetEnabled(false);
  Float->GetAttrFormat()->DecPlaces = 2;
  Float->GetAttrFormat()->AbsMin = 1e-9L;
  Float->GetAttrRange()->Min = -1.5L;
  Float->GetAttrRange()->Max = 2.5L;
  Float->GetAttrRange()->IncludeMax = false;
  // 1.25, like the bounds -1.5 and 2.5, is exact in binary, so the values read back can be
  // compared without a tolerance.
  Float->SetValue(1.25L);
  const vcl::AnsiString Written = vcl::ComponentToText(&Form);
  // What the edits add to the platform's properties, and their attributes.
  for (const char* Line :
       {"    InactiveAlign = iaRight\n", "    CapturedEnter = True\n", "    ExitChecks = [ecFormat, ecRange]\n",
        "    EditButton = True\n", "    WidthEx = 180\n", "    OnEditButtonClick = PickClick\n",
        "    OnCheckRange = RangeCheck\n", "    OnConvertChar = UpperChar\n", "    OnInvalidValue = ShowInvalid\n",
        "    OnChangedValue = ValueChanged\n", "    Base = 16\n", "    Text = '00FF'\n",
        "    AttrFormat.FixedLength = True\n", "    AttrRange.Max = 4095\n", "    AttrRange.IncludeZero = False\n",
        "    AttrFormat.DecPlaces = 2\n", "    AttrRange.Max = 2.5\n", "    Text = '1.25'\n"})
    EXPECT_NE(Written.find(Line), vcl::AnsiString::npos) << Line << Written;
  EXPECT_EQ(Written.find("    Value ="), vcl::AnsiString::npos);  // the text is what is stored
  // The four leading spaces limit the search to the edits; the form's own Width line is indented
  // by two and is expected to be there.
  EXPECT_EQ(Written.find("    Width ="), vcl::AnsiString::npos);
  EXPECT_EQ(Written.find("Caption"), vcl::AnsiString::npos);

  // Prints the text whenever the variable exists, even with an empty value.
  if (std::getenv("LOMA_PRINT_FORM")) std::fputs(Written.c_str(), stdout);
  // Read owns the whole restored tree; Copy and the three edits found below are borrowed from it.
  std::unique_ptr<vcl::TComponent> Read(vcl::TextToComponent(Written));
  auto* Copy = dynamic_cast<TEditsTestForm*>(Read.get());
  ASSERT_NE(Copy, nullptr);
  // Writing the copy must give the same text again, which also covers the properties not checked
  // one by one below.
  EXPECT_EQ(vcl::ComponentToText(Copy), Written);
  auto* Path = dynamic_cast<loma::TTextEdit*>(Copy->FindComponent("Path"));
  auto* Count = dynamic_cast<loma::TIntEdit*>(Copy->FindComponent("Count"));
  auto* Length = dynamic_cast<loma::TFloatEdit*>(Copy->FindComponent("Length"));
  ASSERT_TRUE(Path && Count && Length);
  EXPECT_TRUE(Path->GetEditButton());
  // Width was not in the text, so it must have been worked out again from WidthEx, the button and
  // the border.
  EXPECT_EQ(Path->GetWidth(), Text->GetWidth());
  EXPECT_EQ(Path->GetWidthEx(), 180);
  // Nothing set the maximum length directly: it came from AttrFormat.Places, which the attribute
  // passes on to its edit.
  EXPECT_EQ(Path->GetMaxLength(), 40);
  EXPECT_EQ(Path->GetText(), "C:\\data");
  // The attributes must point at the edit that holds them now, not at the one they were written
  // from. The cast matters because the interface part of an object can have another address than
  // the object itself.
  EXPECT_EQ(Path->GetAttrFormat()->OwnerEdit, static_cast<vcl::IEditLength*>(Path));
  // The method name is bound to the new form, so the call below raises the count of Copy and not
  // that of Form.
  EXPECT_EQ(Path->GetOnEditButtonClick(), loma::TEditButtonClickEvent(Copy, &TEditsTestForm::PickClick));
  Path->GetOnEditButtonClick()(Path);
  EXPECT_EQ(Copy->Picks, 1);
  EXPECT_EQ(Count->GetBase(), 16);
  // This needs both the text and the base: 00FF read in base 10 would give 15 * 10 + 15 = 165.
  EXPECT_EQ(Count->GetValue(), 255);
  EXPECT_EQ(Count->GetText(), "00FF");
  EXPECT_EQ(Count->GetAttrRange()->Max, 4095);
  EXPECT_FALSE(Length->GetEnabled());
  EXPECT_EQ(Length->GetValue(), 1.25L);
  EXPECT_EQ(Length->GetAttrRange()->Min, -1.5L);
  EXPECT_FALSE(Length->GetAttrRange()->IncludeMax);
}

}  // namespace
