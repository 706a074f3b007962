#pragma once
// TCell: the object that draws (and, in its editing kinds, edits) every cell of the columns that
// name it. This is the drawing base and the link to the grid; the cell kinds derive from it.
#include <memory>

#include "lomacomp/grid/GridTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Rects.h"

namespace loma {

class LOMA_COMP_API TCell : public vcl::TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCell(vcl::TComponent* AOwner);
  ~TCell() override;

  virtual void AttachCellGrid(TCells*) {}
  virtual void DetachCellGrid(TCells*) {}
  virtual void CreateInPlace(TCells* ACells, Integer ARow, Integer AColumn);
  virtual void DestroyInPlace(TCells* ACells);
  virtual void UpdateInPlaceProperties(TCells*) {}
  virtual void UpdateHiddenProperties(TCells*) {}
  virtual void UpdateInPlaceAppereance(TCells*) {}
  virtual void UpdateInPlacePosition(TCells*) {}
  // Paints the cell (ARect in the cell area's drawing coordinates); the base paints the background.
  virtual void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect);
  virtual void StorePreviousValue() {}
  virtual void RestorePreviousValue() {}
  virtual bool CanReceiveFocus() { return false; }
  virtual bool GetFocus() { return false; }
  virtual void SetFocus() {}

  void Lock() noexcept { FLocked = true; }
  void UnLock() noexcept { FLocked = false; }
  bool GetLocked() const noexcept { return FLocked; }
  TCustomCellGrid* GetCellGrid() const noexcept { return FGrid; }
  vcl::TPoint GetInPlacePosition() const noexcept { return FInPlace; }
  bool GetFocusLeftForm() const noexcept { return FFocusLeftForm; }
  void SetFocusLeftForm(bool A) noexcept { FFocusLeftForm = A; }

  // True when a column of the linked grid names this cell object.
  bool SearchLinks(TCustomCellGrid* AGrid) const;
  // Clears every column of the linked grid that names this cell (no notification) and unlinks.
  void DeleteLinks(TCustomCellGrid* AGrid);
  // Links to AGrid, or (nil) stays linked while a column still names this cell.
  void SetCellGrid(TCustomCellGrid* AGrid);

  // False once the object is being freed: a handler may free it while the grid asks about it.
  std::shared_ptr<const bool> AliveToken() const noexcept { return FAlive; }
  // The edited cell's row or column moved (rows inserted or deleted before it): the editor stays.
  void MoveInPlace(Integer ARow, Integer AColumn) noexcept { FInPlace = {AColumn, ARow}; }

 private:
  friend class TCells;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  TCells* FInPlaceArea = nullptr;  // the cell area where this object's editor is in place
  bool FLocked = false;
  TCustomCellGrid* FGrid = nullptr;
  vcl::TPoint FInPlace{-1, -1};
  bool FFocusLeftForm = false;
};

}  // namespace loma
