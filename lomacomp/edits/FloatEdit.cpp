/*
 * A float edit keeps its number as text: the value is parsed from the text on each read and
 * formatted back into it on each write. Parsing accepts the user's separator as well as the point,
 * and values smaller than the format's AbsMin count as 0. The format and range checks build on the
 * inherited ones, and an assigned event handler takes the place of the check or conversion here.
 */
#include <cmath>

#include "lomacomp/edits/DecimalSeparator.h"
#include "lomacomp/edits/NumberEdits.h"
#include "lomacomp/edits/detail/FloatReader_p.h"
#include "lomacomp/edits/detail/RangeMessage_p.h"
#include "lomacomp/edits/detail/TextEditPublished_p.h"
#include "platform/rtl/CodePage.h"

namespace loma {

using namespace vcl::literals;

VCL_IMPLEMENT_COMPONENT(TCustomFloatEdit, TCustomTextEdit)
VCL_IMPLEMENT_COMPONENT(TFloatEdit, TCustomFloatEdit, Published)

namespace {

vcl::AnsiString Trimmed(const vcl::AnsiString& AText) {
  const auto First = AText.find_first_not_of(' ');
  // A text of spaces alone gives an empty string; without this test the subtraction below would
  // start from npos.
  if (First == vcl::AnsiString::npos) return {};
  return AText.substr(First, AText.find_last_not_of(' ') - First + 1);
}

}  // namespace

TCustomFloatEdit::TCustomFloatEdit(vcl::TComponent* AOwner)
    : TCustomTextEdit(AOwner, std::make_unique<TFloatFormatAttr>(), std::make_unique<TFloatRangeAttr>()) {
  SetWidth(89);
  SetInactiveAlign(iaRight);
  // Comma and point are both let in because ConvertChar turns either into the separator. The
  // separator is read once here, when the edit is constructed.
  SetEnabledChars(TCharSet{'+', ',', '-', '.', 'E', 'e', GetDecimalSeparator()} + TCharSet::Range('0', '9'));
}

namespace {

// The text with the user's decimal separator read as ".".
vcl::AnsiString WithDecimalPoint(const vcl::AnsiString& AText) {
  vcl::AnsiString Text = AText;
  const char Separator = GetDecimalSeparator();
  // Points already in the text stay, so with a comma as separator "1,5" and "1.5" both read as
  // 1.5.
  if (Separator != '.')
    for (char& C : Text)
      if (C == Separator) C = '.';
  return Text;
}

}  // namespace

bool TCustomFloatEdit::ConvertToValue(const vcl::AnsiString& AText, vcl::Extended& AValue) const {
  const bool Result = detail::ReadExtended(WithDecimalPoint(AText), AValue);
  // With AbsMin 0.001, a typed 0.0004 becomes 0. The result still tells only whether the text
  // could be read.
  if (GetAttrFormat()->AbsMin > std::fabs(AValue)) AValue = 0;
  return Result;
}

vcl::AnsiString TCustomFloatEdit::ConvertToText(vcl::Extended AValue) const {
  return Trimmed(FormatFloat(AValue, GetAttrFormat(), false));
}

vcl::Extended TCustomFloatEdit::GetValue() const {
  vcl::Extended Value = 0;
  ConvertToValue(GetText(), Value);
  return Value;
}

void TCustomFloatEdit::SetValue(vcl::Extended AValue) {
  SetText(ConvertToText(AValue));
}

char TCustomFloatEdit::ConvertChar(char AKey) {
  if (GetOnConvertChar()) return GetOnConvertChar()(this, AKey);
  if (AKey == ',' || AKey == '.') return GetDecimalSeparator();
  if (AKey == 'e') return 'E';
  return AKey;
}

bool TCustomFloatEdit::CheckFormat() {
  const bool Inherited = TCustomTextEdit::CheckFormat();
  // With a handler assigned, the inherited result is final and the text is not parsed here. An
  // empty text also keeps the inherited result.
  if (GetOnCheckFormat()) return Inherited;
  if (!Inherited || IsEmpty()) return Inherited;
  vcl::Extended Value = 0;
  if (ConvertToValue(GetText(), Value)) return true;
  InvalidValue("Je očekáváno číslo."_cp);
  return false;
}

bool TCustomFloatEdit::CheckRange() {
  const bool Inherited = TCustomTextEdit::CheckRange();
  if (GetOnCheckRange()) return Inherited;
  if (!Inherited || IsEmpty()) return Inherited;
  const TFloatRangeAttr* R = GetAttrRange();
  const vcl::AnsiString MinText = ConvertToText(R->Min).substr(0, 32);
  const vcl::AnsiString MaxText = ConvertToText(R->Max).substr(0, 32);
  // A number beyond the Extended range lies outside every range; it is left as typed, not
  // rewritten as 0.
  vcl::Extended V = 0;
  // This test precedes the rewriting below, which would replace the typed text.
  bool OutOfRange = false;
  detail::ReadExtended(WithDecimalPoint(GetText()), V, &OutOfRange);
  if (OutOfRange) {
    InvalidValue(detail::RangeMessage(R->IncludeMin, MinText, MaxText, R->IncludeMax, R->IncludeZero));
    return false;
  }
  V = GetValue();
  // Writing the value out and reading it back makes the check judge the number as shown. If the
  // format shows two decimals, a typed 1.004 turns into 1.00 and passes a Max of 1.
  SetText(ConvertToText(V));
  V = GetValue();
  // The bounds as they are shown, in the same format.
  vcl::Extended MinV = 0, MaxV = 0;
  ConvertToValue(MinText, MinV);
  ConvertToValue(MaxText, MaxV);
  // The closed interval is tested first, then an excluded end or zero is taken out. With Min 0,
  // Max 10 and only IncludeMin false, 0 fails and 10 passes.
  if (MinV <= V && V <= MaxV && (R->IncludeMin || V > MinV) && (R->IncludeMax || V < MaxV) &&
      (R->IncludeZero || V != 0))
    return true;
  InvalidValue(detail::RangeMessage(R->IncludeMin, MinText, MaxText, R->IncludeMax, R->IncludeZero));
  return false;
}

void TCustomFloatEdit::FormatValue() {
  if (GetOnFormatValue()) {
    GetOnFormatValue()(this);
    return;
  }
  SetText(ConvertToText(GetValue()));
}

vcl::TPublished TFloatEdit::Published() {
  using namespace vcl::published;
  vcl::TPublished Result = detail::TextEditCommonProperties();
  // Value is not stored, as it is derived from the text.
  const vcl::TPublished Own{
      Property<&TCustomFloatEdit::GetAttrFormat, &TCustomFloatEdit::SetAttrFormat>("AttrFormat"),
      Property<&TCustomFloatEdit::GetAttrRange, &TCustomFloatEdit::SetAttrRange>("AttrRange"),
      Property<&TCustomFloatEdit::GetValue, &TCustomFloatEdit::SetValue>("Value").Stored(false),
  };
  Result.Properties.insert(Result.Properties.end(), Own.Properties.begin(), Own.Properties.end());
  return Result;
}

}  // namespace loma
