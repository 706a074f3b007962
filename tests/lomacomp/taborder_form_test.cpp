// The tab order of a form with controls the form file does not hold (a text edit's button is a
// sibling window owned by the edit): read, written and read again, the form keeps its order and its
// text (found by the component form fuzz target).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lomacomp/edits/DaxEdits.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"

namespace {

std::vector<vcl::AnsiString> TabNames(const vcl::TWinControl& AParent) {
  std::vector<vcl::AnsiString> Names;
  for (const vcl::TWinControl* C : AParent.GetTabOrderList())
    if (C->GetParent() == &AParent && !C->GetName().empty()) Names.push_back(C->GetName());
  return Names;
}

TEST(TabOrderForm, ControlsTheFormDoesNotHoldKeepTheOrderAndTheText) {
  vcl::TForm Form(nullptr);
  Form.SetName("F");
  for (const char* Name : {"A", "B", "C"}) {
    auto* E = new loma::TTextEdit(&Form);
    E->SetName(Name);
    E->SetParent(&Form);
    E->SetEditButton(true);
  }
  static_cast<vcl::TWinControl*>(Form.FindComponent("C"))->SetTabOrder(0);
  const std::vector<vcl::AnsiString> Order = TabNames(Form);
  ASSERT_EQ(Order, (std::vector<vcl::AnsiString>{"C", "A", "B"}));
  const std::string Text = vcl::ComponentToText(&Form);
  vcl::TForm Read(nullptr);
  vcl::TextToComponent(Text, &Read);
  EXPECT_EQ(TabNames(Read), Order);
  EXPECT_EQ(vcl::ComponentToText(&Read), Text);
  // A's button comes before B, who has no value: read once, the order written reads back to itself.
  const char* Partial =
      "object F: TForm\n"
      "  object A: TTextEdit\n    TabOrder = 3\n    EditButton = True\n  end\n"
      "  object B: TTextEdit\n    EditButton = True\n  end\n"
      "  object C: TTextEdit\n    TabOrder = 4\n  end\n"
      "end\n";
  vcl::TForm First(nullptr);
  vcl::TextToComponent(Partial, &First);
  const std::string Written = vcl::ComponentToText(&First);
  vcl::TForm Second(nullptr);
  vcl::TextToComponent(Written, &Second);
  EXPECT_EQ(TabNames(Second), TabNames(First));
  EXPECT_EQ(vcl::ComponentToText(&Second), Written);
}

}  // namespace
