// Form text from other writers and from hostile hands: nesting bounds of every recursion, references
// to the root, floats that other parsers read as floats, the syntax other writers emit, sub-components
// read inline, and the replay of the fuzz corpus and of every input that ever failed.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>

#include "../../fuzz/FormInput.h"
#include "ExpectError.h"
#include "FormFixture.h"
#include "FuzzReplay.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/FormLexer.h"

using namespace vcl;
using namespace vcl::literals;
using namespace fixture;

namespace {

// Collection items that hold a collection of their own kind.
class TNestItems;
class TNestItem : public TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  explicit TNestItem(TCollection* ACollection);
  ~TNestItem() override;
  static TPublished Published();
  TNestItems* GetItems() const { return FItems.get(); }
  std::unique_ptr<TNestItems> FItems;
};

class TNestItems : public TOwnedCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TNestItems(TPersistent* AOwner) : TOwnedCollection(AOwner, TNestItem::StaticClass()) {}
};
VCL_IMPLEMENT_PERSISTENT(TNestItems, TOwnedCollection)

TNestItem::TNestItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FItems(std::make_unique<TNestItems>(this)) {}
TNestItem::~TNestItem() = default;
TPublished TNestItem::Published() {
  using namespace published;
  return {Property<&TNestItem::GetItems>("Items")};
}
VCL_IMPLEMENT_COLLECTION_ITEM(TNestItem, TCollectionItem, Published)

class TNestHolder : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TNestHolder(TComponent* AOwner) : TComponent(AOwner) {}
  static TPublished Published() {
    using namespace published;
    return {Property<&TNestHolder::GetItems>("Items")};
  }
  TNestItems* GetItems() const { return FItems.get(); }
  std::unique_ptr<TNestItems> FItems = std::make_unique<TNestItems>(this);
};
VCL_IMPLEMENT_COMPONENT(TNestHolder, TComponent, Published)

class FormCompat : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFixtureClasses();
    RegisterClass(TNestHolder::StaticClass());
  }
};

TEST_F(FormCompat, NestedCollectionsAreBounded) {
  // Generated: collections in collections, 50 levels read, 20000 refused (the text is about 400 KB).
  auto Nested = [](int ADepth) {
    AnsiString Text = "object H: TNestHolder\n  Items = <";
    for (int I = 1; I < ADepth; ++I) Text += "\n item Items = <";
    for (int I = 1; I < ADepth; ++I) Text += "> end";
    return Text + ">\nend\n";
  };
  std::unique_ptr<TComponent> Read(TextToComponent(Nested(50)));
  const TNestItems* Items = static_cast<TNestHolder*>(Read.get())->GetItems();
  for (int Level = 1; Level < 50; ++Level) {
    ASSERT_EQ(Items->GetCount(), 1) << Level;
    Items = static_cast<TNestItem*>(Items->GetItem(0))->GetItems();
  }
  EXPECT_EQ(Items->GetCount(), 0);
  EXPECT_EQ(ComponentToText(std::unique_ptr<TComponent>(TextToComponent(ComponentToText(Read.get()))).get()),
            ComponentToText(Read.get()));
  ExpectError<EReadError>([&] { delete TextToComponent(Nested(20000)); }, "Line 202: Collections nested too deeply");
}

TEST_F(FormCompat, AReferenceToTheRootFindsTheRoot) {
  // The root F owns a component also named F: a reference to F is the root.
  std::unique_ptr<TComponent> Read(TextToComponent(
      "object F: TTestWidget\n  object F: TTestWidget\n    Buddy = F\n  end\n  object G: TTestWidget\n    Buddy = "
      "F.F\n  end\nend\n"));
  auto* Inner = static_cast<TTestWidget*>(Read->FindComponent("F"));
  ASSERT_NE(Inner, nullptr);
  EXPECT_EQ(Inner->FBuddy, Read.get());
  EXPECT_EQ(static_cast<TTestWidget*>(Read->FindComponent("G"))->FBuddy, Inner);
}

TEST_F(FormCompat, FloatsAreWrittenAsFloatsAndReadBackBitForBit) {
  struct TCase {
    Extended Value;
    const char* Text;
  } Cases[] = {
      {9223372036854775808.0L, "9223372036854775808.0"},    // 2^63: as an integer token it fits no Int64
      {18446744073709551616.0L, "18446744073709551616.0"},  // 2^64
      {-0.0L, "-0.0"},
      {1.0L, "1.0"},
      {1e25L, "1E25"},
  };
  for (const auto& C : Cases) {
    TTestForm Form(nullptr);
    Form.SetName("F");
    auto* W = new TTestWidget(&Form);
    W->SetName("W");
    W->FValue = C.Value;
    const AnsiString Text = ComponentToText(&Form);
    EXPECT_NE(Text.find(AnsiString("    Value = ") + C.Text + "\n"), AnsiString::npos) << Text;
    std::unique_ptr<TComponent> Back(TextToComponent(Text));
    const Extended Read = static_cast<TTestWidget*>(Back->FindComponent("W"))->FValue;
    EXPECT_TRUE(SameExtended(Read, C.Value)) << C.Text;
  }
}

TEST_F(FormCompat, AcceptsWhatOtherWritersEmit) {
  struct TCase {
    AnsiString Text;
    Extended Value;
    AnsiString Caption;
  } Cases[] = {
      // #nnn above 255: the Unicode character's code page 1250 byte.
      {"object F: TTestForm\n  object W: TTestWidget\n    Caption = #352'koda'#269'e'\n  end\nend\n", 0, "Škodače"_cp},
      // A UTF-8 byte-order mark: UTF-8 strings become code page 1250 bytes.
      {"\xEF\xBB\xBFobject F: TTestForm\n  object W: TTestWidget\n    Caption = 'Žluťoučký'\n  end\nend\n", 0,
       "Žluťoučký"_cp},
      // The child position after an object header.
      {"object F: TTestForm\n  object W: TTestWidget [0]\n    Value = 2.5\n  end\nend\n", 2.5L, ""},
      // A hexadecimal integer where a float is expected, and a float ending in a point.
      {"object F: TTestForm\n  object W: TTestWidget\n    Value = $10\n  end\nend\n", 16, ""},
      {"object F: TTestForm\n  object W: TTestWidget\n    Value = -$7FFFFFFFFFFFFFFF\n  end\nend\n",
       -9223372036854775807.0L, ""},
      {"object F: TTestForm\n  object W: TTestWidget\n    Value = 3.\n  end\nend\n", 3, ""},
      {"object F: TTestForm\n  object W: TTestWidget\n    Value = -1.E2\n  end\nend\n", -100, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    std::unique_ptr<TComponent> Read(TextToComponent(C.Text));
    auto* W = static_cast<TTestWidget*>(Read->FindComponent("W"));
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->FCaption, C.Caption);
    EXPECT_EQ(W->FValue, C.Value);
  }
  // A Unicode character that the code page lacks is refused, in #nnn and in UTF-8 text.
  ExpectError<EParserError>([] { delete TextToComponent("object F: TTestForm\n  Caption = #8364#1046\nend\n"); },
                            "Line 2: Character #1046 is not in code page 1250");
  EXPECT_THROW(delete TextToComponent("\xEF\xBB\xBFobject F: TTestForm\n  Caption = '\xD0\x96'\nend\n"), EParserError);
}

// A holder whose inner widget is a sub-component, stored inline.
class TInlineHolder : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TInlineHolder(TComponent* AOwner) : TComponent(AOwner), FInner(new TTestWidget(this)) {
    FInner->SetName("Inner");
    FInner->SetSubComponent(true);
  }
  static TPublished Published() {
    using namespace published;
    return {Property<&TInlineHolder::FInner>("Inner")};
  }
  TTestWidget* FInner;
};
VCL_IMPLEMENT_COMPONENT(TInlineHolder, TComponent, Published)

TEST_F(FormCompat, SubComponentsReadInlineAreLoadingAndToldLoaded) {
  RegisterClass(TInlineHolder::StaticClass());
  std::unique_ptr<TComponent> Read(TextToComponent(
      "object F: TTestForm\n  object H: TInlineHolder\n    Inner.Caption = 'x'\n    Inner.Tag = 3\n  end\nend\n"));
  auto* Inner = static_cast<TInlineHolder*>(Read->FindComponent("H"))->FInner;
  EXPECT_EQ(Inner->FCaption, "x");
  EXPECT_EQ(Inner->LoadedCalls, 1);
  EXPECT_TRUE(Inner->LoadingWhenLoaded);
  EXPECT_FALSE(Inner->GetComponentState().Contains(csLoading));
  EXPECT_FALSE(Inner->GetComponentState().Contains(csReading));
}

// A component whose caption setter raises what the test asks for.
class TThrowingWidget : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TThrowingWidget(TComponent* AOwner) : TComponent(AOwner) {}
  static TPublished Published() {
    using namespace published;
    return {Property<&TThrowingWidget::FCaption, &TThrowingWidget::SetCaption>("Caption")};
  }
  void SetCaption(const AnsiString& AValue) {
    if (AValue == "memory") throw std::bad_alloc();
    throw std::runtime_error("bad caption");
  }
  AnsiString FCaption;
};
VCL_IMPLEMENT_COMPONENT(TThrowingWidget, TComponent, Published)

TEST_F(FormCompat, OnlyTheLibrarysExceptionsLeaveTheReader) {
  RegisterClass(TThrowingWidget::StaticClass());
  auto Form = [](const char* ACaption) {
    return AnsiString("object F: TTestForm\n  object T: TThrowingWidget\n    Caption = '") + ACaption +
           "'\n  end\nend\n";
  };
  ExpectError<EReadError>([&] { delete TextToComponent(Form("x")); }, "Line 3: Error reading T.Caption: bad caption");
  EXPECT_THROW(delete TextToComponent(Form("memory")), EOutOfMemory);
}

TEST_F(FormCompat, FuzzCorpusAndFormerFindingsReplay) {
  const std::size_t Seeds = loma::test::ReplayFuzzInputs("forms", [](const std::string& ABytes) {
    loma::fuzz::ReadFormInput(reinterpret_cast<const unsigned char*>(ABytes.data()),
                              ABytes.size());  // aborts on a finding
  });
  EXPECT_GT(Seeds, 0u);
}

}  // namespace
