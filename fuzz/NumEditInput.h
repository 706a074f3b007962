#pragma once
// One input for the numeric edits' text conversions: the edit (integer or float) and its attributes
// decoded from the input's first bytes, the rest a text (the layout is TNumEditCase). The text is
// converted (ConvertToValue), its value written (ConvertToText) and converted again; the text is put
// into the edit and checked (CheckFormat, CheckRange). What must hold:
// - integer edit, base 2 to 36: a text that converts gives a value whose text converts to the same
//   value;
// - float edit: a text that converts gives a finite value; below 1e4900 in magnitude, its text
//   converts; rewriting the text from its value may move the value once (the exponent form rounds
//   the mantissa to the decimals that fit, AbsMin takes a rounded value to zero, a negative number
//   rounded to zero is written "-0.000"), but the text of the second rewrite converts and stays;
// - a check that refuses tells why exactly once (InvalidValue), a check that passes says nothing;
//   the format check passes exactly when the text fits Places and is empty or converts; the range
//   check passes an empty text exactly when AllowEmpty, and a value it passes lies inside the range
//   (for the float edit, the bounds as they are displayed); a text that converts to a value outside
//   the range is refused.
// Sizes that the input decides are bounded (Places below 256). Only the library's own exceptions may
// leave a conversion. Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "VisualInput.h"
#include "lomacomp/edits/DaxEdits.h"
#include "lomacomp/edits/DecimalSeparator.h"

namespace loma::fuzz {

inline constexpr const char* kNumEdits = "numeric edit";

struct TNumEditCase {
  enum : vcl::Byte {
    fFloat = 1,
    fFixedLength = 2,
    fExpSigned = 4,
    fExpAlways = 8,
    fIncludeMin = 16,
    fIncludeMax = 32,
    fIncludeZero = 64,
    fAllowEmpty = 128
  };
  vcl::Byte Flags = 0;
  vcl::Byte Base = 10;   // the integer edit's base (clamped by the edit); the float edit: bit 0 a decimal comma
  vcl::Byte Places = 0;  // 0: no limit
  vcl::ShortInt DecPlaces = 3;
  vcl::ShortInt ExpPlaces = 2;
  vcl::Integer IntMin = -2147483647;
  vcl::Integer IntMax = 2147483647;
  vcl::Extended FloatMin = -1e300L;
  vcl::Extended FloatMax = 1e300L;
  vcl::Extended AbsMin = 0;
  std::string Text;
};

inline constexpr std::size_t kNumEditHead = 43;

inline std::string EncodeNumEditCase(const TNumEditCase& A) {
  std::string Out(kNumEditHead, '\0');
  char* P = Out.data();
  P[0] = static_cast<char>(A.Flags);
  P[1] = static_cast<char>(A.Base);
  P[2] = static_cast<char>(A.Places);
  P[3] = static_cast<char>(A.DecPlaces);
  P[4] = static_cast<char>(A.ExpPlaces);
  std::memcpy(P + 5, &A.IntMin, 4);
  std::memcpy(P + 9, &A.IntMax, 4);
  vcl::ExtendedToImage(A.FloatMin, P + 13);
  vcl::ExtendedToImage(A.FloatMax, P + 23);
  vcl::ExtendedToImage(A.AbsMin, P + 33);
  return Out + A.Text;
}

inline TNumEditCase DecodeNumEditCase(const unsigned char* AData, std::size_t ASize) {
  unsigned char Head[kNumEditHead] = {};
  std::memcpy(Head, AData, std::min(ASize, kNumEditHead));
  TNumEditCase C;
  C.Flags = Head[0];
  C.Base = Head[1];
  C.Places = Head[2];
  C.DecPlaces = static_cast<vcl::ShortInt>(Head[3]);
  C.ExpPlaces = static_cast<vcl::ShortInt>(Head[4]);
  std::memcpy(&C.IntMin, Head + 5, 4);
  std::memcpy(&C.IntMax, Head + 9, 4);
  C.FloatMin = vcl::ImageToExtended(Head + 13);
  C.FloatMax = vcl::ImageToExtended(Head + 23);
  C.AbsMin = vcl::ImageToExtended(Head + 33);
  if (ASize > kNumEditHead) C.Text.assign(reinterpret_cast<const char*>(AData) + kNumEditHead, ASize - kNumEditHead);
  return C;
}

[[noreturn]] inline void NumEditFinding(const char* AWhat, const std::string& AText) {
  std::fprintf(stderr, "numeric edit finding: %s [%s]\n", AWhat, AText.c_str());
  std::abort();
}

// Counts the edit's InvalidValue calls.
struct TInvalidCounter {
  int Count = 0;
  void Invalid(vcl::TObject*, const vcl::AnsiString&) { ++Count; }
};

// A check through its counter: refused exactly when it told why, once.
template <class F>
bool CountedCheck(TInvalidCounter& ACounter, const char* AWhat, const std::string& AText, F&& ACheck) {
  ACounter.Count = 0;
  bool Result = false;
  Outcome(kNumEdits, [&] { Result = ACheck(); });
  if (Result ? ACounter.Count != 0 : ACounter.Count != 1) NumEditFinding(AWhat, AText);
  return Result;
}

template <class TValue, class TRange>
bool InRange(TValue V, TValue AMin, TValue AMax, const TRange& R) {
  return AMin <= V && V <= AMax && (R.IncludeMin || V > AMin) && (R.IncludeMax || V < AMax) &&
         (R.IncludeZero || V != 0);
}

template <class TEdit>
void SetCommonAttrs(TEdit& AEdit, const TNumEditCase& C) {
  AEdit.GetAttrFormat()->SetPlaces(C.Places);
  auto* R = AEdit.GetAttrRange();
  R->AllowEmpty = (C.Flags & TNumEditCase::fAllowEmpty) != 0;
  R->IncludeMin = (C.Flags & TNumEditCase::fIncludeMin) != 0;
  R->IncludeMax = (C.Flags & TNumEditCase::fIncludeMax) != 0;
  R->IncludeZero = (C.Flags & TNumEditCase::fIncludeZero) != 0;
}

// The format check: passes exactly when the text fits Places and is empty or converts.
template <class TEdit, class TValue>
void CheckFormatOf(TEdit& AEdit, TInvalidCounter& ACounter, const TNumEditCase& C) {
  const std::string Text = AEdit.GetText();
  TValue V{};
  const bool Fits = C.Places == 0 || Text.size() <= C.Places;
  const bool Expected = Fits && (Text.empty() || AEdit.ConvertToValue(Text, V));
  const bool Got = CountedCheck(ACounter, "the format check's message", Text, [&] { return AEdit.CheckFormat(); });
  if (Got != Expected)
    NumEditFinding(Got ? "the format check passes a text that is no number" : "the format check refuses a number",
                   Text);
}

inline void IntCase(TIntEdit& AEdit, TInvalidCounter& ACounter, const TNumEditCase& C) {
  AEdit.SetText("");
  AEdit.SetBase(C.Base);
  SetCommonAttrs(AEdit, C);
  AEdit.GetAttrFormat()->FixedLength = (C.Flags & TNumEditCase::fFixedLength) != 0;
  TIntRangeAttr* R = AEdit.GetAttrRange();
  R->Min = C.IntMin;
  R->Max = C.IntMax;
  const std::string Input = C.Text.substr(0, 512);

  Outcome(kNumEdits, [&] {
    vcl::Integer V = 0;
    if (!AEdit.ConvertToValue(Input, V) || AEdit.GetBase() < 2) return;
    const std::string T = AEdit.ConvertToText(V);
    vcl::Integer Back = 0;
    if (!AEdit.ConvertToValue(T, Back)) NumEditFinding("an integer's text does not convert", T);
    if (Back != V) NumEditFinding("an integer's text converts to another integer", T);
  });

  AEdit.SetText(Input);
  CheckFormatOf<TIntEdit, vcl::Integer>(AEdit, ACounter, C);
  const std::string Text = AEdit.GetText();
  vcl::Integer Typed = 0;
  const bool Converts = AEdit.ConvertToValue(Text, Typed);
  const bool Passed = CountedCheck(ACounter, "the range check's message", Text, [&] { return AEdit.CheckRange(); });
  if (Text.empty()) {
    if (Passed != R->AllowEmpty) NumEditFinding("the range check of an empty text", Text);
    return;
  }
  const vcl::Integer V = AEdit.GetValue();
  if (Passed && !InRange(V, R->Min, R->Max, *R))
    NumEditFinding("the range check passes a value outside the range", AEdit.GetText());
  if (!Passed && Converts && AEdit.GetBase() >= 2 && InRange(V, R->Min, R->Max, *R))
    NumEditFinding("the range check refuses a value inside the range", AEdit.GetText());
}

inline void FloatCase(TFloatEdit& AEdit, TInvalidCounter& ACounter, const TNumEditCase& C) {
  SetDecimalSeparator((C.Base & 1) ? ',' : '.');
  AEdit.SetText("");
  SetCommonAttrs(AEdit, C);
  TFloatFormatAttr* F = AEdit.GetAttrFormat();
  F->DecPlaces = C.DecPlaces;
  F->ExpPlaces = C.ExpPlaces;
  F->ExpSigned = (C.Flags & TNumEditCase::fExpSigned) != 0;
  F->ExpAlways = (C.Flags & TNumEditCase::fExpAlways) != 0;
  F->AbsMin = C.AbsMin;
  TFloatRangeAttr* R = AEdit.GetAttrRange();
  R->Min = C.FloatMin;
  R->Max = C.FloatMax;
  const std::string Input = C.Text.substr(0, 512);

  Outcome(kNumEdits, [&] {
    vcl::Extended V = 0;
    if (!AEdit.ConvertToValue(Input, V)) return;
    if (!std::isfinite(V)) NumEditFinding("a text converts to a value that is not finite", Input);
    if (!(std::fabs(V) < 1e4900L)) return;
    const std::string T = AEdit.ConvertToText(V);
    vcl::Extended Back = 0;
    if (!AEdit.ConvertToValue(T, Back)) NumEditFinding("a number's text does not convert", T);
    const std::string Again = AEdit.ConvertToText(Back);
    if (Again == T) return;
    // Rewriting may move the value once (the exponent form rounds the mantissa to the decimals that
    // fit, AbsMin takes a rounded value to zero, a negative number rounded to zero is "-0.000"); the
    // text the second rewrite gives must then stay.
    vcl::Extended Second = 0;
    if (!AEdit.ConvertToValue(Again, Second)) NumEditFinding("a number's rewritten text does not convert", Again);
    const std::string Third = AEdit.ConvertToText(Second);
    if (Third != Again) {
      std::fprintf(stderr, "value text [%s], rewritten [%s], again [%s]\n", T.c_str(), Again.c_str(), Third.c_str());
      NumEditFinding("a number's text does not settle when rewritten", Input);
    }
  });

  AEdit.SetText(Input);
  CheckFormatOf<TFloatEdit, vcl::Extended>(AEdit, ACounter, C);
  const std::string Text = AEdit.GetText();
  vcl::Extended Typed = 0;
  const bool Converts = AEdit.ConvertToValue(Text, Typed);
  const bool Passed = CountedCheck(ACounter, "the range check's message", Text, [&] { return AEdit.CheckRange(); });
  if (Text.empty()) {
    if (Passed != R->AllowEmpty) NumEditFinding("the range check of an empty text", Text);
    return;
  }
  // The bounds as they are displayed.
  vcl::Extended MinV = 0, MaxV = 0;
  AEdit.ConvertToValue(AEdit.ConvertToText(R->Min).substr(0, 32), MinV);
  AEdit.ConvertToValue(AEdit.ConvertToText(R->Max).substr(0, 32), MaxV);
  const vcl::Extended V = AEdit.GetValue();
  if (Passed && !InRange(V, MinV, MaxV, *R))
    NumEditFinding("the range check passes a value outside the range", AEdit.GetText());
  if (!Passed && Converts && InRange(V, MinV, MaxV, *R))
    NumEditFinding("the range check refuses a value inside the range", AEdit.GetText());
}

inline void LoadNumEditInput(const unsigned char* AData, std::size_t ASize) {
  EnsureApplication();
  // One edit of each kind for the whole process: every input sets all that the checks read.
  static TInvalidCounter Counter;
  static TIntEdit* Int = [] {
    auto* E = new TIntEdit(nullptr);
    E->SetOnInvalidValue(TInvalidValueEvent(&Counter, &TInvalidCounter::Invalid));
    return E;
  }();
  static TFloatEdit* Float = [] {
    auto* E = new TFloatEdit(nullptr);
    E->SetOnInvalidValue(TInvalidValueEvent(&Counter, &TInvalidCounter::Invalid));
    return E;
  }();
  const TNumEditCase C = DecodeNumEditCase(AData, ASize);
  const char Separator = GetDecimalSeparator();
  if (C.Flags & TNumEditCase::fFloat)
    FloatCase(*Float, Counter, C);
  else
    IntCase(*Int, Counter, C);
  SetDecimalSeparator(Separator);
}

}  // namespace loma::fuzz
