// The validating text edit driven over real windows: typing filtered, the exit checks with their
// messages, Enter as Tab, the host operations.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QKeyEvent>
#include <string>

#include "edits_support.h"
#include "platform/rtl/FormFile.h"

namespace {

using namespace editstest;
using loma::TCharSet;
using loma::TTextEdit;

class TextEdit : public EditsForm {
 protected:
  void SetUp() override {
    EditsForm::SetUp();
    Edit = Add<TTextEdit>(10, 10);
    Other = Add<TTextEdit>(10, 40);
    ShowForm();
  }
  TTextEdit* Edit = nullptr;
  TTextEdit* Other = nullptr;
};

TEST_F(TextEdit, TypingPassesOnlyEnabledCharactersAndOnKeyPressSeesTheSwallowedKey) {
  Edit->SetEnabledChars(TCharSet::Range('a', 'z') - TCharSet{'x'});
  std::vector<char> Seen;
  Edit->SetOnKeyPress([&](vcl::TObject*, char& K) { Seen.push_back(K); });
  Focus(Edit);
  Type(Edit, "axb1");
  EXPECT_EQ(Edit->GetText(), "ab");
  EXPECT_EQ(Seen, (std::vector<char>{'a', '\0', 'b', '\0'}));
  Key(Edit, Qt::Key_Backspace);  // a control character: never filtered
  EXPECT_EQ(Edit->GetText(), "a");
}

TEST_F(TextEdit, CharactersOutsideTheCodePageNeverArriveAndCzechOnesDo) {
  Edit->SetEnabledChars(TCharSet::Range('a', 'z') + TCharSet{'\xE8'});  // č
  Focus(Edit);
  // a, a Chinese character, č, ř (not enabled), b: key presses with their texts
  for (const char16_t C : std::u16string(u"a\u6F22\u010D\u0159b")) {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(C)));
    QApplication::sendEvent(vcltest::WidgetOf(Edit), &Press);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(QChar(C)));
    QApplication::sendEvent(vcltest::WidgetOf(Edit), &Release);
  }
  vcltest::Process();
  EXPECT_EQ(Edit->GetText(),
            "a\xE8"
            "b");
  // Ctrl+V as a keyboard sends it: its text is the control character 16 hex.
  const auto Paste = [&] {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(vcltest::WidgetOf(Edit), &Press);
    vcltest::Process();
  };
  QApplication::clipboard()->setText(QString::fromUtf8("x\u6F22y"));
  Paste();  // refused whole by the edit: the code page lacks it
  EXPECT_EQ(Edit->GetText(),
            "a\xE8"
            "b");
  QApplication::clipboard()->setText(QString::fromUtf8("x1\u0159y"));
  Paste();  // pasted, then filtered
  EXPECT_EQ(Edit->GetText(),
            "a\xE8"
            "bxy");
}

TEST_F(TextEdit, ConvertCharRunsBeforeTheFilter) {
  Edit->SetEnabledChars(TCharSet::Range('A', 'Z'));
  Edit->SetOnConvertChar([](vcl::TObject*, char K) { return K >= 'a' && K <= 'z' ? char(K - 32) : K; });
  Focus(Edit);
  Type(Edit, "ab1");
  EXPECT_EQ(Edit->GetText(), "AB");
}

TEST_F(TextEdit, TextSetInCodeIsFilteredAfterOnChangeSawItUnfiltered) {
  Edit->SetEnabledChars(TCharSet::Range('a', 'z'));
  EXPECT_TRUE(Edit->GetEnabledChars().Contains('\t'));  // the control characters are always added
  EXPECT_TRUE(Edit->GetEnabledChars().Contains('\0'));
  std::vector<vcl::AnsiString> Changes;
  Edit->SetOnChange([&](vcl::TObject*) { Changes.push_back(Edit->GetText()); });
  Edit->SetText("a#b\tc");
  EXPECT_EQ(Edit->GetText(), "ab\tc");
  EXPECT_EQ(Changes, (std::vector<vcl::AnsiString>{"a#b\tc", "ab\tc"}));
  // Filtered, then cut to the maximum length.
  Edit->SetMaxLength(3);
  Edit->SetText("a#bcdef");
  EXPECT_EQ(Edit->GetText(), "abc");
  // Pasted in the middle: the caret stays behind what was pasted and kept.
  Edit->SetMaxLength(0);
  Edit->SetText("ab");
  Focus(Edit);
  Edit->SetSelStart(1);
  QApplication::clipboard()->setText("#x1y");
  QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
  QApplication::sendEvent(vcltest::WidgetOf(Edit), &Paste);
  vcltest::Process();
  EXPECT_EQ(Edit->GetText(), "axyb");
  EXPECT_EQ(Edit->GetSelStart(), 3);
}

TEST_F(TextEdit, AFailedExitCheckRestoresTheEntryTextAndTakesTheFocusBack) {
  Edit->GetAttrRange()->AllowEmpty = false;
  Edit->SetExitChecks({loma::ecFormat, loma::ecRange});
  Edit->SetText("abc");
  int ChangedValue = 0, Exits = 0;
  Edit->SetOnChangedValue([&](vcl::TObject*) { ++ChangedValue; });
  Edit->SetOnExit([&](vcl::TObject*) { ++Exits; });
  Focus(Edit);
  EXPECT_EQ(Edit->GetEntryText(), "abc");
  for (int I = 0; I < 3; ++I) Key(Edit, Qt::Key_Backspace);
  ASSERT_EQ(Edit->GetText(), "");
  Focus(Other);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Text, "Je očekávána neprázdná hodnota."_cp);
  EXPECT_EQ(Boxes()[0].Caption, "Chybná hodnota"_cp);
  EXPECT_EQ(Boxes()[0].Type, 0x30u);
  EXPECT_EQ(Boxes()[0].Owner, Edit->GetHandle());
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(ChangedValue, 0);
  EXPECT_EQ(Exits, 1);
  // Accepted: the changed value is reported once.
  Type(Edit, "d");
  Focus(Other);
  EXPECT_EQ(Recorder.Take().size(), 1u);
  EXPECT_EQ(ChangedValue, 1);
  EXPECT_TRUE(Other->Focused());
  // Leaving with the Tab key: the same.
  const vcl::AnsiString Accepted = Edit->GetText();
  ASSERT_FALSE(Accepted.empty());
  Focus(Edit);
  Edit->SelectAll();
  Key(Edit, Qt::Key_Delete);
  Key(Edit, Qt::Key_Tab);
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekávána neprázdná hodnota."_cp}));
  EXPECT_EQ(Edit->GetText(), Accepted);
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(TextEdit, AFocusLossWithoutEntryChecksNothing) {
  Edit->GetAttrRange()->AllowEmpty = false;
  Edit->SetExitChecks({loma::ecFormat, loma::ecRange});
  Focus(Other);
  int Exits = 0;
  Edit->SetOnExit([&](vcl::TObject*) { ++Exits; });
  Edit->Perform(vcl::WM_KILLFOCUS, 0, 0);  // told of a focus it was never told it had
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Exits, 1);
  EXPECT_TRUE(Other->Focused());
}

TEST_F(TextEdit, WithoutExitChecksNothingIsCheckedButFormatValueRuns) {
  Edit->GetAttrRange()->AllowEmpty = false;
  Edit->SetExitChecks({});
  int Formats = 0;
  Edit->SetOnFormatValue([&](vcl::TObject*) { ++Formats; });
  Focus(Edit);
  Focus(Other);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Formats, 1);
}

TEST_F(TextEdit, CheckRunsTheFormatCheckFirstAndStopsThere) {
  Edit->GetAttrFormat()->SetPlaces(2);
  EXPECT_EQ(Edit->GetMaxLength(), 2);  // the maximum length follows Places
  Edit->GetAttrFormat()->OwnerEdit = nullptr;
  Edit->GetAttrFormat()->SetPlaces(1);  // not linked: the edit keeps its length
  Edit->GetAttrRange()->AllowEmpty = false;
  Edit->SetText("ab");
  EXPECT_FALSE(Edit->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Zadaná hodnota je příliš dlouhá."_cp}));
  Edit->SetText("");
  EXPECT_TRUE(Edit->Check({loma::ecFormat}));
  EXPECT_FALSE(Edit->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekávána neprázdná hodnota."_cp}));
  Edit->GetAttrRange()->AllowEmpty = true;  // the plain edit's default
  EXPECT_TRUE(Edit->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_TRUE(Edit->IsEmpty());
}

TEST_F(TextEdit, HandlersReplaceTheChecksAndTheMessageBox) {
  Edit->GetAttrRange()->AllowEmpty = false;
  int FormatAsked = 0;
  Edit->SetOnCheckFormat([&](vcl::TObject*) {
    ++FormatAsked;
    return false;
  });
  EXPECT_FALSE(Edit->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(FormatAsked, 1);
  EXPECT_TRUE(Boxes().empty());  // the handler's answer is the whole check
  Edit->SetOnCheckFormat(nullptr);
  std::vector<vcl::AnsiString> Invalid;
  Edit->SetOnInvalidValue([&](vcl::TObject*, const vcl::AnsiString& T) { Invalid.push_back(T); });
  EXPECT_FALSE(Edit->Check({loma::ecRange}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Invalid, (std::vector<vcl::AnsiString>{"Je očekávána neprázdná hodnota."_cp}));
  Edit->SetOnCheckRange([](vcl::TObject*) { return true; });
  EXPECT_TRUE(Edit->Check({loma::ecRange}));
}

TEST(TextEditWithoutWindow, ShowsNoMessage) {
  TBoxRecorder Recorder;
  TTextEdit Edit(nullptr);
  Edit.GetAttrRange()->AllowEmpty = false;
  EXPECT_FALSE(Edit.Check({loma::ecRange}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Edit.HandleAllocated());
}

TEST_F(TextEdit, IsValidFocusesAndSelectsAFailingEditAndPassesADisabledOne) {
  Edit->GetAttrRange()->AllowEmpty = false;
  Other->SetText("x");
  Focus(Other);
  Edit->SetEnabled(false);
  EXPECT_TRUE(Edit->IsValid());
  EXPECT_TRUE(Boxes().empty());
  Edit->SetEnabled(true);
  Edit->SetText("");
  EXPECT_FALSE(Edit->IsValid());
  vcltest::Process();
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekávána neprázdná hodnota."_cp}));
  EXPECT_TRUE(Edit->Focused());
  Edit->SetText("abc");
  EXPECT_TRUE(Edit->IsValid());
  EXPECT_TRUE(Boxes().empty());
  // A failing text is selected whole, ready to be typed over (also where focusing selects nothing).
  Edit->SetAutoSelect(false);
  Focus(Other);
  Edit->GetAttrFormat()->SetPlaces(2);
  EXPECT_FALSE(Edit->IsValid());
  vcltest::Process();
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Zadaná hodnota je příliš dlouhá."_cp}));
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->GetSelStart(), 0);
  EXPECT_EQ(Edit->GetSelLength(), 3);
}

TEST_F(TextEdit, CapturedEnterMovesTheFocusLikeTab) {
  Focus(Edit);
  Key(Edit, Qt::Key_Return);
  EXPECT_TRUE(Edit->Focused());  // left to the platform
  Edit->SetCapturedEnter(true);
  Key(Edit, Qt::Key_Return);
  EXPECT_TRUE(Other->Focused());
}

TEST_F(TextEdit, SettingInactiveAlignRepaintsAnUnfocusedEdit) {
  Edit->SetText("abc");
  Focus(Other);
  vcltest::TRecorder Messages;
  Messages.Attach(Edit);
  Edit->SetInactiveAlign(loma::iaRight);
  vcltest::Process();
  EXPECT_FALSE(Messages.Only({vcl::WM_PAINT}).empty());
}

}  // namespace

namespace {

using namespace editstest;

// A picker (typically opened by the edit button) is a window of its own that takes the focus while
// it is open. Going there and back is no exit from the edit: its checks do not run (no message over
// the picker, no focus pulled back, no text put back), and what was picked counts as changed when the
// edit is left.
TEST_F(TextEdit, FocusGoingToAnotherWindowAndBackIsNoExit) {
  Edit->GetAttrRange()->AllowEmpty = false;
  Edit->SetExitChecks({loma::ecFormat, loma::ecRange});
  Edit->SetText("abc");
  vcl::TForm Picker(nullptr);
  Picker.SetBounds(400, 0, 200, 100);
  auto* PickerEdit = new TTextEdit(&Picker);
  PickerEdit->SetParent(&Picker);
  int ChangedValue = 0, Formats = 0;
  Edit->SetOnChangedValue([&](vcl::TObject*) { ++ChangedValue; });
  Edit->SetOnFormatValue([&](vcl::TObject*) { ++Formats; });
  Focus(Edit);
  Edit->SelectAll();
  Key(Edit, Qt::Key_Delete);  // empty: fails the range check when the edit is left
  Picker.Show();
  vcltest::Process();
  vcltest::WidgetOf(&Picker)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(&Picker)));
  Focus(PickerEdit);
  EXPECT_TRUE(PickerEdit->Focused());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Formats, 0);
  EXPECT_EQ(Edit->GetText(), "");
  Edit->SetText("picked");
  Picker.Hide();
  ShowForm();  // back in the edit's window
  Focus(Edit);
  EXPECT_EQ(Edit->GetEntryText(), "abc");  // still the text of the entry before the picker
  Focus(Other);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Formats, 1);
  EXPECT_EQ(ChangedValue, 1);
  EXPECT_EQ(Edit->GetText(), "picked");
  // Away again, and back to another control of the form: the next entry takes the text anew.
  Focus(Edit);
  Picker.Show();
  vcltest::Process();
  vcltest::WidgetOf(&Picker)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(&Picker)));
  Other->SetFocus();  // the form's control to come back to
  Edit->SetText("set meanwhile");
  Picker.Hide();
  ShowForm();
  Focus(Edit);
  EXPECT_EQ(Edit->GetEntryText(), "set meanwhile");
}

}  // namespace
