// A control nested in a form file inside a control that cannot hold others (a label) is refused
// when the form is read; read as a parentless control it was written on its own and became the
// form's child when read again (found by the component form fuzz target).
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
