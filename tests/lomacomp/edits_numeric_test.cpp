// The integer and float edits: conversions, bases, the decimal separator, the checks and their range
// messages, and the canonical text on leaving.
#include <gtest/gtest.h>

#include "edits_support.h"

namespace {

using namespace editstest;
using loma::TFloatEdit;
using loma::TIntEdit;

// One edit of each numeric type, plus a text edit that takes the focus when a test has to leave a
// numeric one and so run its exit checks.
class NumberEdits : public EditsForm {
 protected:
  void SetUp() override {
    EditsForm::SetUp();
    Int = Add<TIntEdit>(10, 10);
    Float = Add<TFloatEdit>(10, 40);
    Other = Add<loma::TTextEdit>(10, 70);
    ShowForm();
  }
  TIntEdit* Int = nullptr;
  TFloatEdit* Float = nullptr;
  loma::TTextEdit* Other = nullptr;
};

TEST_F(NumberEdits, ShowTheirZeroOnceTheWindowExistsAndKeepTheirDefaults) {
  EXPECT_EQ(Int->GetText(), "0");
  EXPECT_EQ(Float->GetText(), "0.000");
  EXPECT_EQ(Int->GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(Float->GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(Int->GetBase(), 10);
  // These two have no parent and so no window, which is why their text is still empty while the
  // shown ones already hold a zero.
  TIntEdit Fresh(nullptr);
  TFloatEdit FreshFloat(nullptr);
  EXPECT_EQ(Fresh.GetWidth(), 41);
  EXPECT_EQ(FreshFloat.GetWidth(), 89);
  EXPECT_EQ(Fresh.GetText(), "");
  EXPECT_EQ(Fresh.GetAttrFormat()->OwnerEdit, static_cast<vcl::IEditLength*>(&Fresh));
  EXPECT_EQ(FreshFloat.GetAttrRange()->OwnerEdit, static_cast<vcl::IEditLength*>(&FreshFloat));
}

TEST_F(NumberEdits, IntegerTypingInBase16) {
  Int->SetBase(16);
  Focus(Int);
  Int->SelectAll();
  // Typing filters and converts character by character: f becomes F, g is dropped, and the sign is
  // let through even in the middle. Whether the result is a number is left to the format check.
  Type(Int, "fg-f");
  EXPECT_EQ(Int->GetText(), "F-F");  // g is no digit of base 16; the signs are typable
  // "F-F" would fail the check on leaving, so a valid text has to replace it first.
  Int->SetText("");
  Type(Int, "ff");
  EXPECT_EQ(Int->GetText(), "FF");
  Focus(Other);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Int->GetText(), "FF");
  EXPECT_EQ(Int->GetValue(), 255);
}

// SetBase reads the text in the old base and writes it in the new one, so the number survives: 5
// becomes 101 in base 2 and 5 again in base 36. The typable characters change with it.
TEST_F(NumberEdits, ChangingTheBaseRewritesTheNumber) {
  Int->SetText("5");
  Int->SetBase(2);
  EXPECT_EQ(Int->GetText(), "101");
  EXPECT_TRUE(Int->GetEnabledChars().Contains('1'));
  EXPECT_FALSE(Int->GetEnabledChars().Contains('2'));
  Int->SetBase(99);  // clamped to 36
  EXPECT_EQ(Int->GetBase(), 36);
  EXPECT_EQ(Int->GetText(), "5");
  EXPECT_TRUE(Int->GetEnabledChars().Contains('z'));
  Int->SetBase(0);  // clamped to 1: only the digit 0
  EXPECT_EQ(Int->GetBase(), 1);
  EXPECT_TRUE(Int->GetEnabledChars().Contains('0'));
  EXPECT_FALSE(Int->GetEnabledChars().Contains('1'));
}

// The accepted range is symmetric, so -2147483648 fails although a 32-bit integer could hold it. A
// letter counts as its digit value whatever the base: "1a" in base 10 is 1 * 10 + 10 = 20. An
// empty text or a lone sign reads as 0.
TEST_F(NumberEdits, IntegerConversion) {
  struct TCase {
    const char* Text;
    bool Ok;
    vcl::Integer Value;
  };
  const TCase Cases[] = {
      {"", true, 0},
      {"-", true, 0},
      {"+", true, 0},
      {"+17", true, 17},
      {"-17", true, -17},
      {"1-2", false, 12},  // the stray sign is skipped
      {"2147483647", true, 2147483647},
      {"-2147483647", true, -2147483647},
      {"2147483648", false, 0},  // beyond the range: failed, never wrapped
      {"-2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"1a", true, 20},  // digits are not compared with the base
  };
  for (const TCase& C : Cases) {
    // Starts at a value that no case expects, so the test sees that V is written on failure too: 0
    // when out of range, 12 for "1-2".
    vcl::Integer V = -1;
    EXPECT_EQ(Int->ConvertToValue(C.Text, V), C.Ok) << C.Text;
    EXPECT_EQ(V, C.Value) << C.Text;
  }
}

TEST_F(NumberEdits, NotANumberFailsTheFormatCheck) {
  Focus(Int);
  Int->SetText("1-2");
  // Leaving runs the exit checks. The failure shows one message, puts back the text the edit had
  // on entry and returns the focus.
  Focus(Other);
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekáváno číslo."_cp}));
  EXPECT_EQ(Int->GetText(), "0");  // the entry text
  EXPECT_TRUE(Int->Focused());
  // A new integer edit is 5 places wide but not yet limited to them: a longer text is too long.
  Int->SetText("99999999999");
  EXPECT_FALSE(Int->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Zadaná hodnota je příliš dlouhá."_cp}));
  // The length is checked before the number: 11 digits exceed 5 places, and only with room for 20
  // does the same text get as far as the number message.
  Int->GetAttrFormat()->SetPlaces(20);
  Int->SetText("99999999999");
  EXPECT_FALSE(Int->Check({loma::ecFormat}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekáváno číslo."_cp}));
  Float->SetText("1E5000");  // beyond the Extended range
  EXPECT_FALSE(Float->Check({loma::ecFormat}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekáváno číslo."_cp}));
  EXPECT_EQ(Float->GetValue(), 0);
  // An exponent sign without digits is no number either.
  Float->SetText("1.5E");
  EXPECT_FALSE(Float->Check({loma::ecFormat}));
  // Take also empties the recorder, so this message cannot turn up in a later check.
  Recorder.Take();
}

// In the messages < and > mark a bound that belongs to the range, ( and ) one that does not. With
// 1 to 10 and IncludeMax off, 10 is refused and 9 accepted.
TEST_F(NumberEdits, IntegerRangeMessages) {
  struct TCase {
    vcl::Integer Min, Max;
    bool IncludeMin, IncludeMax, IncludeZero;
    const char* Text;
    const char* Message;  // nullptr: accepted
  };
  const TCase Cases[] = {
      {1, 10, true, false, true, "10", "Hodnota musí být v rozsahu <1, 10)."},
      {1, 10, true, false, true, "9", nullptr},
      {1, 10, false, true, true, "1", "Hodnota musí být v rozsahu (1, 10>."},
      {1, 10, false, true, true, "10", nullptr},
      {-5, 5, true, true, false, "0", "Hodnota musí být v rozsahu <-5, 5> mimo nulu."},
      {-5, 5, true, true, false, "-5", nullptr},
      {-5, 5, true, true, true, "6", "Hodnota musí být v rozsahu <-5, 5>."},
      {-2147483647, 2147483647, true, true, true, "-2147483647", nullptr},
      {-2147483647, 2147483647, true, true, true, "2147483647", nullptr},
  };
  // The longest case, "-2147483647", has 11 characters; with fewer places the length check would
  // refuse it first.
  Int->GetAttrFormat()->SetPlaces(11);
  for (const TCase& C : Cases) {
    // All cases share one range object, so each pass sets all five fields and nothing is left over
    // from the case before.
    auto* R = Int->GetAttrRange();
    R->Min = C.Min;
    R->Max = C.Max;
    R->IncludeMin = C.IncludeMin;
    R->IncludeMax = C.IncludeMax;
    R->IncludeZero = C.IncludeZero;
    Int->SetText(C.Text);
    EXPECT_EQ(Int->Check({loma::ecFormat, loma::ecRange}), C.Message == nullptr) << C.Text;
    const auto Shown = Recorder.Take();
    // The literals are UTF-8 while the edits show code page 1250, so the expected message is
    // converted before comparing.
    if (C.Message)
      EXPECT_EQ(Shown, (std::vector<vcl::AnsiString>{vcl::Utf8ToCp1250(C.Message)})) << C.Text;
    else
      EXPECT_TRUE(Shown.empty()) << C.Text;
  }
}

// The value is first rewritten as it is displayed and then compared with the bounds as displayed,
// here with three decimals. So "0" becomes "0.000" even though the check then refuses it.
TEST_F(NumberEdits, FloatRangeMessagesUseTheBoundsAsShown) {
  auto* R = Float->GetAttrRange();
  R->Min = 0;
  R->Max = 100;
  R->IncludeZero = false;
  Float->SetText("0");
  EXPECT_FALSE(Float->Check({loma::ecRange}));
  EXPECT_EQ(Recorder.Take(),
            (std::vector<vcl::AnsiString>{"Hodnota musí být v rozsahu <0.000, 100.000> mimo nulu."_cp}));
  EXPECT_EQ(Float->GetText(), "0.000");  // normalised before the comparison, also when it fails
  R->IncludeZero = true;
  R->IncludeMin = false;
  R->IncludeMax = false;
  Float->SetText("100");
  EXPECT_FALSE(Float->Check({loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Hodnota musí být v rozsahu (0.000, 100.000)."_cp}));
  // The bound 1.0006 is shown as 1.001: 1.0008, shown as 1.001 too, lies inside.
  R->IncludeMax = true;
  R->Max = 1.0006L;
  Float->SetText("1.0008");
  EXPECT_TRUE(Float->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_EQ(Float->GetText(), "1.001");
  // Shown as 1.002, which is above the bound shown as 1.001.
  Float->SetText("1.0016");
  EXPECT_FALSE(Float->Check({loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Hodnota musí být v rozsahu (0.000, 1.001>."_cp}));
}

// A number beyond what the edit can hold lies outside every range: the range check alone refuses it
// with the range message and leaves the text as typed (never rewritten as 0).
TEST_F(NumberEdits, ARangeCheckRefusesANumberBeyondTheValuesType) {
  // Room for 30 characters, so the length of the texts cannot be what gets them refused.
  Int->GetAttrFormat()->SetPlaces(30);
  Float->GetAttrFormat()->SetPlaces(30);
  struct TCase {
    loma::TCustomTextEdit* Edit;
    const char* Text;
    const char* Message;
  };
  const TCase Cases[] = {
      {Int, "99999999999", "Hodnota musí být v rozsahu <-2147483647, 2147483647>."},
      {Int, "-2147483649", "Hodnota musí být v rozsahu <-2147483647, 2147483647>."},
      {Float, "1E5000", "Hodnota musí být v rozsahu <-1.100E+4932, 1.100E+4932>."},
      {Float, "-1E5000", "Hodnota musí být v rozsahu <-1.100E+4932, 1.100E+4932>."},
  };
  for (const TCase& C : Cases) {
    C.Edit->SetText(C.Text);
    EXPECT_FALSE(C.Edit->Check({loma::ecRange})) << C.Text;
    EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{vcl::Utf8ToCp1250(C.Message)})) << C.Text;
    // The text must not be normalised here: a failed conversion yields 0, and writing that back
    // would turn a refused number into an acceptable one.
    EXPECT_EQ(C.Edit->GetText(), C.Text);
  }
}

TEST_F(NumberEdits, ALeftEditGetsItsCanonicalTextAndAFailedRangeRestoresTheEntry) {
  Focus(Float);
  Float->SelectAll();
  Type(Float, "12,5e1");
  EXPECT_EQ(Float->GetText(), "12.5E1");  // the comma typed as the separator, e as E
  Focus(Other);
  // 12.5E1 is 125, written with the three default decimals.
  EXPECT_EQ(Float->GetText(), "125.000");
  // The range has to be among the exit checks for 300 to be refused on leaving when Max is 200.
  Float->SetExitChecks({loma::ecFormat, loma::ecRange});
  Float->GetAttrRange()->Max = 200;
  int ChangedValue = 0;
  Float->SetOnChangedValue([&](vcl::TObject*) { ++ChangedValue; });
  Focus(Float);
  Float->SelectAll();
  Type(Float, "300");
  Focus(Other);
  EXPECT_EQ(Recorder.Take().size(), 1u);
  EXPECT_EQ(Float->GetText(), "125.000");
  EXPECT_TRUE(Float->Focused());
  // The refused entry was undone, so the value counts as unchanged and the event stays silent.
  EXPECT_EQ(ChangedValue, 0);
}

TEST_F(NumberEdits, AnEmptyEditPassesWhenAllowedAndIsFormattedAsZero) {
  Int->GetAttrRange()->AllowEmpty = true;  // the numeric ranges' default is False
  Float->GetAttrRange()->AllowEmpty = true;
  Int->SetText("");
  Float->SetText("");
  EXPECT_TRUE(Int->Check({loma::ecFormat, loma::ecRange}));
  EXPECT_TRUE(Float->Check({loma::ecFormat, loma::ecRange}));
  Int->FormatValue();
  Float->FormatValue();
  EXPECT_EQ(Int->GetText(), "0");
  EXPECT_EQ(Float->GetText(), "0.000");
  // A fixed length fills the number with leading zeros up to Places, which is 5 by default.
  Int->GetAttrFormat()->FixedLength = true;
  Int->SetText("");
  Int->FormatValue();
  EXPECT_EQ(Int->GetText(), "00000");
  Int->GetAttrRange()->AllowEmpty = false;
  Int->SetText("");
  // The range check alone reports the empty text; the format check is not asked for.
  EXPECT_FALSE(Int->Check({loma::ecRange}));
  EXPECT_EQ(Recorder.Take(), (std::vector<vcl::AnsiString>{"Je očekávána neprázdná hodnota."_cp}));
}

// Blanks are allowed in front but not behind, and digits may be missing on one side of the
// separator but not on both. Too large an exponent fails, while too small a one passes as 0.
// Unlike the integer edit, an empty text is no number here.
TEST_F(NumberEdits, FloatConversion) {
  struct TCase {
    const char* Text;
    bool Ok;
    vcl::Extended Value;
  };
  const TCase Cases[] = {
      {"1.5", true, 1.5L}, {"  -2.25E2", true, -225.0L}, {"+3e-2", true, 0.03L},
      {".5", true, 0.5L},  {"5.", true, 5.0L},           {".", false, 0},
      {"", false, 0},      {"1.5 ", false, 0},           {"1,5", false, 0},
      {"E5", false, 0},    {"1E5000", false, 0},         {"1E-5000", true, 0},
      {"1.2.3", false, 0}, {"1E+4932", true, 1E4932L},
  };
  for (const TCase& C : Cases) {
    vcl::Extended V = -1;
    EXPECT_EQ(Float->ConvertToValue(C.Text, V), C.Ok) << C.Text;
    EXPECT_EQ(V, C.Value) << C.Text;
  }
  // Magnitudes below AbsMin read as 0: 0.005 is dropped, while -0.02 is kept with its sign.
  Float->GetAttrFormat()->AbsMin = 0.01L;
  vcl::Extended V = -1;
  EXPECT_TRUE(Float->ConvertToValue("0.005", V));
  EXPECT_EQ(V, 0);
  EXPECT_TRUE(Float->ConvertToValue("-0.02", V));
  EXPECT_EQ(V, -0.02L);
  Float->SetValue(2.5L);
  EXPECT_EQ(Float->GetText(), "2.500");
  EXPECT_EQ(Float->GetValue(), 2.5L);
}

TEST_F(NumberEdits, WithADecimalCommaTypingAPointInsertsACommaAndBothReadBack) {
  // The separator is shared by all edits, so it must be put back for later tests. The checks in
  // between are non-fatal, so the last line is reached even when one fails.
  const char Saved = loma::GetDecimalSeparator();
  loma::SetDecimalSeparator(',');
  TFloatEdit* Comma = Add<TFloatEdit>(120, 10);  // takes its typable characters now
  vcltest::Process();
  Focus(Comma);
  Comma->SelectAll();
  Type(Comma, "1.5");
  EXPECT_EQ(Comma->GetText(), "1,5");
  EXPECT_EQ(Comma->GetValue(), 1.5L);
  // SetText bypasses the conversion done while typing, so this shows that the reader itself
  // accepts a point beside the comma.
  Comma->SetText("2.25");
  EXPECT_EQ(Comma->GetValue(), 2.25L);
  loma::SetDecimalSeparator(Saved);
}

// An unknown locale and an unusable character both fall back to the point. A refused character
// does not leave the former separator in place.
TEST(DecimalSeparator, ComesFromTheLocaleAndIsAlwaysAUsableCharacter) {
  EXPECT_EQ(loma::DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(loma::DecimalSeparatorOfLocale("no_SUCH.locale"), '.');
  const char Saved = loma::GetDecimalSeparator();
  loma::SetDecimalSeparator('5');  // a digit cannot separate
  EXPECT_EQ(loma::GetDecimalSeparator(), '.');
  loma::SetDecimalSeparator(',');
  EXPECT_EQ(loma::GetDecimalSeparator(), ',');
  loma::SetDecimalSeparator(Saved);
}

}  // namespace
