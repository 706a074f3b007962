// The standard controls, forms, the timer, the opener and the palette.
#include "platform/vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include "VclFixture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/MessageBox.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Design.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ShellApi.h"

using namespace vcl;
using namespace vcltest;

using EditTest = FormTest;

TEST_F(EditTest, LengthCaseReadOnlyAndChange) {
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  int Changes = 0;
  Edit->SetOnChange([&](TObject*) { ++Changes; });
  // The limit is set through the interface and read back through the edit, so both must reach the
  // same value.
  IEditLength& Length = *Edit;
  Length.SetMaxLength(3);
  EXPECT_EQ(Edit->GetMaxLength(), 3);
  ShowForm();
  Edit->SetFocus();
  // Four keys against a limit of three: "d" is refused, and a refused key raises no change event,
  // hence three changes and not four.
  QTest::keyClicks(WidgetOf(Edit), "abcd");
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_EQ(Changes, 3);
  EXPECT_TRUE(Edit->GetModified());
  // The limit is the user's: the program may set a longer text, which the user can only shorten.
  Edit->SetText("abcde");
  // Setting the text from the program goes past the limit, clears the modified flag and still
  // raises OnChange, which makes the fourth change.
  EXPECT_EQ(Edit->GetText(), "abcde");
  EXPECT_FALSE(Edit->GetModified());
  EXPECT_EQ(Changes, 4);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_End);
  // The text is already two characters over the limit, so typing adds nothing. Backspace still
  // works: two of them bring the five characters down to three.
  QTest::keyClicks(WidgetOf(Edit), "f");
  EXPECT_EQ(Edit->GetText(), "abcde");
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Backspace);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Backspace);
  EXPECT_EQ(Edit->GetText(), "abc");
  Changes = 3;
  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Edit->GetText(), "ABC");
  // Zero means no limit. The text already has three characters, so the letter typed next would be
  // refused if the old limit of three still held.
  Edit->SetMaxLength(0);
  // The event carries the letter as text and has no key code, so the edit must take the character
  // from the text. The upper case set above applies to it too, also outside ASCII.
  QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ž"));
  QApplication::sendEvent(WidgetOf(Edit), &Press);
  EXPECT_EQ(Edit->GetText(), "ABCŽ"_cp);
  Edit->SetReadOnly(true);
  QTest::keyClicks(WidgetOf(Edit), "x");
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Backspace);
  EXPECT_EQ(Edit->GetText(), "ABCŽ"_cp);
  Edit->SetReadOnly(false);
  // SelStart counts from zero: start 1 and length 2 in "ABCŽ" select "BC". Backspace then deletes
  // the selection as a whole and not one character before it.
  Edit->SetSelStart(1);
  Edit->SetSelLength(2);
  EXPECT_EQ(Edit->GetSelText(), "BC");
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Backspace);
  EXPECT_EQ(Edit->GetText(), "AŽ"_cp);
  // Pasting takes what the length leaves room for, and nothing the code page cannot hold.
  Edit->SetText("abc");
  // Three characters are present and five allowed, so only "de" of the pasted "defgh" fits.
  Edit->SetMaxLength(5);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_End);
  QGuiApplication::clipboard()->setText(QStringLiteral("defgh"));
  QTest::keyClick(WidgetOf(Edit), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Edit->GetText(), "ABCDE") << "in the edit's character case";
  Edit->SetText("AB");
  // The length leaves room for three more characters, so it is the code page and not the limit
  // that keeps these two letters out.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("жж"));
  QTest::keyClick(WidgetOf(Edit), Qt::Key_End);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Edit->GetText(), "AB");
  Edit->SetText("AŽ"_cp);
  // The text survives a new window.
  Edit->SetBorderStyle(bsNone);
  EXPECT_EQ(Edit->GetText(), "AŽ"_cp);
}

using ButtonTest = FormTest;

TEST_F(ButtonTest, CheckBoxTogglesByClickAndSpaceAndShowsThePushedState) {
  auto* Check = new TCheckBox(Form.get());
  Check->SetParent(Form.get());
  int Clicks = 0;
  Check->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  QWidget* W = WidgetOf(Check);
  // Press and release are sent separately because the pushed state exists only between them; the
  // toggle and the click come with the release.
  QTest::mousePress(W, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(SendMessage(Check->GetHandle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(SendMessage(Check->GetHandle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(Check->GetChecked());
  EXPECT_EQ(Clicks, 1);
  // Released outside: no toggle.
  QTest::mousePress(W, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(W, QPoint(300, 5));
  QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(300, 5));
  EXPECT_TRUE(Check->GetChecked());
  // Space works like the mouse button: down pushes the box, up toggles it. The count reaches two
  // because the release outside raised no click.
  QTest::keyPress(W, Qt::Key_Space);
  EXPECT_TRUE(SendMessage(Check->GetHandle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  QTest::keyRelease(W, Qt::Key_Space);
  EXPECT_FALSE(Check->GetChecked());
  EXPECT_EQ(Clicks, 2);
  // The box is unchecked at this point, so the message has to change the state for the check below
  // to hold.
  SendMessage(Check->GetHandle(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check->GetState(), cbChecked);
}

TEST_F(ButtonTest, RadioButtonsOfOneParentAndTheRadioGroup) {
  auto* A = new TRadioButton(Form.get());
  A->SetParent(Form.get());
  auto* B = new TRadioButton(Form.get());
  B->SetParent(Form.get());
  B->SetTop(30);
  // Radio buttons exclude each other within one parent. A and B both sit on the form, so checking
  // B clears A without any code here.
  A->SetChecked(true);
  B->SetChecked(true);
  EXPECT_FALSE(A->GetChecked());
  auto* Group = new TRadioGroup(Form.get());
  Group->SetParent(Form.get());
  Group->SetBounds(0, 60, 200, 100);
  Group->GetItems()->Add("one");
  Group->GetItems()->Add("two");
  // The index is set before the handler is attached, so Clicks counts only the mouse click below.
  Group->SetItemIndex(0);
  EXPECT_TRUE(B->GetChecked()) << "the group's buttons have another parent";
  int Clicks = 0;
  Group->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  QTest::mouseClick(WidgetOf(Group->GetButton(1)), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Group->GetItemIndex(), 1);
  EXPECT_FALSE(Group->GetButton(0)->GetChecked());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonTest, SpeedButtonsOfAGroupKeepOneDown) {
  TSpeedButton* Buttons[3];
  for (int I = 0; I < 3; ++I) {
    Buttons[I] = new TSpeedButton(Form.get());
    Buttons[I]->SetParent(Form.get());
    Buttons[I]->SetBounds(I * 30, 0, 25, 25);
    // A shared group index other than zero makes the buttons exclusive: pressing one releases the
    // others.
    Buttons[I]->SetGroupIndex(1);
  }
  Buttons[0]->SetDown(true);
  ShowForm();
  // The click goes to the form's widget because a speed button has no window of its own. The
  // buttons start at 0, 30 and 60 and are 25 wide, so x = 35 falls five pixels inside the second
  // one.
  QTest::mouseClick(WidgetOf(Form.get()), Qt::LeftButton, {}, QPoint(35, 5));
  EXPECT_FALSE(Buttons[0]->GetDown());
  EXPECT_TRUE(Buttons[1]->GetDown());
  QTest::mouseClick(WidgetOf(Form.get()), Qt::LeftButton, {}, QPoint(35, 5));
  EXPECT_TRUE(Buttons[1]->GetDown()) << "without AllUp the last one stays down";
  Buttons[1]->SetAllowAllUp(true);
  QTest::mouseClick(WidgetOf(Form.get()), Qt::LeftButton, {}, QPoint(35, 5));
  EXPECT_FALSE(Buttons[1]->GetDown());
}

// A down button of a group shows a face dithered from the highlight and the face colour: inside
// the two-pixel edge, the pixels whose client coordinates add up to an even number are face.
TEST_F(ButtonTest, ADownButtonOfAGroupHasADitheredFace) {
  auto* Button = new TSpeedButton(Form.get());
  Button->SetParent(Form.get());
  Button->SetBounds(7, 3, 21, 17);
  Button->SetGroupIndex(1);
  Button->SetDown(true);
  ShowForm();
  const QImage Image = WidgetOf(Form.get())->grab().toImage();
  // The loop stays four pixels away from each side, clear of the edge, and covers columns 4 to 16
  // and rows 4 to 12 of the button.
  for (int Y = 4; Y < 17 - 4; ++Y)
    for (int X = 4; X < 21 - 4; ++X) {
      // X and Y count from the button's corner. Its offset 7 + 3 is even, so the parity is the
      // same counted from the form's corner: pixel (4, 4) of the button is (11, 7) of the form,
      // and both sums, 8 and 18, are even. Bounds with an odd sum would make the choice of origin
      // matter.
      const QColor Expected = (X + Y) % 2 == 0 ? QColor(192, 192, 192) : QColor(255, 255, 255);
      ASSERT_EQ(QColor(Image.pixel(7 + X, 3 + Y)), Expected) << X << "," << Y;
    }
}

using ListTest = FormTest;

TEST_F(ListTest, ItemsIndexTopIndexAndIntegralHeight) {
  auto* List = new TListBox(Form.get());
  List->SetParent(Form.get());
  List->SetBounds(0, 0, 100, 60);
  for (int I = 0; I < 20; ++I) List->GetItems()->Add("item " + std::to_string(I));
  ShowForm();
  const Integer H = List->GetItemHeight();
  ASSERT_GT(H, 0);
  // Two pixels of border, one whole row and one pixel more: the click lands at the top of the
  // second row, which is index 1.
  QTest::mouseClick(WidgetOf(List), Qt::LeftButton, {}, QPoint(10, 2 + H + 1));
  EXPECT_EQ(List->GetItemIndex(), 1);
  List->SetFocus();
  QTest::keyClick(WidgetOf(List), Qt::Key_End);
  EXPECT_EQ(List->GetItemIndex(), 19);
  // Going to the last item scrolls just far enough to show it as the last whole row. With a client
  // height of 56 and rows of 13, four rows fit and the top index is 20 - 4 = 16.
  EXPECT_EQ(List->GetTopIndex(), 20 - List->GetClientHeight() / H);
  List->SetIntegralHeight(true);
  // With integral height the list resizes itself so that no partly visible row remains at the
  // bottom.
  EXPECT_EQ(List->GetClientHeight() % H, 0);
  List->GetItems()->Clear();
  EXPECT_EQ(List->GetItemIndex(), -1);
}

TEST(LabelTest, AutoSizeFollowsTheCaption) {
  TLabel Label(nullptr);
  Label.SetCaption("Hello");
  TBitmap B;
  // The bitmap serves only to measure text. Its size has no influence on that, but its canvas must
  // have the same default font as the label.
  B.SetSize(1, 1);
  EXPECT_EQ(Label.GetWidth(), B.GetCanvas()->TextWidth("Hello"));
  EXPECT_EQ(Label.GetHeight(), B.GetCanvas()->TextHeight("Hello"));
  Label.SetCaption("&Hi");
  EXPECT_EQ(Label.GetWidth(), B.GetCanvas()->TextWidth("Hi")) << "the accelerator mark takes no room";
}

using ModalTest = FormTest;

TEST_F(ModalTest, ShowModalReturnsTheModalResult) {
  // ShowModal does not return until the form is closed, so the action that ends it has to be
  // queued first; it then runs inside the modal loop.
  QTimer::singleShot(0, [this]() { Form->SetModalResult(mrOk); });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_FALSE(Form->GetVisible());
  // The same form is shown a second time. Closing it without choosing a result counts as
  // cancelling.
  QTimer::singleShot(0, [this]() { Form->Close(); });
  EXPECT_EQ(Form->ShowModal(), mrCancel);
}

TEST_F(ModalTest, FormLoadsItsComponentsFromAFormFile) {
  // The form file names its classes as text, so each class has to be registered before loading for
  // the reader to find it.
  RegisterClasses({TEdit::StaticClass(), TCheckBox::StaticClass(), TForm::StaticClass()});
  Form->LoadFromText(
      "object Form1: TForm\n"
      "  Caption = 'Load'\n"
      "  object Edit1: TEdit\n"
      "    Left = 10\n"
      "    Top = 20\n"
      "    Text = 'abc'\n"
      "    MaxLength = 5\n"
      "  end\n"
      "  object Check1: TCheckBox\n"
      "    Top = 50\n"
      "    Checked = True\n"
      "  end\n"
      "end\n");
  auto* Edit = dynamic_cast<TEdit*>(Form->FindComponent("Edit1"));
  ASSERT_NE(Edit, nullptr);
  // The form file states no parent; it follows from the nesting of the objects.
  EXPECT_EQ(Edit->GetParent(), Form.get());
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_EQ(Edit->GetMaxLength(), 5);
  EXPECT_EQ(Edit->GetLeft(), 10);
  auto* Check = dynamic_cast<TCheckBox*>(Form->FindComponent("Check1"));
  ASSERT_NE(Check, nullptr);
  EXPECT_TRUE(Check->GetChecked());
  EXPECT_EQ(Form->GetCaption(), "Load");
}

TEST(TimerTest, TicksWhileEnabled) {
  TTimer Timer(nullptr);
  Timer.SetInterval(5);
  int Ticks = 0;
  Timer.SetOnTimer([&](TObject*) { ++Ticks; });
  QTest::qWait(40);
  // Only some tick is required, not the eight that 40 ms at 5 ms would suggest, because timers may
  // run late on a busy machine. No SetEnabled(true) is needed: a new timer is already enabled.
  EXPECT_GT(Ticks, 0);
  Timer.SetEnabled(false);
  const int Seen = Ticks;
  QTest::qWait(20);
  EXPECT_EQ(Ticks, Seen);
}

namespace {
// The list is kept outside the test because RecordOpen is a plain function and cannot capture a
// local. It outlives a single test, so the test clears it first.
std::vector<AnsiString> GOpened;
bool RecordOpen(const AnsiString& AUrl) {
  GOpened.push_back(AUrl);
  return true;
}
}  // namespace

TEST(ShellTest, OpensWithTheDesktopOpenerWithoutShell) {
  GOpened.clear();
  const TDocumentOpener Old = SetDocumentOpener(&RecordOpen);
  // A result above 32 means success. The space and the semicolon must reach the opener as part of
  // one unchanged string, not as something a shell would split or run.
  EXPECT_GT(ShellExecuteA(nullptr, "open", "http://example.com/a b;rm -rf", "", "", SW_SHOWNORMAL), 32);
  // Another verb than "open", or any parameters, is refused before the opener is called; that is
  // why the list below holds one entry and not three.
  EXPECT_EQ(ShellExecuteA(nullptr, "print", "x.txt", "", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "x.txt", "-x", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
  ASSERT_EQ(GOpened.size(), 1u);
  EXPECT_EQ(GOpened[0], "http://example.com/a b;rm -rf");
  // The opener is shared by the whole process, so the previous one is put back for the tests that
  // follow.
  SetDocumentOpener(Old);
}

TEST(PaletteTest, RegisteredComponentsAppearOnTheirPage) {
  RegisterComponents("Test Page", {TEdit::StaticClass(), TLabel::StaticClass()});
  // Registering a class again on the same page adds no second entry, so TEdit stays first and the
  // page holds two classes.
  RegisterComponents("Test Page", {TEdit::StaticClass()});
  const auto Classes = GetPaletteComponents("Test Page");
  ASSERT_EQ(Classes.size(), 2u);
  EXPECT_EQ(Classes[0], TEdit::StaticClass());
  // Registering for the palette also makes the class known by name.
  EXPECT_EQ(GetClass("TLabel"), TLabel::StaticClass());
}

TEST_F(ModalTest, AFormWithNestedControlsIsWrittenAndReadBack) {
  RegisterClasses({TEdit::StaticClass(), TGroupBox::StaticClass(), TForm::StaticClass()});
  auto* Group = new TGroupBox(Form.get());
  Group->SetName("Group1");
  Group->SetParent(Form.get());
  auto* Edit = new TEdit(Form.get());
  Edit->SetName("Edit1");
  // The form owns the edit, but the group box is its parent. The text nests objects by parent, so
  // Edit1 must come out inside Group1, and reading it back must restore that parent.
  Edit->SetParent(Group);
  Edit->SetText("inside");
  const AnsiString Text = ComponentToText(Form.get());
  EXPECT_NE(Text.find("object Group1: TGroupBox"), AnsiString::npos) << Text;
  EXPECT_LT(Text.find("object Group1"), Text.find("object Edit1")) << Text;
  EXPECT_NE(Text.find("Color = clBtnFace"), AnsiString::npos) << Text;
  auto Copy = std::make_unique<TForm>(nullptr);
  Copy->LoadFromText(Text);
  // The copy owns the edit directly even though it is nested in the group, so FindComponent on the
  // form finds it.
  auto* Read = dynamic_cast<TEdit*>(Copy->FindComponent("Edit1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->GetParent(), Copy->FindComponent("Group1"));
  EXPECT_EQ(Read->GetText(), "inside");
}

TEST(MessageBoxTest, TheVisualBoxShowsTheTextAndGivesTheButtonChosen) {
  // The call returns the handler that was set until now, and the end of the test puts it back so
  // that later tests do not open real boxes.
  const TMessageBoxHandler Recorder = SetMessageBoxHandler(nullptr);  // the default: the visual box
  QString Shown, Title;
  // MessageBoxA blocks until a button is chosen, so the answer is queued beforehand. The timer
  // fires inside the box's own event loop, reads the texts while the box is still open and then
  // clicks No.
  QTimer::singleShot(20, [&]() {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Shown = Box->text();
    Title = Box->windowTitle();
    Box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Uložit změny?"_cp, "Dotaz"_cp, MB_YESNO | MB_ICONQUESTION), IDNO);
  // The text goes in as code page bytes and must appear in the box as the same Unicode letters.
  EXPECT_EQ(Shown, QString::fromUtf8("Uložit změny?"));
  EXPECT_EQ(Title, QStringLiteral("Dotaz"));
  SetMessageBoxHandler(Recorder);
}
