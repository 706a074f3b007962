#pragma once
// The numeric edit cells: TIntEditCell edits a 32-bit integer in a base from 1 to 36 (TIntEdit),
// TFloatEditCell an Extended value (TFloatEdit). Their cells are painted with the text the hidden
// edit made from the value, aligned as the edit shows it while inactive (right by default).
#include "lomacomp/edits/NumberEdits.h"
#include "lomacomp/grid/EditCells.h"

namespace loma {

class LOMA_COMP_API TIntEditCell : public TTextEditCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TIntEditCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();

  vcl::TWinControl* CreateControl() override;
  // The text cell's copy, then Base, AttrFormat and AttrRange. Base is set only when it differs (the
  // edit rewrites its text whenever Base is set), and the text is copied again after a changed Base
  // (it was filtered with the digits of the old one).
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;

  Integer GetValue() const;
  void SetValue(Integer AValue);
  Integer GetBase() const;
  void SetBase(Integer AValue);
  TIntFormatAttr* GetAttrFormat() const;
  void SetAttrFormat(const TIntFormatAttr* AValue);
  TIntRangeAttr* GetAttrRange() const;
  void SetAttrRange(const TIntRangeAttr* AValue);

 protected:
  TCustomIntEdit* HiddenIntEdit() const { return static_cast<TCustomIntEdit*>(GetHiddenControl()); }
};

class LOMA_COMP_API TFloatEditCell : public TTextEditCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TFloatEditCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();

  vcl::TWinControl* CreateControl() override;
  // The text cell's copy, then AttrFormat and AttrRange.
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;

  vcl::Extended GetValue() const;
  void SetValue(vcl::Extended AValue);
  TFloatFormatAttr* GetAttrFormat() const;
  void SetAttrFormat(const TFloatFormatAttr* AValue);
  TFloatRangeAttr* GetAttrRange() const;
  void SetAttrRange(const TFloatRangeAttr* AValue);

 protected:
  TCustomFloatEdit* HiddenFloatEdit() const { return static_cast<TCustomFloatEdit*>(GetHiddenControl()); }
};

}  // namespace loma
