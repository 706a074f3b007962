#pragma once
// TDropDownCell: cells that show and choose an entry of a string list (TDropDown). The hidden
// drop-down keeps the entries and the selected index; the in-place one is shown over the cell being
// edited.
#include "lomacomp/controls/DropDown.h"
#include "lomacomp/grid/ControlCell.h"

namespace loma {

class LOMA_COMP_API TDropDownCell : public TControlCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TDropDownCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();

  vcl::TWinControl* CreateControl() override;
  // Borderless and flat, on top of the common initialization.
  void InitializeControl(vcl::TWinControl* AControl) override;
  // Copies the whole list of entries, then ItemIndex.
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;
  void InPlaceEnter() override;
  void InPlaceExit() override;
  // The background and font of the cell, the selected entry (none when ItemIndex lies outside the
  // entries), then the drop-down glyph.
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  void StorePreviousValue() override;
  void RestorePreviousValue() override;

  // The text rectangle without the button's square, and that square (as wide as the rectangle is
  // high) at its right end.
  vcl::TRect GetDDTextRect(const vcl::TRect& ARect) const;
  vcl::TRect GetButtonRect(const vcl::TRect& ARect) const;

  Integer GetItemIndex() const;
  void SetItemIndex(Integer AValue);
  vcl::TStrings* GetItems() const;
  // Copies the given entries.
  void SetItems(const vcl::TStrings* AValue);

  // The in-place drop-down's change handler: tells the grid of the change at the in-place position.
  void InPlaceChanged(vcl::TObject* Sender);
  Integer GetPreviousItemIndex() const noexcept { return FPreviousItemIndex; }

 protected:
  TCustomDropDown* HiddenDropDown() const { return static_cast<TCustomDropDown*>(GetHiddenControl()); }
  TCustomDropDown* InPlaceDropDown() const { return static_cast<TCustomDropDown*>(GetInPlaceControl()); }

 private:
  Integer FPreviousItemIndex = 0;
};

}  // namespace loma
