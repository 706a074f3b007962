// Edit windows made over kept widgets: a new window starts as a new edit does, under a new handle,
// and the handle of the window that went stays dead.
#include <QLineEdit>
#include <QTest>

#include "VclFixture.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;
using namespace vcltest;

using EditReuseTest = FormTest;

namespace {
QLineEdit* LineOf(TWinControl* AControl) {
  return static_cast<QLineEdit*>(WidgetOf(AControl));
}
}  // namespace

TEST_F(EditReuseTest, ANewWindowOverAKeptWidgetStartsAsANewEdit) {
  ShowForm();
  auto* Old = new TEdit(Form.get());
  Old->SetParent(Form.get());
  Old->SetBounds(10, 10, 80, 20);
  Old->SetText("old");
  Old->SetFocus();
  QTest::keyClicks(WidgetOf(Old), "xy");  // replaces the selected text: an undo history, modified
  Old->SetReadOnly(true);
  Old->SetPasswordChar('*');
  Old->SetColor(clYellow);
  Old->GetFont()->SetColor(clRed);
  Old->SetCursor(crHandPoint);
  Old->SetSelStart(1);
  Old->SetSelLength(2);
  QWidget* const Widget = WidgetOf(Old);
  const HWND OldHandle = Old->GetHandle();
  Old->SetParent(nullptr);  // its window goes
  EXPECT_FALSE(Old->HandleAllocated());

  auto* Under = new TEdit(Form.get());
  Under->SetParent(Form.get());
  Under->SetBounds(0, 0, 200, 40);
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 5, 100, 20);
  Edit->SetText("new");
  Process();

  // The widget is taken again (one of the kept ones) as a new window with a new handle.
  const bool Reused = WidgetOf(Under) == Widget || WidgetOf(Edit) == Widget;
  EXPECT_TRUE(Reused);
  for (TEdit* E : {Under, Edit}) {
    EXPECT_NE(E->GetHandle(), OldHandle);
    EXPECT_EQ(TWinControl::FindControl(E->GetHandle()), E);
  }
  EXPECT_EQ(TWinControl::FindControl(OldHandle), nullptr);
  EXPECT_FALSE(IsWindow(OldHandle));
  int Messages = 0;
  Edit->SetWindowProc([&, Proc = Edit->GetWindowProc()](TMessage& M) {
    if (M.Msg == WM_USER) ++Messages;
    Proc(M);
  });
  EXPECT_EQ(SendMessage(OldHandle, WM_USER, 0, 0), 0);
  EXPECT_TRUE(PostMessage(Edit->GetHandle(), WM_USER, 0, 0));
  EXPECT_FALSE(PostMessage(OldHandle, WM_USER, 0, 0));
  Process();
  EXPECT_EQ(Messages, 1);

  // Each starts with what a new edit has, and its own properties.
  for (TEdit* E : {Under, Edit}) {
    QLineEdit* Line = LineOf(E);
    EXPECT_EQ(Line->text().toStdString(), E->GetText());
    EXPECT_FALSE(Line->isReadOnly());
    EXPECT_EQ(Line->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(Line->isUndoAvailable());
    EXPECT_FALSE(Line->isRedoAvailable());
    EXPECT_FALSE(Line->isModified());
    EXPECT_FALSE(E->GetModified());
    EXPECT_FALSE(Line->hasSelectedText());
    EXPECT_EQ(Line->alignment(), Qt::AlignLeading | Qt::AlignVCenter);
    EXPECT_FALSE(Line->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(Line->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(Line->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_TRUE(Line->isVisible());
    EXPECT_TRUE(Line->isEnabled());
    EXPECT_FALSE(Line->hasFocus());
    EXPECT_EQ(Line->geometry(), QRect(E->GetLeft(), E->GetTop(), E->GetWidth(), E->GetHeight()));
  }
  // The later window lies on top, as a new window does.
  EXPECT_EQ(WidgetOf(Form.get())->childAt(30, 10), WidgetOf(Edit));

  // The old control makes a window of its own again, with its own state.
  Old->SetParent(Form.get());
  EXPECT_EQ(Old->GetText(), "xy");
  EXPECT_TRUE(LineOf(Old)->isReadOnly());
  EXPECT_EQ(LineOf(Old)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(LineOf(Old)->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(LineOf(Old)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_TRUE(LineOf(Old)->testAttribute(Qt::WA_SetCursor));
}

// A window removed by a handler of its own key is not reused while that key is handled: the key's
// character never reaches the window made in its place, which takes a widget of its own.
TEST_F(EditReuseTest, AWindowGoneInItsOwnEventIsNotReusedBeforeTheEventEnds) {
  ShowForm();
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  TEdit* Next = nullptr;
  QWidget* const Widget = WidgetOf(Edit);
  Edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    Edit->SetParent(nullptr);
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetFocus();
  });
  Edit->SetFocus();
  QTest::keyClick(WidgetOf(Edit), Qt::Key_A);
  ASSERT_NE(Next, nullptr);
  EXPECT_NE(WidgetOf(Next), Widget);
  EXPECT_EQ(Next->GetText(), "");
  EXPECT_EQ(Edit->GetText(), "");
  Process();
  // Once the event is over the widget is kept, and serves the next edit window.
  auto* Later = new TEdit(Form.get());
  Later->SetParent(Form.get());
  EXPECT_EQ(WidgetOf(Later), Widget);
  EXPECT_EQ(Later->GetText(), "");
}

// A handler that removes the window and then the parent it was in: the widget waiting for its event
// to end is not taken along by the parent's widget.
TEST_F(EditReuseTest, AParentGoneWhileAWindowWaitsForItsEventToEnd) {
  ShowForm();
  auto* Box = new TGroupBox(Form.get());
  Box->SetParent(Form.get());
  Box->SetBounds(0, 0, 200, 100);
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Box);
  int Chars = 0;
  Edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    Edit->SetParent(nullptr);
    delete Box;
  });
  Edit->SetOnKeyPress([&](TObject*, char&) { ++Chars; });
  Edit->SetFocus();
  QTest::keyClick(WidgetOf(Edit), Qt::Key_A);
  Process();
  EXPECT_EQ(Chars, 0);
  EXPECT_FALSE(Edit->HandleAllocated());
  Edit->SetParent(Form.get());
  EXPECT_TRUE(Edit->HandleAllocated());
  EXPECT_EQ(Edit->GetText(), "");
}

// An edit of size zero (a grid's hidden cell edit) keeps text set by the program until anything
// reaches its widget: the change is told at once, and every reader sees the text.
TEST_F(EditReuseTest, AnEditOfSizeZeroTakesItsTextWhenReached) {
  ShowForm();
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetAutoSize(false);
  Edit->SetBounds(0, 0, 0, 0);
  int Changes = 0;
  Edit->SetOnChange([&](TObject*) { ++Changes; });
  Edit->SetText("abc");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_FALSE(Edit->GetModified());
  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Edit->GetText(), "ABC");
  Edit->SelectAll();
  EXPECT_EQ(Edit->GetSelLength(), 3);
  EXPECT_EQ(LineOf(Edit)->text(), QString("ABC"));
  EXPECT_FALSE(LineOf(Edit)->isUndoAvailable());
  Edit->SetText("XYZ");
  EXPECT_EQ(Changes, 3);
  Edit->SetBounds(0, 0, 80, 20);
  Process();
  EXPECT_EQ(LineOf(Edit)->text(), QString("XYZ"));
  EXPECT_EQ(Edit->GetSelStart(), 3);
  EXPECT_EQ(Changes, 3);
  // A window destroyed and made again keeps the text.
  Edit->SetBounds(0, 0, 0, 0);
  Edit->SetText("QQ");
  Edit->SetParent(nullptr);
  EXPECT_EQ(Edit->GetText(), "QQ");
  Edit->SetParent(Form.get());
  EXPECT_EQ(LineOf(Edit)->text(), QString("QQ"));
  EXPECT_EQ(Changes, 4);
  // Focused while of size zero (an in-place editor before it is placed): typing finds the text.
  Edit->SetBounds(0, 0, 0, 0);
  Edit->SetAutoSelect(false);
  Edit->SetFocus();
  Edit->SetText("ab");
  QTest::keyClick(WidgetOf(Edit), Qt::Key_C);
  EXPECT_EQ(Edit->GetText(), "ABC");
  EXPECT_EQ(Changes, 6);
}
