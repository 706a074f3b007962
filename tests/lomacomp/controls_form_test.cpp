// Every control of DaxCtrls, DaxPshRad and LomaGB in a form file: written with only what differs from
// the declared defaults, read back through the class registry, events bound to the form's methods.
#include <gtest/gtest.h>

#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/LomaGB.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"

using namespace vcl;

namespace {

// Writes forms with the controls on them to text, reads the text into an empty second form and
// compares the two. The form class supplies two event handlers, published by name so that an event
// can be written as a name and bound again on the form being read; they record their senders for
// the tests. Add creates the controls, ComponentToText and TextToComponent make the trip, and
// writing the copy once more must give the same text, which also covers properties that are not
// compared one by one.
class TControlsForm : public TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TControlsForm(TComponent* AOwner) : TForm(AOwner) {}
  static TPublished Published();
  void CheckClick(TObject* Sender) { Clicked.push_back(Sender); }
  void DropDownChange(TObject* Sender) { Changed.push_back(Sender); }
  std::vector<TObject*> Clicked, Changed;
};

VCL_IMPLEMENT_COMPONENT(TControlsForm, TForm, Published)

TPublished TControlsForm::Published() {
  using namespace published;
  // These strings are what the form text holds, as in "OnClick = CheckClick"; renaming one changes
  // the text and what it can be bound to.
  return {
      Method<&TControlsForm::CheckClick>("CheckClick"),
      Method<&TControlsForm::DropDownChange>("DropDownChange"),
  };
}

// Parent and owner are separate because a control inside a group box has the box as parent but the
// form as owner, and FindComponent on the form looks among what the form owns.
template <class T>
T* Add(TWinControl* AParent, TComponent* AOwner, const char* AName) {
  auto* Control = new T(AOwner);
  Control->SetName(AName);
  Control->SetParent(AParent);
  return Control;
}

TEST(ControlsFormFile, TheControlsAreRegisteredForFormLoading) {
  // The test registers nothing itself: the names must already be known, since loading creates
  // controls from the class names in the text.
  for (const char* Name : {"TCheck", "TDropDown", "TPushRadioButton", "TLomaGroupBox", "TLomaRadioGroup"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
}

TEST(ControlsFormFile, DefaultsAreNotWritten) {
  TControlsForm Form(nullptr);
  Form.SetName("Form1");
  Add<loma::TCheck>(&Form, &Form, "Check1");
  Add<loma::TDropDown>(&Form, &Form, "DropDown1");
  Add<loma::TPushRadioButton>(&Form, &Form, "Push1");
  Add<loma::TLomaGroupBox>(&Form, &Form, "Group1");
  Add<loma::TLomaRadioGroup>(&Form, &Form, "Radio1");
  const AnsiString All = ComponentToText(&Form);
  // Cuts off the form's own properties, which come before its controls and may well contain names
  // such as Caption or Color.
  const AnsiString Text = All.substr(All.find("object Check1"));
  // Each control's block holds its position only (and the tab order the form gave it; the platform's
  // radio button keeps its tab stop, the platform's group boxes their size).
  for (const char* Name : {"Bold", "BorderStyle", "Color", "ParentColor", "Checked", "State", "Width = 16",
                           "Width = 80", "Height = 16", "Width = 32", "Height = 32", "TabStop = False", "Items",
                           "Caption", "Enabled", "Ctl3D", "Font", "OnClick", "OnChange"}) {
    // A plain substring search, so "Color" would also hit a longer property name; the whole text
    // is printed to show where.
    EXPECT_EQ(Text.find(Name), AnsiString::npos) << Name << "\n" << Text;
  }
  EXPECT_NE(Text.find("object Check1: TCheck"), AnsiString::npos);
  EXPECT_NE(Text.find("object Radio1: TLomaRadioGroup"), AnsiString::npos);
}

TEST(ControlsFormFile, EveryControlRoundTripsThroughTheText) {
  RegisterClasses<TControlsForm>();
  TControlsForm Form(nullptr);
  Form.SetName("Form1");
  auto* Check = Add<loma::TCheck>(&Form, &Form, "Check1");
  Check->SetBounds(8, 8, 20, 18);
  Check->SetBold(true);
  Check->SetBorderStyle(bsSingle);
  Check->SetChecked(true);
  Check->SetColor(clYellow);
  Check->SetHint("Check");
  // Bound after SetChecked, which fires OnClick itself, as the copy shows further down.
  Check->SetOnClick(TNotifyEvent(&Form, &TControlsForm::CheckClick));
  auto* DropDown = Add<loma::TDropDown>(&Form, &Form, "DropDown1");
  DropDown->SetBounds(40, 8, 120, 20);
  DropDown->GetItems()->Add("Ocel");
  DropDown->GetItems()->Add("Beton");
  DropDown->SetBorderStyle(bsSingle);
  DropDown->SetCtl3D(false);
  DropDown->SetOnChange(TNotifyEvent(&Form, &TControlsForm::DropDownChange));
  auto* Push = Add<loma::TPushRadioButton>(&Form, &Form, "Push1");
  Push->SetBounds(8, 40, 40, 24);
  Push->SetCaption("P");
  Push->SetChecked(true);
  auto* Group = Add<loma::TLomaGroupBox>(&Form, &Form, "Group1");
  Group->SetBounds(8, 80, 150, 60);
  Group->SetCaption("Skupina");
  Group->SetEnabled(false);
  // Parent is the group box, owner the form: in the text the object is nested in Group1, yet the
  // form can find it by name.
  auto* Inner = Add<loma::TCheck>(Group, &Form, "Check2");
  Inner->SetBounds(10, 20, 16, 16);
  auto* Radio = Add<loma::TLomaRadioGroup>(&Form, &Form, "Radio1");
  Radio->SetBounds(170, 80, 120, 70);
  Radio->SetCaption("Volba");
  Radio->GetItems()->Add("A");
  Radio->GetItems()->Add("B");
  Radio->SetItemIndex(1);

  const AnsiString Text = ComponentToText(&Form);
  for (const char* Line :
       {"object Check1: TCheck", "Bold = True", "BorderStyle = bsSingle", "Checked = True", "Color = clYellow",
        "OnClick = CheckClick", "object DropDown1: TDropDown", "'Ocel'", "OnChange = DropDownChange", "Ctl3D = False",
        "object Push1: TPushRadioButton", "object Group1: TLomaGroupBox", "Enabled = False", "object Check2: TCheck",
        "object Radio1: TLomaRadioGroup", "ItemIndex = 1\n  end"}) {
    // The radio group's "ItemIndex = 1" must be followed directly by "end", so its buttons are not
    // written as child objects; they come from Items.
    EXPECT_NE(Text.find(Line), AnsiString::npos) << Line << "\n" << Text;
  }

  TControlsForm Copy(nullptr);
  // The copy starts without controls; reading creates them and sets their properties.
  TextToComponent(Text, &Copy);
  auto* Check1 = dynamic_cast<loma::TCheck*>(Copy.FindComponent("Check1"));
  auto* DropDown1 = dynamic_cast<loma::TDropDown*>(Copy.FindComponent("DropDown1"));
  auto* Push1 = dynamic_cast<loma::TPushRadioButton*>(Copy.FindComponent("Push1"));
  auto* Group1 = dynamic_cast<loma::TLomaGroupBox*>(Copy.FindComponent("Group1"));
  auto* Check2 = dynamic_cast<loma::TCheck*>(Copy.FindComponent("Check2"));
  auto* Radio1 = dynamic_cast<loma::TLomaRadioGroup*>(Copy.FindComponent("Radio1"));
  // dynamic_cast gives null both for a missing name and for another class, and ASSERT stops the
  // test before a null pointer is used.
  ASSERT_TRUE(Check1 && DropDown1 && Push1 && Group1 && Check2 && Radio1) << Text;
  EXPECT_TRUE(Check1->GetBold());
  EXPECT_EQ(Check1->GetBorderStyle(), bsSingle);
  EXPECT_TRUE(Check1->GetChecked());
  EXPECT_EQ(Check1->GetColor(), clYellow);
  // Bounds are set as left, top, width, height but compared as edges: 8 + 20 = 28 and 8 + 18 = 26.
  EXPECT_EQ(Check1->GetBoundsRect(), (TRect{8, 8, 28, 26}));
  EXPECT_EQ(Check1->GetHint(), "Check");
  EXPECT_EQ(DropDown1->GetItems()->GetCount(), 2);
  EXPECT_EQ(DropDown1->GetItems()->Get(1), "Beton");
  EXPECT_EQ(DropDown1->GetBorderStyle(), bsSingle);
  EXPECT_FALSE(DropDown1->GetCtl3D());
  // ItemIndex was not set, so the text is that of entry 0.
  EXPECT_EQ(DropDown1->GetText(), "Ocel");
  EXPECT_TRUE(Push1->GetChecked());
  EXPECT_EQ(Push1->GetCaption(), "P");
  EXPECT_EQ(Check2->GetParent(), Group1);
  EXPECT_FALSE(Group1->GetEnabled());
  EXPECT_EQ(Radio1->GetItemIndex(), 1);
  EXPECT_EQ(Radio1->GetItems()->Get(0), "A");
  // The events are bound to the new form's methods.
  Copy.Clicked.clear();
  // A change made in code fires OnClick too. The sender must be the copy's check box, and the
  // record must be in the copy, not in the first form.
  Check1->SetChecked(false);
  EXPECT_EQ(Copy.Clicked, (std::vector<TObject*>{Check1}));
  // Changed is not cleared beforehand, so this also demands that reading the form fired no
  // OnChange.
  DropDown1->SetItemIndex(1);
  EXPECT_EQ(Copy.Changed, (std::vector<TObject*>{DropDown1}));
  // Puts index and mark back to what was read; otherwise the text compared below would differ.
  DropDown1->SetItemIndex(0);
  Check1->SetChecked(true);
  // Written again, the copy gives the same text.
  EXPECT_EQ(ComponentToText(&Copy), Text);
}

// The picture of a push radio button is stored with the form: its pixels come back, an empty
// bitmap writes nothing.
TEST(ControlsFormFile, APushRadioButtonsBitmapIsStoredWithTheForm) {
  struct TCase {
    Integer Width, Height;
  };
  // An empty picture, one with unequal sides, where swapped width and height would show, and a
  // larger square one.
  for (const TCase& Case : {TCase{0, 0}, TCase{3, 2}, TCase{16, 16}}) {
    SCOPED_TRACE(Case.Width);
    TControlsForm Form(nullptr);
    Form.SetName("Form1");
    auto* Push = Add<loma::TPushRadioButton>(&Form, &Form, "Push1");
    TBitmap Picture;
    Picture.SetSize(Case.Width, Case.Height);
    // The colour depends on the position, so shifted, mirrored or transposed pixels are noticed:
    // (2, 1) is RGB(20, 10, 200). The largest value is 15 * 10 = 150, which fits a byte.
    for (Integer Y = 0; Y < Case.Height; ++Y)
      for (Integer X = 0; X < Case.Width; ++X) Picture.GetCanvas()->SetPixel(X, Y, RGB(X * 10, Y * 10, 200));
    Push->SetBitmap(&Picture);
    const AnsiString Text = ComponentToText(&Form);
    // Both directions are checked: data must be there for a real picture and absent for the 0 x 0
    // one.
    EXPECT_EQ(Text.find("Bitmap.Data") != AnsiString::npos, Case.Width > 0) << Text;
    TControlsForm Copy(nullptr);
    TextToComponent(Text, &Copy);
    auto* Push1 = dynamic_cast<loma::TPushRadioButton*>(Copy.FindComponent("Push1"));
    ASSERT_NE(Push1, nullptr);
    TBitmap* Read = Push1->GetBitmap();
    // The sizes are asserted first, so the loop below reads pixels within the picture.
    ASSERT_EQ(Read->GetWidth(), Case.Width);
    ASSERT_EQ(Read->GetHeight(), Case.Height);
    for (Integer Y = 0; Y < Case.Height; ++Y)
      for (Integer X = 0; X < Case.Width; ++X)
        EXPECT_EQ(Read->GetCanvas()->GetPixel(X, Y), RGB(X * 10, Y * 10, 200)) << X << "," << Y;
    EXPECT_EQ(ComponentToText(&Copy), Text);
  }
}

}  // namespace
