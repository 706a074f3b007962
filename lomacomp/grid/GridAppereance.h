#pragma once
// The grid's appearance: sizes, separators, indents, header-row geometry, the row-caption format,
// colours and fonts. Colours and the button and cell fonts live in the client areas and the grid;
// the header font is the appearance's own.
#include <memory>

#include "lomacomp/grid/GridTypes.h"
#include "platform/rtl/Persistent.h"
#include "platform/vcl/Graphics.h"

namespace loma {

class LOMA_COMP_API TCellGridAppereance : public vcl::TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TCellGridAppereance(TCustomCellGrid* AGrid = nullptr);
  ~TCellGridAppereance() override;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  Integer GetColumnWidth() const noexcept { return FColumnWidth; }
  void SetColumnWidth(Integer AValue);
  Integer GetRowHeight() const noexcept { return FRowHeight; }
  void SetRowHeight(Integer AValue);
  TCellSeparator GetSeparatorOutline() const noexcept { return FSeparatorOutline; }
  void SetSeparatorOutline(TCellSeparator AValue);
  TCellSeparator GetSeparatorRow() const noexcept { return FSeparatorRow; }
  void SetSeparatorRow(TCellSeparator AValue);
  Integer GetIndentHorizontal() const noexcept { return FIndentHorizontal; }
  void SetIndentHorizontal(Integer AValue);
  Integer GetIndentVertical() const noexcept { return FIndentVertical; }
  void SetIndentVertical(Integer AValue);
  Integer GetHeaderRowHeight() const noexcept { return FHeaderRowHeight; }
  void SetHeaderRowHeight(Integer AValue);
  Integer GetHeaderRowIndent() const noexcept { return FHeaderRowIndent; }
  void SetHeaderRowIndent(Integer AValue);
  Integer GetHeaderRowCount() const noexcept { return FHeaderRowCount; }
  // Stored within 0..4.
  void SetHeaderRowCount(Integer AValue);
  Integer GetRowCaptionPlaces() const noexcept { return FRowCaptionPlaces; }
  void SetRowCaptionPlaces(Integer AValue);
  bool GetRowCaptionZeros() const noexcept { return FRowCaptionZeros; }
  void SetRowCaptionZeros(bool AValue);
  vcl::TColor GetColorDescription() const;
  void SetColorDescription(vcl::TColor AValue);
  vcl::TColor GetColorHeader() const;
  void SetColorHeader(vcl::TColor AValue);
  vcl::TColor GetColorCells() const;
  void SetColorCells(vcl::TColor AValue);
  vcl::TFont* GetFontButtons() const;
  void SetFontButtons(const vcl::TFont* AValue);
  bool GetParentFontButtons() const;
  void SetParentFontButtons(bool AValue);
  vcl::TFont* GetFontHeader() const noexcept { return FFontHeader.get(); }
  void SetFontHeader(const vcl::TFont* AValue) { FFontHeader->Assign(AValue); }
  bool GetParentFontHeader() const noexcept { return FParentFontHeader; }
  void SetParentFontHeader(bool AValue);
  vcl::TFont* GetFontCells() const;
  void SetFontCells(const vcl::TFont* AValue);
  bool GetParentFontCells() const noexcept { return FParentFontCells; }
  void SetParentFontCells(bool AValue);

  bool IsFontButtonsStored() const { return !GetParentFontButtons(); }
  bool IsFontHeaderStored() const noexcept { return !FParentFontHeader; }
  bool IsFontCellsStored() const noexcept { return !FParentFontCells; }

  // The grid's parent changed its font: the cell and header fonts that follow it take it again.
  void CMParentFontChanged();
  // Called by the cell area when its font changed: it no longer follows the parent.
  void CellsFontChanged(vcl::TObject* Sender);

 private:
  void HeaderFontChanged(vcl::TObject* Sender);
  void Arrange();
  TCustomCellGrid* FGrid;
  Integer FColumnWidth = 18;
  Integer FRowHeight = 18;
  TCellSeparator FSeparatorOutline = csDouble;
  TCellSeparator FSeparatorRow = csSingle;
  Integer FIndentHorizontal = 2;
  Integer FIndentVertical = 2;
  Integer FHeaderRowHeight = 18;
  Integer FHeaderRowIndent = 1;
  Integer FHeaderRowCount = 0;
  Integer FRowCaptionPlaces = 4;
  // One value for the constructor and the stored default (see docs/grid.md).
  bool FRowCaptionZeros = true;
  std::unique_ptr<vcl::TFont> FFontHeader;
  bool FParentFontHeader = true;
  bool FParentFontCells = true;
};

}  // namespace loma
