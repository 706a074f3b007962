#pragma once
// TControlCell: the in-place editing machinery of the editing cell kinds. A cell object owns two
// controls of one class: the hidden one stores the published properties and the current value (it
// is disabled and never shown with a size), the in-place one is placed over the cell being edited.
// A replaced window procedure on the in-place control turns focus changes into the enter, validate,
// write and exit events of the grid and takes the navigation keys of table mode.
#include "lomacomp/grid/Cell.h"
#include "platform/vcl/Controls.h"

namespace loma {

class LOMA_COMP_API TControlCell : public TCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TControlCell(vcl::TComponent* AOwner);
  ~TControlCell() override;
  static vcl::TPublished Published();

  void AttachCellGrid(TCells* ACells) override;
  void DetachCellGrid(TCells* ACells) override;
  void CreateInPlace(TCells* ACells, Integer ARow, Integer AColumn) override;
  void DestroyInPlace(TCells* ACells) override;
  void UpdateInPlaceProperties(TCells* ACells) override;
  void UpdateHiddenProperties(TCells* ACells) override;
  void UpdateInPlaceAppereance(TCells* ACells) override;
  void UpdateInPlacePosition(TCells* ACells) override;
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  bool CanReceiveFocus() override { return true; }
  bool GetFocus() override;
  void SetFocus() override;

  // The control made by the kind (nil in this base class), and its common initialization: bounds
  // zero, parent colour and font.
  virtual vcl::TWinControl* CreateControl() { return nullptr; }
  virtual void InitializeControl(vcl::TWinControl* AControl);
  // Entering and leaving an edit: the grid's events around copying the value in and out.
  virtual void InPlaceEnter();
  virtual void InPlaceExit();
  // Copies what matters from one control of this kind to the other; kinds extend it.
  virtual void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource);

  // The two controls, made on first use through CreateControl, so that the kind's own CreateControl
  // runs (a virtual call from this class's constructor would reach only the base version); the
  // constructors of the kinds therefore do not touch them. Nil when the kind makes no control.
  vcl::TWinControl* GetHiddenControl() const;
  vcl::TWinControl* GetInPlaceControl() const;

  // Published: kept in the hidden control.
  vcl::TCursor GetCursor() const;
  void SetCursor(vcl::TCursor AValue);
  AnsiString GetHint() const;
  void SetHint(const AnsiString& AValue);
  bool GetShowHint() const;
  void SetShowHint(bool AValue);

 private:
  // Makes the hidden control (disabled) and the in-place control, each initialized, once.
  void EnsureControls() const;
  // The window procedure installed on the in-place control while the cell is in place, and its
  // focus and key steps.
  void InPlaceWndProc(vcl::TMessage& Message);
  void InPlaceSetFocus(vcl::TMessage& Message);
  void InPlaceKillFocus(vcl::TMessage& Message);
  bool InPlaceKey(const vcl::TMessage& Message);

  mutable bool FControlsMade = false;
  mutable vcl::TWinControl* FHidden = nullptr;
  mutable vcl::TWinControl* FInPlaceControl = nullptr;
  vcl::TWndMethod FSavedWndProc;
  bool FHooked = false;
};

}  // namespace loma
