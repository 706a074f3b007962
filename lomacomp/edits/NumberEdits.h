#pragma once
// The integer and floating-point edits: validating edits that hold a number. The integer edit writes
// a 32-bit integer in a base from 1 to 36, the float edit an Extended value; each accepts only the
// characters of its numbers, checks that the text is a number inside its range attribute, and
// rewrites the text in the canonical form of the number formatting when the user leaves it. The
// value is always recomputed from the text.
#include "lomacomp/Export.h"
#include "lomacomp/edits/TextEdit.h"

namespace loma {

class LOMA_COMP_API TCustomIntEdit : public TCustomTextEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomIntEdit(vcl::TComponent* AOwner);

  // Digits 0-9 and A-Z/a-z (10-35) in Base, an optional leading sign; any other character makes the
  // result False and is skipped. A number beyond the 32-bit range (in either direction) is a failed
  // conversion and gives 0, never a wrapped value. "", "-" and "+" give 0 and True.
  bool ConvertToValue(const vcl::AnsiString& AText, vcl::Integer& AValue) const;
  vcl::AnsiString ConvertToText(vcl::Integer AValue) const;
  vcl::Integer GetValue() const;
  void SetValue(vcl::Integer AValue);
  vcl::Integer GetBase() const noexcept { return FBase; }
  // Clamped to 1..36; the typable digits follow, and the number shown is rewritten in the new base.
  void SetBase(vcl::Integer AValue);

  TIntFormatAttr* GetAttrFormat() const noexcept {
    return static_cast<TIntFormatAttr*>(TCustomTextEdit::GetAttrFormat());
  }
  void SetAttrFormat(const TIntFormatAttr* AValue) { TCustomTextEdit::SetAttrFormat(AValue); }
  TIntRangeAttr* GetAttrRange() const noexcept { return static_cast<TIntRangeAttr*>(TCustomTextEdit::GetAttrRange()); }
  void SetAttrRange(const TIntRangeAttr* AValue) { TCustomTextEdit::SetAttrRange(AValue); }

  char ConvertChar(char AKey) override;
  bool CheckFormat() override;
  bool CheckRange() override;
  void FormatValue() override;

 private:
  vcl::Integer FBase = 10;
};

class LOMA_COMP_API TCustomFloatEdit : public TCustomTextEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomFloatEdit(vcl::TComponent* AOwner);

  // The user's decimal separator read as "."; a decimal number (see FloatReader); a magnitude below
  // the format's AbsMin is 0. A text that is no number, or a number beyond the Extended range, gives
  // False and 0.
  bool ConvertToValue(const vcl::AnsiString& AText, vcl::Extended& AValue) const;
  // The number formatting's text, without surrounding blanks (its decimal point is ".").
  vcl::AnsiString ConvertToText(vcl::Extended AValue) const;
  vcl::Extended GetValue() const;
  void SetValue(vcl::Extended AValue);

  TFloatFormatAttr* GetAttrFormat() const noexcept {
    return static_cast<TFloatFormatAttr*>(TCustomTextEdit::GetAttrFormat());
  }
  void SetAttrFormat(const TFloatFormatAttr* AValue) { TCustomTextEdit::SetAttrFormat(AValue); }
  TFloatRangeAttr* GetAttrRange() const noexcept {
    return static_cast<TFloatRangeAttr*>(TCustomTextEdit::GetAttrRange());
  }
  void SetAttrRange(const TFloatRangeAttr* AValue) { TCustomTextEdit::SetAttrRange(AValue); }

  char ConvertChar(char AKey) override;
  bool CheckFormat() override;
  bool CheckRange() override;
  void FormatValue() override;
};

class LOMA_COMP_API TIntEdit : public TCustomIntEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TIntEdit(vcl::TComponent* AOwner) : TCustomIntEdit(AOwner) {}
  static vcl::TPublished Published();
};

class LOMA_COMP_API TFloatEdit : public TCustomFloatEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TFloatEdit(vcl::TComponent* AOwner) : TCustomFloatEdit(AOwner) {}
  static vcl::TPublished Published();
};

}  // namespace loma
