// What a form file gives does not depend on how it is nested or ordered: a control nested inside a
// control that cannot hold others (a label) is refused when the form is read (read as a parentless
// control it was written on its own and became the form's child when read again); an edit that
// sizes itself follows the font read (found by the component form fuzz target).
#include <gtest/gtest.h>

#include "ExpectError.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;

namespace {

TEST(FormNesting, AControlInsideALabelIsRefused) {
  RegisterClasses({TEdit::StaticClass(), TLabel::StaticClass(), TForm::StaticClass()});
  TForm Form(nullptr);
  EXPECT_THROW(TextToComponent("object F: TForm\n"
                               "  object L: TLabel\n"
                               "    object E: TEdit\n"
                               "    end\n"
                               "  end\n"
                               "end\n",
                               &Form),
               EReadError);
  // In a windowed control it is that control's child.
  TForm Good(nullptr);
  TextToComponent("object F: TForm\n  object E: TEdit\n    object Inner: TEdit\n    end\n  end\nend\n", &Good);
  EXPECT_EQ(static_cast<TControl*>(Good.FindComponent("Inner"))->GetParent(), Good.FindComponent("E"));
}

}  // namespace

// An edit that sizes itself takes the height of the font read, whether the form names the height
// before the font or after it (found by the component form fuzz target: written again, the height
// moved before the font and the form read back with another height).
TEST(FormReadOrder, AnEditThatSizesItselfFollowsTheFontWhateverTheOrder) {
  RegisterClasses({TEdit::StaticClass(), TForm::StaticClass()});
  TForm Before(nullptr), After(nullptr);
  TextToComponent("object F: TForm\n  object E: TEdit\n    Height = 105\n    Font.Height = -20\n  end\nend\n", &Before);
  TextToComponent("object F: TForm\n  object E: TEdit\n    Font.Height = -20\n    Height = 105\n  end\nend\n", &After);
  const auto* A = static_cast<TControl*>(Before.FindComponent("E"));
  const auto* B = static_cast<TControl*>(After.FindComponent("E"));
  EXPECT_EQ(A->GetHeight(), B->GetHeight());
  EXPECT_LT(A->GetHeight(), 105);
  const AnsiString Text = ComponentToText(&After);
  TForm Again(nullptr);
  TextToComponent(Text, &Again);
  EXPECT_EQ(ComponentToText(&Again), Text);
}
