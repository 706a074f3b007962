#pragma once
// TCheckCell: cells that show and edit a check mark (TCheck). The hidden check box keeps the value;
// the in-place one is shown over the cell being edited, its mark bold where the cell's font is.
#include "lomacomp/controls/Check.h"
#include "lomacomp/grid/ControlCell.h"

namespace loma {

class LOMA_COMP_API TCheckCell : public TControlCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCheckCell(vcl::TComponent* AOwner);

  vcl::TWinControl* CreateControl() override;
  // Borderless and flat, on top of the common initialization.
  void InitializeControl(vcl::TWinControl* AControl) override;
  // Copies Checked.
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;
  void InPlaceEnter() override;
  void InPlaceExit() override;
  // Colour and font of the cell, then the mark bold exactly when the font is.
  void UpdateInPlaceAppereance(TCells* ACells) override;
  // The background and font of the cell, then the check picture over the whole cell.
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  void StorePreviousValue() override;
  void RestorePreviousValue() override;

  bool GetChecked() const;
  void SetChecked(bool AValue);

  // The in-place check box's click handler: tells the grid of the change at the in-place position.
  void InPlaceClick(vcl::TObject* Sender);
  bool GetPreviousChecked() const noexcept { return FPreviousChecked; }

 protected:
  TCustomCheck* HiddenCheck() const { return static_cast<TCustomCheck*>(GetHiddenControl()); }
  TCustomCheck* InPlaceCheck() const { return static_cast<TCustomCheck*>(GetInPlaceControl()); }

 private:
  bool FPreviousChecked = false;
};

}  // namespace loma
