// The tab order read with a form is the order written, whatever order the controls were created in,
// and a form whose TabOrder values clash or leave gaps reads into an order that, written and read
// again, stays the same (found by the component form fuzz target).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;

namespace {

std::vector<AnsiString> TabNames(const TWinControl& AParent) {
  std::vector<AnsiString> Names;
  for (const TWinControl* C : AParent.GetTabOrderList())
    if (C->GetParent() == &AParent) Names.push_back(C->GetName());
  return Names;
}

TEST(TabOrderRead, TheOrderWrittenIsTheOrderRead) {
  RegisterClasses({TEdit::StaticClass(), TForm::StaticClass()});
  TForm Form(nullptr);
  Form.SetName("F");
  for (const char* Name : {"A", "B", "C", "D"}) {
    auto* E = new TEdit(&Form);
    E->SetName(Name);
    E->SetParent(&Form);
  }
  // Created A, B, C, D; tabbed D, C, A, B: read one after another, the values alone would give
  // another order.
  static_cast<TWinControl*>(Form.FindComponent("D"))->SetTabOrder(0);
  static_cast<TWinControl*>(Form.FindComponent("C"))->SetTabOrder(1);
  ASSERT_EQ(TabNames(Form), (std::vector<AnsiString>{"D", "C", "A", "B"}));
  const AnsiString Text = ComponentToText(&Form);
  TForm Read(nullptr);
  TextToComponent(Text, &Read);
  EXPECT_EQ(TabNames(Read), (std::vector<AnsiString>{"D", "C", "A", "B"}));
  EXPECT_EQ(ComponentToText(&Read), Text);
}

TEST(TabOrderRead, ClashingValuesSettleInOneReading) {
  RegisterClasses({TEdit::StaticClass(), TForm::StaticClass()});
  const char* Text =
      "object F: TForm\n"
      "  object A: TEdit\n    TabOrder = 5\n  end\n"
      "  object B: TEdit\n    TabOrder = 1\n  end\n"
      "  object C: TEdit\n    TabOrder = 1\n  end\n"
      "  object D: TEdit\n    TabOrder = 0\n  end\n"
      "end\n";
  TForm Read(nullptr);
  TextToComponent(Text, &Read);
  // D and C (the later of the two ones) take their places, A and B keep their order around them.
  EXPECT_EQ(TabNames(Read), (std::vector<AnsiString>{"D", "C", "A", "B"}));
  const AnsiString Written = ComponentToText(&Read);
  TForm Again(nullptr);
  TextToComponent(Written, &Again);
  EXPECT_EQ(ComponentToText(&Again), Written);
}

}  // namespace
