// Focus and window queries: a focused control taken out of its parent gives the focus to its form
// first, the kill-focus message names the window receiving the focus, and the style and parent of
// a window can be asked through its handle.
#include "VclFixture.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;
using namespace vcltest;

using WindowFocusTest = FormTest;

TEST_F(WindowFocusTest, AFocusedControlTakenOutOfItsParentLosesTheFocusToTheFormFirst) {
  auto* Panel = new TEdit(Form.get());
  Panel->SetParent(Form.get());
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetTop(40);
  ShowForm();
  Edit->SetFocus();
  Process();
  // Without the focus there would be nothing to lose, and the kill count below would say nothing
  // about the order of steps.
  ASSERT_TRUE(Edit->Focused());
  // Kept now, since the window is gone when its handle is asked about at the end.
  HWND EditWindow = Edit->GetHandle();
  bool WindowDuringKill = false;
  HWND Receiving = nullptr;
  int Kills = 0;
  const TWndMethod Old = Edit->GetWindowProc();
  // Looks at the window and the parent from inside the message; once SetParent has returned, both
  // have changed and the order could no longer be seen.
  Edit->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_KILLFOCUS) {
      ++Kills;
      Receiving = reinterpret_cast<HWND>(M.WParam);
      WindowDuringKill = IsWindow(EditWindow) && Edit->GetParent() == Form.get();
    }
    Old(M);
  });
  Edit->SetParent(nullptr);
  EXPECT_EQ(Kills, 1);
  EXPECT_TRUE(WindowDuringKill) << "the leave message comes while the window is still in its parent";
  EXPECT_EQ(Receiving, Form->GetHandle());
  EXPECT_EQ(GetFocus(), Form->GetHandle());
  EXPECT_FALSE(IsWindow(EditWindow));
  // The recording procedure calls into Edit, so it is taken off before Edit is destroyed.
  Edit->SetWindowProc(Old);
  delete Edit;
  // An unfocused control leaves without any focus message.
  Panel->SetFocus();
  Process();
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  // Makes sure there is a window to take away; otherwise leaving the parent might prove nothing
  // about the focus.
  Other->HandleNeeded();
  Other->SetParent(nullptr);
  EXPECT_TRUE(Panel->Focused());
  delete Other;
}

TEST_F(WindowFocusTest, KillFocusNamesTheWindowReceivingTheFocus) {
  auto* A = new TEdit(Form.get());
  A->SetParent(Form.get());
  auto* B = new TEdit(Form.get());
  B->SetParent(Form.get());
  B->SetTop(40);
  ShowForm();
  A->SetFocus();
  Process();
  // Attached after A has the focus and the queue is empty, so the record holds just the change
  // from A to B.
  TRecorder Recorder;
  Recorder.Attach(A);
  Recorder.Attach(B);
  B->SetFocus();
  Process();
  const auto Focus = Recorder.Only({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(Focus.size(), 2u);
  EXPECT_EQ(Focus[0].Control, A);
  EXPECT_EQ(Focus[0].Message.Msg, Cardinal{WM_KILLFOCUS});
  EXPECT_EQ(reinterpret_cast<HWND>(Focus[0].Message.WParam), B->GetHandle());
  EXPECT_EQ(Focus[1].Control, B);
  // The set-focus message names the other side: the window that lost the focus.
  EXPECT_EQ(reinterpret_cast<HWND>(Focus[1].Message.WParam), A->GetHandle());
}

TEST_F(WindowFocusTest, StyleAndParentOfAWindow) {
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  ShowForm();
  EXPECT_NE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & static_cast<LongInt>(WS_CHILD), 0);
  // The form is a top-level window, so it has no child style and, below, no parent.
  EXPECT_EQ(GetWindowLong(Form->GetHandle(), GWL_STYLE) & static_cast<LongInt>(WS_CHILD), 0);
  EXPECT_NE(GetWindowLong(Edit->GetHandle(), GWL_EXSTYLE) & static_cast<LongInt>(WS_EX_CLIENTEDGE), 0);
  EXPECT_EQ(GetParent(Edit->GetHandle()), Form->GetHandle());
  EXPECT_EQ(GetParent(Form->GetHandle()), nullptr);
  // An index that means nothing to the window gives 0, the same answer as a dead handle gives
  // below.
  EXPECT_EQ(GetWindowLong(Edit->GetHandle(), 12345), 0);
  const HWND Gone = Edit->GetHandle();
  delete Edit;
  EXPECT_EQ(GetWindowLong(Gone, GWL_STYLE), 0);
  EXPECT_EQ(GetParent(Gone), nullptr);
}
