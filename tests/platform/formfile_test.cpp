/*
 * Converts a form of nested components to text and back, and checks text, objects and error
 * messages exactly. The sample form exists both as text and as objects built in code, so writing
 * and reading are each tested against an independent expectation before the round trip. Component
 * classes defined between the tests add custom properties, sub-components, string lists and
 * failing constructors; their classes are registered before text naming them is read, because the
 * reader finds classes by name. The malformed-input tests use a count of living widgets to check
 * that a failed read leaves nothing behind.
 */
#include "platform/rtl/FormFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "ExpectError.h"
#include "FormFixture.h"
#include "TempDir.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormReader.h"
#include "platform/rtl/FormWriter.h"
#include "platform/rtl/StringList.h"

using namespace vcl;
using namespace vcl::literals;
using namespace fixture;

namespace {

// The sample form as its file shows it: nested object blocks, sub-objects (Label.Font, Range), a
// collection with a binary custom property, sets, identifiers, Extended values at their extremes
// (largest, smallest denormal, -0, -INF, NAN, the blank value of ten FF bytes), a forward reference and
// event handlers naming methods of the form.
constexpr const char* SampleForm = R"(object Form1: TTestForm
  Caption = 'Zku'#154'ebn'#237' formul'#225#248
  object Panel: TTestWidget
    Caption = 'A panel'
    Value = 1.189731495357231765E4932
    Items = <>
    Range.Places = 5
    Range.Min = -1.1E4932
    Range.Max = 1.1E4932
    object Widget1: TTestWidget
      Styles = [tsBold, tsUnderline]
      Value = 4E-4951
      Color = clRed
      Buddy = Widget2
      Label.Text = 'it''s'
      Label.ParentFont = False
      Label.Font.Size = 12
      Label.Font.Style = [tsItalic, tsStrike]
      Items = <
        item
          Caption = 'First'
          Width = 10
          Image = {
            0102030405060708}
        end
        item
          Kind = shStar
          Ratio = 0.1
          Image = {
            0000000000000000}
        end>
      Range.Places = 0
      Range.Min = -INF
      Range.Max = NAN
      OnChange = WidgetChange
    end
  end
  object Widget2: TTestWidget
    Tag = 7
    Shape = shSquare
    Styles = []
    Enabled = False
    Value = -0.0
    Small = 255
    Big = -9223372036854775808
    Count = -5
    Color = 65280
    Buddy = Widget1
    Items = <>
    Range.Places = 3
    Range.AllowEmpty = True
    Range.Min = 0.0
    Range.Max = $FFFFFFFFFFFFFFFFFFFF
    OnChange = OtherChange
  end
end
)";

// Fills the padding as well as the ten value bytes. The result is a NaN, which compares unequal
// even to itself, so fields holding it have to be compared through SameExtended and not with ==.
Extended Blank() {
  Extended Value;
  std::memset(&Value, 0xFF, sizeof(Value));
  return Value;
}

// The same form built in code.
std::unique_ptr<TTestForm> BuildSampleForm() {
  // The widgets are created in the order in which their blocks start in SampleForm: Panel,
  // Widget1, Widget2. ExpectSameForm pairs components by index, so another order here would
  // compare different widgets.
  auto Form = std::make_unique<TTestForm>(nullptr);
  Form->SetName("Form1");
  // The _cp literal gives code page 1250 bytes, one per letter. The four accented letters are the
  // bytes 154, 237, 225 and 248, which the text shows as #nnn.
  Form->FCaption = "Zkušební formulář"_cp;
  auto* Panel = new TTestWidget(Form.get());
  Panel->SetName("Panel");
  Panel->SetCaption("A panel");
  Panel->FValue = std::numeric_limits<Extended>::max();
  Panel->FRange->FPlaces = 5;
  auto* W1 = new TTestWidget(Form.get());
  W1->SetName("Widget1");
  // The form stays the owner; the parent alone decides that Widget1's block is written inside
  // Panel's block.
  W1->SetParentWidget(Panel);
  auto* W2 = new TTestWidget(Form.get());
  W2->SetName("Widget2");
  W1->FStyles = {tsBold, tsUnderline};
  // The smallest denormal is about 3.6E-4951. One digit is enough to find it again, since no other
  // Extended is nearer to 4E-4951, so that is what the text holds.
  W1->FValue = std::numeric_limits<Extended>::denorm_min();
  W1->FColor = clRed;
  W1->SetBuddy(W2);
  W1->FLabel->FText = "it's";
  W1->FLabel->FParentFont = false;
  W1->FLabel->FFont->FSize = 12;
  W1->FLabel->FFont->FStyle = {tsItalic, tsStrike};
  auto* First = static_cast<TTestItem*>(W1->FItems->Add());
  First->FCaption = "First";
  First->FWidth = 10;
  // The bytes appear in order as two hexadecimal digits each, 0102030405060708. The second item's
  // image is left alone and still appears in the text, as sixteen zeros.
  First->FImage = {1, 2, 3, 4, 5, 6, 7, 8};
  auto* Second = static_cast<TTestItem*>(W1->FItems->Add());
  Second->FKind = shStar;
  // The ratio is a double and its text is 0.1, the shortest form for a double. Written with the
  // digits of an Extended, the same value would show the rounding error of the double.
  Second->FRatio = 0.1;
  W1->FRange->FMin = -std::numeric_limits<Extended>::infinity();
  // An ordinary quiet NaN is written as NAN. Blank() is a NaN too, but the text keeps it apart as
  // $ and twenty hexadecimal digits, so its exact bits survive.
  W1->FRange->FMax = std::numeric_limits<Extended>::quiet_NaN();
  W1->FOnChange = TNotifyEvent(Form.get(), &TTestForm::WidgetChange);
  W2->SetTag(7);
  W2->FShape = shSquare;
  // An empty set is not the default of Styles, so it has to appear in the text as [].
  W2->FStyles = {};
  W2->FEnabled = false;
  W2->FValue = -0.0L;
  W2->FSmall = 255;
  W2->FBig = std::numeric_limits<Int64>::min();
  W2->FCount = -5;
  // 0x00FF00 is 65280. The text gives this color as a number, while clRed above is written by its
  // name.
  W2->FColor = 0x00FF00;
  W2->SetBuddy(W1);
  W2->FRange->FAllowEmpty = true;
  W2->FRange->FPlaces = 3;
  W2->FRange->FMin = 0;
  W2->FRange->FMax = Blank();
  W2->FOnChange = TNotifyEvent(Form.get(), &TTestForm::OtherChange);
  return Form;
}

// Reduces an event to a name that can be compared between two forms, whose handlers necessarily
// point to different objects. An unassigned event gives an empty string and code that is not a
// published method gives "?". On the way it checks that the event's object is the root it was
// looked up in.
AnsiString HandlerName(const TNotifyEvent& AEvent, const TComponent* ARoot) {
  if (!AEvent) return "";
  EXPECT_EQ(AEvent.GetObject(), ARoot);
  const TPublishedMethod* Method = ARoot->PersistentClassType()->FindMethod(AEvent.GetMethod().Code);
  return Method ? Method->Name : "?";
}

// Lets references in two separate forms be compared, since their pointers differ by nature. The
// text for null keeps a missing reference apart from a component with an empty name.
AnsiString NameOf(const TComponent* AComponent) {
  return AComponent ? AComponent->GetName() : "(nil)";
}

// Every stored field of two widgets of two forms, floating values bit for bit.
void ExpectSameWidget(const TTestWidget& A, const TComponent& ARootA, const TTestWidget& B, const TComponent& ARootB) {
  // Puts the widget's name into each failure below, because the same checks run for all widgets of
  // a form.
  SCOPED_TRACE(A.GetName());
  EXPECT_EQ(A.GetName(), B.GetName());
  EXPECT_EQ(A.GetTag(), B.GetTag());
  EXPECT_EQ(A.FCaption, B.FCaption);
  EXPECT_EQ(A.FShape, B.FShape);
  EXPECT_EQ(A.FStyles, B.FStyles);
  EXPECT_EQ(A.FEnabled, B.FEnabled);
  EXPECT_TRUE(SameExtended(A.FValue, B.FValue));
  EXPECT_EQ(A.FSmall, B.FSmall);
  EXPECT_EQ(A.FBig, B.FBig);
  EXPECT_EQ(A.FCount, B.FCount);
  EXPECT_EQ(A.FColor, B.FColor);
  EXPECT_EQ(NameOf(A.FBuddy), NameOf(B.FBuddy));
  EXPECT_EQ(NameOf(A.FParentWidget), NameOf(B.FParentWidget));
  EXPECT_EQ(HandlerName(A.FOnChange, &ARootA), HandlerName(B.FOnChange, &ARootB));
  EXPECT_EQ(A.FLabel->FText, B.FLabel->FText);
  EXPECT_EQ(A.FLabel->FParentFont, B.FLabel->FParentFont);
  EXPECT_EQ(A.FLabel->FFont->FName, B.FLabel->FFont->FName);
  EXPECT_EQ(A.FLabel->FFont->FSize, B.FLabel->FFont->FSize);
  EXPECT_EQ(A.FLabel->FFont->FStyle, B.FLabel->FFont->FStyle);
  EXPECT_EQ(A.FRange->FPlaces, B.FRange->FPlaces);
  EXPECT_EQ(A.FRange->FAllowEmpty, B.FRange->FAllowEmpty);
  EXPECT_TRUE(SameExtended(A.FRange->FMin, B.FRange->FMin));
  EXPECT_TRUE(SameExtended(A.FRange->FMax, B.FRange->FMax));
  // The loop indexes both collections by the count of the first, so unequal counts must stop here.
  // ASSERT leaves this helper only; the calling test goes on with its next check.
  ASSERT_EQ(A.FItems->GetCount(), B.FItems->GetCount());
  for (Integer I = 0; I < A.FItems->GetCount(); ++I) {
    const TTestItem* X = A.FItems->Items(I);
    const TTestItem* Y = B.FItems->Items(I);
    EXPECT_EQ(X->FCaption, Y->FCaption);
    EXPECT_EQ(X->FWidth, Y->FWidth);
    EXPECT_EQ(X->FKind, Y->FKind);
    // Compares the bytes of the doubles, so 0.0 and -0.0 count as different and a NaN equals
    // itself if its bits match.
    EXPECT_EQ(std::memcmp(&X->FRatio, &Y->FRatio, sizeof(double)), 0);
    EXPECT_EQ(X->FImage, Y->FImage);
  }
}

// Compares two forms through their names, captions and widgets, pairing the widgets by position.
// Creation order is therefore part of what has to match, not just the set of names.
void ExpectSameForm(const TTestForm& A, const TTestForm& B) {
  EXPECT_EQ(A.GetName(), B.GetName());
  EXPECT_EQ(A.FCaption, B.FCaption);
  ASSERT_EQ(A.GetComponentCount(), B.GetComponentCount());
  // The casts are to references, so a component that is not a TTestWidget raises std::bad_cast and
  // fails the test instead of being skipped.
  for (Integer I = 0; I < A.GetComponentCount(); ++I)
    ExpectSameWidget(dynamic_cast<const TTestWidget&>(*A.GetComponent(I)), A,
                     dynamic_cast<const TTestWidget&>(*B.GetComponent(I)), B);
}

class FormFile : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same classes repeatedly in one process has to be
  // harmless.
  void SetUp() override { RegisterFixtureClasses(); }
};

// Compares the whole text, so indentation, the order of properties and the omission of defaults
// are all fixed by SampleForm. A deliberate change of the format has to change that constant too.
TEST_F(FormFile, WritesTheSampleFormInTheTextSyntax) {
  auto Form = BuildSampleForm();
  EXPECT_EQ(ComponentToText(Form.get()), SampleForm);
}

TEST_F(FormFile, ReadsTheSampleFormBackIntoEqualObjects) {
  auto Expected = BuildSampleForm();
  // No root is passed, so the reader creates one from the class named in the first line and the
  // caller owns the result.
  std::unique_ptr<TComponent> Root(TextToComponent(SampleForm));
  auto* Form = dynamic_cast<TTestForm*>(Root.get());
  ASSERT_NE(Form, nullptr);
  ExpectSameForm(*Expected, *Form);

  // Components owned by the form, nested by parent, bound to the form's published fields.
  auto* Panel = dynamic_cast<TTestWidget*>(Form->FindComponent("Panel"));
  // A failed lookup must end the test here, since Panel is dereferenced in the loop below.
  ASSERT_NE(Panel, nullptr);
  // The lower-case spelling is deliberate: component names are found without regard to case.
  EXPECT_EQ(Form->Widget1, Form->FindComponent("widget1"));
  EXPECT_EQ(Form->Widget2, Form->FindComponent("Widget2"));
  EXPECT_EQ(Form->Widget1->GetOwner(), Form);
  EXPECT_EQ(Form->Widget1->GetParentWidget(), Panel);

  // References and handlers point into the new form; the handlers run its methods.
  EXPECT_EQ(Form->Widget1->FBuddy, Form->Widget2);
  // Two events are equal when they hold the same object and the same method, so this fails if the
  // handler were bound to any form but this one.
  EXPECT_EQ(Form->Widget1->FOnChange, TNotifyEvent(Form, &TTestForm::WidgetChange));
  Form->Widget1->FOnChange(Form->Widget1);
  Form->Widget2->FOnChange(Form->Widget2);
  // Each list has to hold exactly its own widget. If the two handler names were bound the wrong
  // way round, the widgets would turn up in each other's lists.
  EXPECT_EQ(Form->Changes, std::vector<TObject*>{Form->Widget1});
  EXPECT_EQ(Form->Others, std::vector<TObject*>{Form->Widget2});

  // Loaded ran once per component, after the references were resolved, with csLoading still set.
  for (TTestWidget* W : {Panel, Form->Widget1, Form->Widget2}) {
    EXPECT_EQ(W->LoadedCalls, 1);
    EXPECT_TRUE(W->LoadingWhenLoaded);
    EXPECT_FALSE(W->GetComponentState().Contains(csLoading));
    EXPECT_FALSE(W->GetComponentState().Contains(csReading));
  }
  // Widget2's block starts after Widget1's has ended, so at that point there is nothing yet to
  // refer to. The expectation holds only if Loaded waits until the later block has been read and
  // the reference filled in.
  EXPECT_EQ(Form->Widget1->BuddyWhenLoaded, Form->Widget2);  // a forward reference

  // Writing the read form must give the same text again, which also catches a value that was read
  // but would no longer be stored.
  EXPECT_EQ(ComponentToText(Form), SampleForm);
}

TEST_F(FormFile, ReadsIntoAGivenRootAndThroughFiles) {
  loma::test::TTempDir Dir;
  auto Expected = BuildSampleForm();
  WriteComponentFile(Dir.File("sample.lfm"), Expected.get());

  // This root lives on the stack and stays the caller's. The reader fills it and returns the same
  // pointer, so the result must not be deleted.
  TTestForm Form(nullptr);
  EXPECT_EQ(ReadComponentFile(Dir.File("sample.lfm"), &Form), &Form);
  ExpectSameForm(*Expected, Form);
  EXPECT_EQ(Form.Widget1->FOnChange, TNotifyEvent(&Form, &TTestForm::WidgetChange));

  // A component that leaves the form clears the field that named it, and the references to it.
  delete Form.Widget2;
  // The form owned Widget2 and two pointers still led to it, one from its own field and one from
  // Widget1. Without the clearing, both would now dangle.
  EXPECT_EQ(Form.Widget2, nullptr);
  EXPECT_EQ(Form.Widget1->FBuddy, nullptr);
}

TEST_F(FormFile, LeavesOutDefaultsAndWritesWhatIsAlwaysStored) {
  // A new widget: only the always-stored Places (at its default), the custom Min and Max (always written) and the
  // collection remain; Name is the header, the read-only Handle is never written.
  constexpr const char* Fresh = R"(object F: TTestForm
  object W: TTestWidget
    Items = <>
    Range.Places = 0
    Range.Min = -1.1E4932
    Range.Max = 1.1E4932
  end
end
)";
  // Line is the text that must appear once Change has been applied to a widget that otherwise
  // holds its defaults.
  struct TCase {
    const char* Line;
    std::function<void(TTestWidget&)> Change;
  };
  // Each case moves away from a default. Value = -0.0 belongs here because -0.0 == 0.0 holds: a
  // plain comparison with the default would drop the sign, so the value must be judged by its
  // bits.
  const TCase Cases[] = {
      {"    Tag = 3\n", [](TTestWidget& W) { W.SetTag(3); }},
      {"    Caption = 'x'\n", [](TTestWidget& W) { W.SetCaption("x"); }},
      {"    Shape = shStar\n", [](TTestWidget& W) { W.FShape = shStar; }},
      {"    Styles = []\n", [](TTestWidget& W) { W.FStyles = {}; }},
      {"    Enabled = False\n", [](TTestWidget& W) { W.FEnabled = false; }},
      {"    Value = -0.0\n", [](TTestWidget& W) { W.FValue = -0.0L; }},
      {"    Value = 0.5\n", [](TTestWidget& W) { W.FValue = 0.5L; }},
      {"    Count = 1\n", [](TTestWidget& W) { W.FCount = 1; }},
      {"    Color = 5\n", [](TTestWidget& W) { W.FColor = 5; }},
      {"    Label.ParentFont = False\n    Label.Font.Name = 'Courier'\n",
       [](TTestWidget& W) {
         // The font is stored only when ParentFont is false. Without this line the new font name
         // would be missing from the text, as the end of this test shows.
         W.FLabel->FParentFont = false;
         W.FLabel->FFont->FName = "Courier";
       }},
      {"    Range.AllowEmpty = True\n", [](TTestWidget& W) { W.FRange->FAllowEmpty = true; }},
      {"    Range.Places = 4\n", [](TTestWidget& W) { W.FRange->FPlaces = 4; }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    TTestForm Form(nullptr);
    Form.SetName("F");
    auto* W = new TTestWidget(&Form);
    W->SetName("W");
    // Checking the untouched widget first proves that the expected line comes from the change and
    // was not there before. Each case builds its own form, so changes do not add up.
    EXPECT_EQ(ComponentToText(&Form), Fresh);
    Case.Change(*W);
    const AnsiString Text = ComponentToText(&Form);
    // Looks for the changed line alone; the comparison after reading covers the rest of the text.
    EXPECT_NE(Text.find(Case.Line), AnsiString::npos) << Text;
    std::unique_ptr<TComponent> Back(TextToComponent(Text));
    EXPECT_EQ(ComponentToText(Back.get()), Text);
  }

  // Stored by a predicate: the label's font only when the label has its own.
  TTestForm Form(nullptr);
  Form.SetName("F");
  auto* W = new TTestWidget(&Form);
  W->SetName("W");
  W->FLabel->FFont->FName = "Courier";
  // The font name has changed, but ParentFont is still true, so the text must equal that of a
  // widget nobody touched.
  EXPECT_EQ(ComponentToText(&Form), Fresh);
}

// Strings: printable ASCII quoted, every other byte as #nnn; long ones split over lines with '+'.
TEST_F(FormFile, EscapesStringsReadably) {
  struct TCase {
    AnsiString Value;
    const char* Text;
  };
  // A quote inside a string is doubled, so a lone quote becomes four characters: two delimiters
  // around a doubled quote. A # inside quotes is plain text. The last value needs its explicit
  // length of 3, since it starts with a zero byte at which a C string would end.
  const TCase Cases[] = {
      {"", "''"},           {"it's", "'it''s'"},   {"'", "''''"},    {"\r\n", "#13#10"},
      {"a\tb", "'a'#9'b'"}, {"čá"_cp, "#232#225"}, {"x#y", "'x#y'"}, {AnsiString("\0\x7F\xFF", 3), "#0#127#255"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(QuotedFormString(Case.Value), Case.Text);
    TTestForm Form(nullptr);
    // The form gets no name, so its header is just "object TTestForm" without name and colon. The
    // following read shows that such a header is accepted as well.
    Form.FCaption = Case.Value;
    std::unique_ptr<TComponent> Back(TextToComponent(ComponentToText(&Form)));
    EXPECT_EQ(static_cast<TTestForm*>(Back.get())->FCaption, Case.Value);
  }

  TTestForm Form(nullptr);
  // 74 characters are split after 64, leaving 10 for the second piece. The expected text starts
  // the value on a line of its own and ends each piece but the last with '+'.
  Form.FCaption = AnsiString(64, 'a') + AnsiString(10, 'b');
  EXPECT_EQ(ComponentToText(&Form), "object TTestForm\n  Caption =\n    '" + AnsiString(64, 'a') + "' +\n    '" +
                                        AnsiString(10, 'b') + "'\nend\n");
  // The reader accepts more than the writer emits: $42 is 66, the letter B, #68 is D, and the '+'
  // joins the pieces across the line break to give ABCD.
  std::unique_ptr<TComponent> Back(TextToComponent("object TTestForm\n  Caption = 'A'#$42 +\n  'C'#68\nend\n"));
  EXPECT_EQ(static_cast<TTestForm*>(Back.get())->FCaption, "ABCD");
}

// A component with custom properties that write lists, and ones that misbehave.
class TListHolder : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TListHolder(TComponent* AOwner) : TComponent(AOwner) {}
  // The values are written as one list and replaced as a whole when read.
  std::vector<Int64> FValues;
  AnsiString FMode;  // "none": the writer writes nothing, "two": two values, "silent": has no data

 protected:
  // Called for reading and for writing alike. Each property gets a reader, a writer and a flag
  // that says whether there is data to write; the inherited call comes first so that the
  // properties of the base class are kept.
  void DefineProperties(TFiler* AFiler) override {
    TComponent::DefineProperties(AFiler);
    AFiler->DefineProperty(
        "Values",
        [this](TReader* R) {
          // Reading replaces the old values. Without this, reading into a holder that already has
          // values would append to them.
          FValues.clear();
          // The opening and closing calls must frame the loop, because EndOfList only tells when
          // the values of the current list are used up.
          R->ReadListBegin();
          while (!R->EndOfList()) FValues.push_back(R->ReadInt64());
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          if (FMode == "none") return;
          if (FMode == "two") {
            // Two values outside a list break the rule that a property writes one value or one
            // list. The writer is expected to notice this and raise an error.
            W->WriteInteger(1);
            W->WriteInteger(2);
            return;
          }
          W->WriteListBegin();
          for (Int64 V : FValues) W->WriteInteger(V);
          W->WriteListEnd();
        },
        FMode != "silent");
    // The flag is false, so the empty writer is not needed. The reader still has to consume the
    // value, even though it discards it, or the text position would stay in front of True.
    AFiler->DefineProperty(
        "Flag", [](TReader* R) { R->ReadBoolean(); }, TWriterProc(), false);
  }
};
VCL_IMPLEMENT_COMPONENT(TListHolder, TComponent)

TEST_F(FormFile, CustomPropertiesWriteOneValueOrOneList) {
  RegisterClass(TListHolder::StaticClass());
  TListHolder Holder(nullptr);
  Holder.FValues = {1, -2, 3};
  const AnsiString Text = ComponentToText(&Holder);
  EXPECT_EQ(Text, "object TListHolder\n  Values = (\n    1\n    -2\n    3)\nend\n");
  std::unique_ptr<TComponent> Back(TextToComponent(Text));
  EXPECT_EQ(static_cast<TListHolder*>(Back.get())->FValues, (std::vector<Int64>{1, -2, 3}));
  Holder.FValues.clear();
  // An empty list is still one value and is written as (). Whether the property appears depends on
  // the flag given to DefineProperty, not on the number of elements.
  EXPECT_EQ(ComponentToText(&Holder), "object TListHolder\n  Values = ()\nend\n");
  // A property without data is not written, but may be read.
  Holder.FMode = "silent";
  EXPECT_EQ(ComponentToText(&Holder), "object TListHolder\nend\n");
  // The temporary pointer owns the new component and frees it at the end of the expression; not
  // raising an error is the real point of the check.
  EXPECT_NE(std::unique_ptr<TComponent>(TextToComponent("object TListHolder\n  Flag = True\nend\n")), nullptr);

  Holder.FMode = "none";
  ExpectError<EWriteError>([&] { ComponentToText(&Holder); }, "Property Values wrote no value");
  Holder.FMode = "two";
  ExpectError<EWriteError>([&] { ComponentToText(&Holder); }, "Property Values wrote more than one value");
}

// Owns a widget that it publishes as a sub-component: stored inline, not as an object block.
class THolder : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  // The inner widget is owned through its constructor argument, so the raw pointer needs no
  // destructor here. It exists as soon as the holder does, so a read fills this widget and need
  // not create one. Its name is the last part of the path by which others refer to it.
  explicit THolder(TComponent* AOwner) : TComponent(AOwner), FInner(new TTestWidget(this)) {
    FInner->SetName("Inner");
    FInner->SetSubComponent(true);
  }
  static TPublished Published() {
    using namespace published;
    // There is a getter and no setter: the pointer itself cannot be replaced by a form, but the
    // properties of the widget behind it can be set.
    return {Property<&THolder::FInner>("Inner")};
  }
  TTestWidget* FInner;
};
VCL_IMPLEMENT_COMPONENT(THolder, TComponent, Published)

TEST_F(FormFile, SubComponentsAreStoredInlineAndReferencedByPath) {
  RegisterClass(THolder::StaticClass());
  TTestForm Form(nullptr);
  Form.SetName("F");
  auto* Holder = new THolder(&Form);
  Holder->SetName("Holder");
  Holder->FInner->SetCaption("inside");
  auto* W = new TTestWidget(&Form);
  W->SetName("W");
  // Refers to a widget that the form does not own directly, so the name Inner alone would not do.
  // The text has to give the path through its owner, Holder.Inner.
  W->SetBuddy(Holder->FInner);
  const AnsiString Text = ComponentToText(&Form);
  EXPECT_NE(Text.find("  object Holder: THolder\n    Inner.Caption = 'inside'\n"), AnsiString::npos) << Text;
  EXPECT_NE(Text.find("    Buddy = Holder.Inner\n"), AnsiString::npos) << Text;
  EXPECT_EQ(Text.find("object Inner"), AnsiString::npos) << Text;

  std::unique_ptr<TComponent> Back(TextToComponent(Text));
  auto* BackHolder = static_cast<THolder*>(Back->FindComponent("Holder"));
  EXPECT_EQ(BackHolder->FInner->FCaption, "inside");
  // The path must lead to the inner widget of the newly read holder, not to the one in the form
  // that was written.
  EXPECT_EQ(static_cast<TTestWidget*>(Back->FindComponent("W"))->FBuddy, BackHolder->FInner);
  EXPECT_EQ(ComponentToText(Back.get()), Text);
}

// Like an edit or a drop-down: a list of strings and a character published.
class TEditLike : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TEditLike(TComponent* AOwner) : TComponent(AOwner) {}
  static TPublished Published() {
    using namespace published;
    return {
        Property<&TEditLike::GetItems, &TEditLike::SetItems>("Items"),
        Property<&TEditLike::FPasswordChar, &TEditLike::FPasswordChar>("PasswordChar").Default('\0'),
    };
  }
  TStrings* GetItems() const { return FItems.get(); }
  // Copies the strings into the component's own list and leaves the given list with its caller, so
  // FItems keeps its identity and single owner.
  void SetItems(TStrings* AValue) { FItems->Assign(AValue); }
  std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
  // Matches the default declared in Published, which is why a new component writes no
  // PasswordChar.
  char FPasswordChar = 0;
};
VCL_IMPLEMENT_COMPONENT(TEditLike, TComponent, Published)

TEST_F(FormFile, StoresStringListsAndCharacters) {
  RegisterClass(TEditLike::StaticClass());
  TEditLike Edit(nullptr);
  EXPECT_EQ(ComponentToText(&Edit), "object TEditLike\nend\n");  // an empty list, character 0
  // The empty string in the middle must survive as an element of its own, written as '', and not
  // be taken for the end of the list.
  for (const AnsiString& Item : {AnsiString("one"), AnsiString(), "tři"_cp}) Edit.FItems->Add(Item);
  Edit.FPasswordChar = '*';
  const AnsiString Text = ComponentToText(&Edit);
  EXPECT_EQ(Text,
            "object TEditLike\n  Items.Strings = (\n    'one'\n    ''\n    't'#248'i')\n  PasswordChar = '*'\nend\n");
  std::unique_ptr<TComponent> Back(TextToComponent(Text));
  auto* BackEdit = static_cast<TEditLike*>(Back.get());
  // The text must give back three strings, the empty one included.
  ASSERT_EQ(BackEdit->FItems->GetCount(), 3);
  EXPECT_TRUE(BackEdit->FItems->Equals(Edit.FItems.get()));
  EXPECT_EQ(BackEdit->FPasswordChar, '*');

  // Byte 232 is negative where char is signed, so the conversion to text and back has to treat it
  // as an unsigned byte.
  Edit.FPasswordChar = static_cast<char>(0xE8);  // a code page 1250 letter
  Back.reset(TextToComponent(ComponentToText(&Edit)));
  EXPECT_EQ(static_cast<TEditLike*>(Back.get())->FPasswordChar, static_cast<char>(0xE8));
  ExpectError<EReadError>([] { delete TextToComponent("object TEditLike\n  PasswordChar = 'ab'\nend\n"); },
                          "Line 2: Invalid value 'ab' for property PasswordChar: one character expected");

  // 100 characters exceed the 64 of one line, so the element is written in two pieces joined by
  // '+'. The list reader must join them into one string and not count two elements.
  Edit.FItems->Add(AnsiString(100, 'y'));  // split over lines inside the list
  Back.reset(TextToComponent(ComponentToText(&Edit)));
  EXPECT_TRUE(static_cast<TEditLike*>(Back.get())->FItems->Equals(Edit.FItems.get()));

  // Lists are assigned from other lists only.
  TStringList Other;
  Other.Add("x");
  Edit.SetItems(&Other);
  EXPECT_TRUE(Edit.FItems->Equals(&Other));
  TCollection Items(TCollectionItem::StaticClass());
  // Assign accepts the kinds it knows and names both classes otherwise. A null source is reported
  // in the same way, under the name nil.
  ExpectError<EConvertError>([&] { Edit.FItems->Assign(&Items); }, "Cannot assign a TCollection to a TStringList");
  ExpectError<EConvertError>([&] { Edit.FItems->Assign(nullptr); }, "Cannot assign a nil to a TStringList");
}

TEST_F(FormFile, AcceptsCrLfAndCrLineEnds) {
  for (const char* LineEnd : {"\r\n", "\r"}) {
    AnsiString Text;
    // Turns each line feed of the sample into the line end under test, leaving all other
    // characters as they are.
    for (const char* P = SampleForm; *P; ++P) Text += *P == '\n' ? AnsiString(LineEnd) : AnsiString(1, *P);
    std::unique_ptr<TComponent> Back(TextToComponent(Text));
    // The line ends of the input are not kept: the form is written with plain line feeds again.
    EXPECT_EQ(ComponentToText(Back.get()), SampleForm);
    ExpectError<EParserError>(
        [&] { TextToComponent("object TTestForm" + AnsiString(LineEnd) + LineEnd + "  Caption"); },
        "Line 3: '=' expected but end of file found");
  }
}

// Parser and ClassNotFound stand for two classes derived from EReadError; Read stands for an
// EReadError that is neither.
enum class TError { Parser, ClassNotFound, Read };

// Pairs a malformed text with the kind of error and the full message it must raise, line number
// included.
struct TBadForm {
  const char* Text;
  TError Kind;
  const char* Message;
};

// Each file is wrong in one place; the message names its line and what was expected.
const TBadForm BadForms[] = {
    {"F: TTestForm\nend\n", TError::Parser, "Line 1: 'object' expected but 'F' found"},
    {"object : TTestForm\nend\n", TError::Parser, "Line 1: component name expected but ':' found"},
    {"object F: TTestForm\n  Caption 'x'\nend\n", TError::Parser, "Line 2: '=' expected but string found"},
    {"object F: TTestForm\n  Caption = 'abc\nend\n", TError::Parser, "Line 2: Unterminated string"},
    {"object F: TTestForm\n  Caption = #300\nend\n", TError::Parser, "Line 2: Character #300 is not in code page 1250"},
    {"object F: TTestForm\n  Caption = #99999999\nend\n", TError::Parser,
     "Line 2: Character code out of range (0..$10FFFF)"},
    {"object F: TTestForm\n  Caption = 'a'\n  inherited W: TTestWidget\n  end\nend\n", TError::Parser,
     "Line 3: 'inherited' blocks (forms inherited from other forms, frames) are not supported: only 'object' blocks"},
    {"inline F: TTestForm\nend\n", TError::Parser,
     "Line 1: 'inline' blocks (forms inherited from other forms, frames) are not supported: only 'object' blocks"},
    {"object F: TTestForm\n  Caption = @\nend\n", TError::Parser, "Line 2: Invalid character '@'"},
    {"object F: TTestForm\n  Caption = 'x'\n", TError::Parser,
     "Line 3: property name, 'object' or 'end' expected but end of file found"},
    {"object F: TTestForm\nend\nend\n", TError::Parser, "Line 3: end of file expected but 'end' found"},
    {"object F: TTestForm\n  object W: TTestWidget\n  end\n  Caption = 'x'\nend\n", TError::Parser,
     "Line 4: 'object' or 'end' expected but 'Caption' found"},
    {"object F: TTestForm\n  object W: TNoSuchWidget\n  end\nend\n", TError::ClassNotFound,
     "Line 2: Class TNoSuchWidget not found"},
    {"object F: TNoSuchForm\nend\n", TError::ClassNotFound, "Line 1: Class TNoSuchForm not found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Widht = 5\n  end\nend\n", TError::Read,
     "Line 3: Property Widht does not exist in TTestWidget"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Label.Font.Sise = 5\n  end\nend\n", TError::Read,
     "Line 3: Property Sise does not exist in TTestFont"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Count.Value = 5\n  end\nend\n", TError::Read,
     "Line 3: Property Count of TTestWidget is not an object"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Shape = shTriangle\n  end\nend\n", TError::Read,
     "Line 3: Invalid value shTriangle for property Shape: shCircle, shSquare or shStar expected"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Shape = 1\n  end\nend\n", TError::Parser,
     "Line 3: TTestShape value expected but number 1 found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Styles = [tsBold, tsHeavy]\n  end\nend\n", TError::Read,
     "Line 3: Invalid element tsHeavy of property Styles: tsBold, tsItalic, tsUnderline or tsStrike expected"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Styles = [tsBold tsItalic]\n  end\nend\n", TError::Parser,
     "Line 3: ',' or ']' expected but 'tsItalic' found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Enabled = Yes\n  end\nend\n", TError::Read,
     "Line 3: Invalid value Yes for property Enabled: False or True expected"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Small = 256\n  end\nend\n", TError::Read,
     "Line 3: Value 256 out of range for property Small (0..255)"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Big = 9223372036854775808\n  end\nend\n", TError::Parser,
     "Line 3: Integer 9223372036854775808 out of range"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Count = 'five'\n  end\nend\n", TError::Parser,
     "Line 3: integer value expected but string found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Count = 12abc\n  end\nend\n", TError::Parser,
     "Line 3: Invalid number 12abc"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Color = clBlue\n  end\nend\n", TError::Read,
     "Line 3: Invalid value clBlue for property Color"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Value = 1E99999\n  end\nend\n", TError::Parser,
     "Line 3: Invalid floating-point value 1E99999"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Value = -Infinity\n  end\nend\n", TError::Parser,
     "Line 3: INF or NAN expected but 'Infinity' found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Handle = 5\n  end\nend\n", TError::Read,
     "Line 3: Property Handle is read-only"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Label = 5\n  end\nend\n", TError::Read,
     "Line 3: Property Label is an object: give its properties as Label.<name> = <value>"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Caption = 'fail'\n  end\nend\n", TError::Read,
     "Line 3: Error reading W.Caption: Caption refused"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <\n      Caption = 'x'\n    >\n  end\nend\n",
     TError::Parser, "Line 4: 'item' or '>' expected but 'Caption' found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <\n      item\n        Image = {0102X3}\n      end>\n"
     "  end\nend\n",
     TError::Parser, "Line 5: Invalid binary data: 'X' is not a hexadecimal digit"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <\n      item\n        Image = {\n          010}\n"
     "      end>\n  end\nend\n",
     TError::Parser, "Line 6: Invalid binary data: odd number of hexadecimal digits"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <\n      item\n        Image = {0102}\n      end>\n"
     "  end\nend\n",
     TError::Read, "Line 5: Error reading W.Items[0].Image: Stream read error"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <\n      item\n        Image = 5\n      end>\n"
     "  end\nend\n",
     TError::Parser, "Line 5: binary data expected but number 5 found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Items = <>\n    Items = <>\n  end\nend\n", TError::Read,
     "Line 4: Collection W.Items given twice"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Range.Min = 'low'\n  end\nend\n", TError::Parser,
     "Line 3: floating-point value expected but string found"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Buddy = Nobody\n  end\nend\n", TError::Read,
     "Line 3: Component Nobody not found (referenced by W.Buddy)"},
    {"object F: TTestForm\n  object W: TTestWidget\n    Buddy = F\n  end\nend\n", TError::Read,
     "Line 3: Component F is a TTestForm, not a TTestWidget (referenced by W.Buddy)"},
    {"object F: TTestForm\n  object W: TTestWidget\n    OnChange = NoHandler\n  end\nend\n", TError::Read,
     "Line 3: Method NoHandler not found in TTestForm"},
    {"object F: TTestForm\n  object W: TTestWidget\n    OnChange = NotAHandler\n  end\nend\n", TError::Read,
     "Line 3: Method NotAHandler does not have the parameters of event OnChange"},
    {"object F: TTestForm\n  object W: TTestWidget\n  end\n  object w: TTestWidget\n  end\nend\n", TError::Read,
     "Line 4: Error reading object w: A component named w already exists"},
    {"object F: TTestForm\n  object 1W: TTestWidget\n  end\nend\n", TError::Parser, "Line 2: Invalid number 1W"},
};

TEST_F(FormFile, MalformedFilesFailNamingTheLineAndWhatWasExpected) {
  // The same root serves all the texts in turn, so anything a failed read left in it would show up
  // in the iterations after it.
  TTestForm Root(nullptr);
  auto* Existing = new TTestWidget(&Root);
  Existing->SetName("Existing");
  for (const TBadForm& Bad : BadForms) {
    SCOPED_TRACE(Bad.Text);
    // Taken in each iteration and already counting Existing, so the checks below compare against
    // this number and not against zero.
    const int AliveBefore = TTestWidget::Alive;
    // Into a new root: nothing the read made stays alive.
    try {
      // The delete matters only if the read wrongly succeeds; the component is then freed before
      // the failure is recorded.
      delete TextToComponent(Bad.Text);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.GetMessage(), Bad.Message);
      // The handler catches the base class, so the casts are needed to tell the kinds apart. Each
      // check works both ways: the derived class must be there when expected and absent otherwise.
      EXPECT_EQ(dynamic_cast<const EParserError*>(&E) != nullptr, Bad.Kind == TError::Parser);
      EXPECT_EQ(dynamic_cast<const EClassNotFound*>(&E) != nullptr, Bad.Kind == TError::ClassNotFound);
    }
    EXPECT_EQ(TTestWidget::Alive, AliveBefore);
    // Into a given root: the components created by the read are gone again, the root's own stay.
    if (std::strstr(Bad.Text, "TTestForm")) {
      // Of the texts above, only the one whose root is a TNoSuchForm is left out here. The result
      // is not deleted, because on success it would be Root itself, which lives on the stack.
      EXPECT_THROW(TextToComponent(Bad.Text, &Root), EReadError);
      EXPECT_EQ(TTestWidget::Alive, AliveBefore);
      // The next line asks for component 0, so the count has to be right before the test may go
      // on.
      ASSERT_EQ(Root.GetComponentCount(), 1);
      EXPECT_EQ(Root.GetComponent(0), Existing);
      // The root outlives the failed read, so the reader must take its state flags off on the
      // error path too; otherwise the form would look as if it were still loading.
      EXPECT_FALSE(Root.GetComponentState().Contains(csLoading));
      EXPECT_FALSE(Root.GetComponentState().Contains(csReading));
    }
  }
}

// Fails in its constructor after it has joined the form and made a component of its own.
class TBrokenWidget : public TTestWidget {
  VCL_DECLARE_COMPONENT()

 public:
  // The base constructor has finished when the exception is raised, so C++ runs the TTestWidget
  // destructor. That destructor has to take the widget out of the form and free the child made
  // here, since no caller ever receives a pointer to either.
  explicit TBrokenWidget(TComponent* AOwner) : TTestWidget(AOwner) {
    new TTestWidget(this);
    throw EInvalidOperation("Widget refused");
  }
};
VCL_IMPLEMENT_COMPONENT(TBrokenWidget, TTestWidget)

TEST_F(FormFile, AComponentFailingInItsConstructorLeavesNothingBehind) {
  RegisterClass(TBrokenWidget::StaticClass());
  constexpr const char* Text =
      "object F: TTestForm\n  object Widget1: TTestWidget\n  end\n  object B: TBrokenWidget\n  end\nend\n";
  const int AliveBefore = TTestWidget::Alive;
  ExpectError<EReadError>([&] { delete TextToComponent(Text); },
                          "Line 4: Error reading a TBrokenWidget: Widget refused");
  EXPECT_EQ(TTestWidget::Alive, AliveBefore);
  TTestForm Root(nullptr);
  ExpectError<EReadError>([&] { TextToComponent(Text, &Root); },
                          "Line 4: Error reading a TBrokenWidget: Widget refused");
  EXPECT_EQ(Root.GetComponentCount(), 0);
  // Widget1 was complete before B failed. With the root kept, undoing the read must also clear the
  // published field of that name, or it would point to a freed widget.
  EXPECT_EQ(Root.Widget1, nullptr);
  EXPECT_EQ(TTestWidget::Alive, AliveBefore);
}

// Logs its name when freed.
class TLoggedWidget : public TTestWidget {
  VCL_DECLARE_COMPONENT()

 public:
  using TTestWidget::TTestWidget;
  // The name must still be readable here, so this relies on the base destructors, which run
  // afterwards, being the ones to release it.
  ~TLoggedWidget() override { Freed.push_back(GetName()); }
  // Shared by all objects of the class and kept between reads, so a test has to clear it before it
  // counts on the contents.
  static inline std::vector<AnsiString> Freed;
};
VCL_IMPLEMENT_COMPONENT(TLoggedWidget, TTestWidget)

TEST_F(FormFile, AFailedReadFreesWhatItMadeLastFirst) {
  RegisterClass(TLoggedWidget::StaticClass());
  constexpr const char* Text =
      "object F: TTestForm\n  object A: TLoggedWidget\n  end\n  object B: TLoggedWidget\n  end\n"
      "  object C: TLoggedWidget\n  end\n  object D: TNoSuchWidget\n  end\nend\n";
  // A, B and C are complete when the unknown class of D stops the read. Both ways of cleaning up
  // must free them in reverse order of creation.
  const std::vector<AnsiString> LastFirst = {"C", "B", "A"};
  TLoggedWidget::Freed.clear();
  EXPECT_THROW(delete TextToComponent(Text), EClassNotFound);  // the new root frees its components
  EXPECT_EQ(TLoggedWidget::Freed, LastFirst);
  TLoggedWidget::Freed.clear();
  TTestForm Root(nullptr);
  EXPECT_THROW(TextToComponent(Text, &Root), EClassNotFound);  // the reader frees what it made
  EXPECT_EQ(TLoggedWidget::Freed, LastFirst);
  EXPECT_EQ(Root.GetComponentCount(), 0);
}

TEST_F(FormFile, RefusesARootOfAnotherClass) {
  TTestWidget Widget(nullptr);
  ExpectError<EReadError>([&] { TextToComponent("object F: TTestForm\nend\n", &Widget); },
                          "Line 1: The form holds a TTestForm, which a TTestWidget is not");
}

TEST_F(FormFile, RefusesDeepNesting) {
  AnsiString Text = "object TTestForm\n";
  for (int I = 0; I < 300; ++I) Text += "object TTestWidget\n";
  ExpectError<EReadError>([&] { delete TextToComponent(Text); }, "Line 202: Objects nested too deeply");
  // Compares with zero, not with an earlier count, so it also fails if a widget from elsewhere is
  // still alive at this point.
  EXPECT_EQ(TTestWidget::Alive, 0);
}

}  // namespace
