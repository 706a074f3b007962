/*
 * Implements the integer edit, whose only stored number is its text: GetValue parses the text in
 * FBase and SetValue formats into it. ConvertInteger does the parsing for both the value accessors
 * and the range check. CheckFormat and CheckRange run the inherited check first and let an
 * assigned handler's verdict stand. Code that changes the base has to read the number under the
 * old base before storing the new one.
 */
#include <algorithm>
#include <string>

#include "lomacomp/edits/NumberEdits.h"
#include "lomacomp/edits/detail/RangeMessage_p.h"
#include "lomacomp/edits/detail/TextEditPublished_p.h"
#include "platform/rtl/CodePage.h"

namespace loma {

using namespace vcl::literals;

VCL_IMPLEMENT_COMPONENT(TCustomIntEdit, TCustomTextEdit)
VCL_IMPLEMENT_COMPONENT(TIntEdit, TCustomIntEdit, Published)

TCustomIntEdit::TCustomIntEdit(vcl::TComponent* AOwner)
    : TCustomTextEdit(AOwner, std::make_unique<TIntFormatAttr>(), std::make_unique<TIntRangeAttr>()) {
  SetWidth(41);
  SetInactiveAlign(iaRight);
  SetEnabledChars(TCharSet{'+', '-'} + TCharSet::Range('0', '9'));
}

namespace {

// The integer edit's conversion; AOutOfRange tells a number beyond the 32-bit range (value 0).
bool ConvertInteger(const vcl::AnsiString& AText, vcl::Integer ABase, vcl::Integer& AValue, bool& AOutOfRange) {
  // The magnitude is tested after each digit, so with a base of at most 36 the 64-bit Value stays
  // below 36 * 2147483647 + 36 and cannot overflow. In base 16, "1F" goes 1, then 1 * 16 + 15 =
  // 31.
  constexpr vcl::Int64 Limit = 2147483647;
  AOutOfRange = false;
  const bool Negative = !AText.empty() && AText[0] == '-';
  const std::size_t First = !AText.empty() && (AText[0] == '-' || AText[0] == '+') ? 1 : 0;
  vcl::Int64 Value = 0;
  bool Result = true;
  for (std::size_t I = First; I < AText.size(); ++I) {
    const char C = AText[I];
    int Digit;
    if (C >= '0' && C <= '9')
      Digit = C - '0';
    else if (C >= 'A' && C <= 'Z')
      Digit = C - 'A' + 10;
    else if (C >= 'a' && C <= 'z')
      Digit = C - 'a' + 10;
    else {
      // Reading goes on after a bad character, so "1.2" in base 10 gives 12 with a False result.
      Result = false;
      continue;
    }
    Value = Value * ABase + Digit;
    if (Value > Limit) {
      AValue = 0;
      AOutOfRange = true;
      return false;
    }
  }
  AValue = static_cast<vcl::Integer>(Negative ? -Value : Value);
  return Result;
}

}  // namespace

bool TCustomIntEdit::ConvertToValue(const vcl::AnsiString& AText, vcl::Integer& AValue) const {
  bool OutOfRange = false;
  return ConvertInteger(AText, FBase, AValue, OutOfRange);
}

vcl::AnsiString TCustomIntEdit::ConvertToText(vcl::Integer AValue) const {
  return FormatInt(AValue, GetAttrFormat(), FBase);
}

vcl::Integer TCustomIntEdit::GetValue() const {
  vcl::Integer Value = 0;
  // The result is ignored: text with stray characters still yields the number made of its digits,
  // and an overflow yields 0.
  ConvertToValue(GetText(), Value);
  return Value;
}

void TCustomIntEdit::SetValue(vcl::Integer AValue) {
  SetText(ConvertToText(AValue));
}

void TCustomIntEdit::SetBase(vcl::Integer AValue) {
  // Clamping comes before the loop, so the letters never run past 'Z' and 'z'. Base 16 allows 0-9,
  // A-F and a-f.
  AValue = std::clamp<vcl::Integer>(AValue, 1, 36);
  TCharSet Chars{'+', '-'};
  for (vcl::Integer I = 0; I < AValue; ++I) {
    if (I < 10) {
      Chars.Include(static_cast<char>('0' + I));
    } else {
      Chars.Include(static_cast<char>('A' + I - 10));
      Chars.Include(static_cast<char>('a' + I - 10));
    }
  }
  // The new digits are enabled before the text is rewritten, or the filter in Change could strip
  // them.
  SetEnabledChars(Chars);
  // Read while FBase still holds the old base: "255" in base 10 must be taken as 255, not as
  // hexadecimal 255, before it is written in base 16.
  const vcl::Integer Value = GetValue();
  FBase = AValue;
  SetText(ConvertToText(Value));
}

char TCustomIntEdit::ConvertChar(char AKey) {
  // An assigned handler replaces the upper-casing; its result is used as it is.
  if (GetOnConvertChar()) return GetOnConvertChar()(this, AKey);
  if (AKey >= 'a' && AKey <= 'z') return static_cast<char>(AKey - 'a' + 'A');
  return AKey;
}

bool TCustomIntEdit::CheckFormat() {
  const bool Inherited = TCustomTextEdit::CheckFormat();
  if (GetOnCheckFormat()) return Inherited;
  // Empty text is no format error; whether it is allowed is decided by AllowEmpty in the inherited
  // CheckRange.
  if (!Inherited || IsEmpty()) return Inherited;
  vcl::Integer Value = 0;
  if (ConvertToValue(GetText(), Value)) return true;
  InvalidValue("Je očekáváno číslo."_cp);
  return false;
}

bool TCustomIntEdit::CheckRange() {
  const bool Inherited = TCustomTextEdit::CheckRange();
  if (GetOnCheckRange()) return Inherited;
  if (!Inherited || IsEmpty()) return Inherited;
  const TIntRangeAttr* R = GetAttrRange();
  const auto Refuse = [&] {
    InvalidValue(detail::RangeMessage(R->IncludeMin, std::to_string(R->Min), std::to_string(R->Max), R->IncludeMax,
                                      R->IncludeZero));
    return false;
  };
  // A number beyond 32 bits lies outside every range; it is left as typed, not rewritten as 0.
  vcl::Integer V = 0;
  // ConvertInteger is called directly because ConvertToValue drops the out-of-range flag, and V
  // would then be an ordinary looking 0.
  bool OutOfRange = false;
  ConvertInteger(GetText(), FBase, V, OutOfRange);
  if (OutOfRange) return Refuse();
  // The value as it is shown: the text is rewritten in the canonical form first.
  SetText(ConvertToText(V));
  V = GetValue();
  // The bounds are tested inclusively first, then the flags cut off the ends. With Min 0, Max 10
  // and IncludeMin False, 0 is refused and 1 passes.
  if (R->Min <= V && V <= R->Max && (R->IncludeMin || V > R->Min) && (R->IncludeMax || V < R->Max) &&
      (R->IncludeZero || V != 0))
    return true;
  return Refuse();
}

void TCustomIntEdit::FormatValue() {
  if (GetOnFormatValue()) {
    GetOnFormatValue()(this);
    return;
  }
  // Empty text reads as 0, so it is replaced by the formatted zero.
  SetText(ConvertToText(GetValue()));
}

vcl::TPublished TIntEdit::Published() {
  using namespace vcl::published;
  // Base before Text: the text read from a form is filtered with the digits of its base.
  vcl::TPublished Result{
      Property<&TCustomIntEdit::GetBase, &TCustomIntEdit::SetBase>("Base").Default(10),
  };
  const vcl::TPublished Common = detail::TextEditCommonProperties();
  Result.Properties.insert(Result.Properties.end(), Common.Properties.begin(), Common.Properties.end());
  // Value is not stored because it is derived from Text, which is.
  const vcl::TPublished Own{
      Property<&TCustomIntEdit::GetAttrFormat, &TCustomIntEdit::SetAttrFormat>("AttrFormat"),
      Property<&TCustomIntEdit::GetAttrRange, &TCustomIntEdit::SetAttrRange>("AttrRange"),
      Property<&TCustomIntEdit::GetValue, &TCustomIntEdit::SetValue>("Value").Stored(false),
  };
  Result.Properties.insert(Result.Properties.end(), Own.Properties.begin(), Own.Properties.end());
  return Result;
}

}  // namespace loma
