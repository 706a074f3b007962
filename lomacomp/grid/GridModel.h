#pragma once
// The grid's model: header cells and their groups of four, the columns, and the rows (a count and
// one flag byte per row). Every setter that changes what is shown tells the grid or a client area.
#include <memory>

#include "lomacomp/grid/GridTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/vcl/Buttons.h"

namespace loma {

class LOMA_COMP_API THeaderCell : public vcl::TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit THeaderCell(TCellGridClient* AClient = nullptr) : FClient(AClient) {}
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  TCellGridClient* GetClient() const noexcept { return FClient; }
  Integer GetSize() const noexcept { return FSize; }
  void SetSize(Integer AValue);
  const AnsiString& GetCaption() const noexcept { return FCaption; }
  void SetCaption(const AnsiString& AValue);
  vcl::TFontStyles GetStyle() const noexcept { return FStyle; }
  void SetStyle(vcl::TFontStyles AValue);
  TTextAlign GetAlign() const noexcept { return FAlign; }
  void SetAlign(TTextAlign AValue);
  TCellSeparator GetSeparator() const noexcept { return FSeparator; }
  void SetSeparator(TCellSeparator AValue);
  const AnsiString& GetHint() const noexcept { return FHint; }
  void SetHint(const AnsiString& AValue) { FHint = ShortHint(AValue); }

 private:
  void Changed();
  TCellGridClient* FClient;
  Integer FSize = 1;
  AnsiString FCaption;
  vcl::TFontStyles FStyle;
  TTextAlign FAlign = taLeft;
  TCellSeparator FSeparator = csNone;
  AnsiString FHint;
};

class LOMA_COMP_API THeaderCells : public vcl::TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit THeaderCells(TCellGridClient* AClient = nullptr);
  ~THeaderCells() override;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  // Nil outside 0..3.
  THeaderCell* GetHeaderCell(Integer AIndex) const noexcept;
  // Copies ACell's properties into the owned header cell AIndex (the group keeps its own cells);
  // ignored outside 0..3.
  void SetHeaderCell(Integer AIndex, const THeaderCell* ACell);
  TCellGridClient* GetClient() const noexcept { return FClient; }
  THeaderCell* GetRow0() const noexcept { return FCells[0].get(); }
  THeaderCell* GetRow1() const noexcept { return FCells[1].get(); }
  THeaderCell* GetRow2() const noexcept { return FCells[2].get(); }
  THeaderCell* GetRow3() const noexcept { return FCells[3].get(); }

 private:
  TCellGridClient* FClient;
  std::unique_ptr<THeaderCell> FCells[4];
};

class LOMA_COMP_API TCellGridDescription : public THeaderCells {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TCellGridDescription(TCellGridClient* AClient = nullptr) : THeaderCells(AClient) {}
};

class LOMA_COMP_API TColumn : public vcl::TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  explicit TColumn(vcl::TCollection* ACollection);
  ~TColumn() override;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;
  AnsiString GetDisplayName() const override;

  TColumns* GetColumns() const noexcept;
  TCustomCellGrid* GetGrid() const noexcept;
  Integer GetWidth() const noexcept { return FWidth; }
  void SetWidth(Integer AValue);
  TCell* GetCell() const noexcept { return FCell; }
  void SetCell(TCell* AValue);
  bool GetVisible() const noexcept { return FVisible; }
  void SetVisible(bool AValue);
  TCellSeparator GetSeparator() const noexcept { return FSeparator; }
  void SetSeparator(TCellSeparator AValue);
  THeaderCells* GetHeader() const noexcept { return FHeader.get(); }
  bool GetEnabled() const noexcept { return FEnabled; }
  void SetEnabled(bool AValue);
  bool GetTSelectable() const noexcept { return FTSelectable; }
  void SetTSelectable(bool AValue);
  bool GetTSelected() const noexcept { return FTSelected; }
  void SetTSelected(bool AValue);
  AnsiString GetHint() const;
  void SetHint(const AnsiString& AValue);
  vcl::TSpeedButton* GetButton() const noexcept { return FButton; }
  void ClickButton(vcl::TObject* Sender);

  // Layout results in unscrolled pixels, written by the horizontal bar's column layout.
  Integer LeftEdge = 0, RightEdge = 0, ActualWidth = 0;

 private:
  friend class TCell;
  Integer FWidth = -1;
  TCell* FCell = nullptr;
  bool FVisible = true;
  TCellSeparator FSeparator = csNone;
  std::unique_ptr<THeaderCells> FHeader;
  bool FEnabled = false;
  bool FTSelectable = false;
  bool FTSelected = true;
  vcl::TSpeedButton* FButton = nullptr;
};

class LOMA_COMP_API TColumns : public vcl::TCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TColumns(TCustomCellGrid* AGrid = nullptr);
  // Frees the columns while this is still the grid's column collection (they unlink their cells).
  ~TColumns() override;
  TColumn* GetItem(Integer AIndex) const { return static_cast<TColumn*>(vcl::TCollection::GetItem(AIndex)); }
  void SetItem(Integer AIndex, const TColumn* AValue) { vcl::TCollection::SetItem(AIndex, AValue); }
  TColumn* Add() { return static_cast<TColumn*>(vcl::TCollection::Add()); }
  TCustomCellGrid* GetGrid() const noexcept { return FGrid; }
  vcl::TPersistent* GetOwner() const override;
  bool GetTSelectableAll() const noexcept { return FTSelectableAll; }
  void SetTSelectableAll(bool AValue);
  Integer GetTSelectedCount() const;

 protected:
  void Update(vcl::TCollectionItem* AItem) override;

 private:
  TCustomCellGrid* FGrid;
  bool FTSelectableAll = true;
};

// The rows: a count and one flag byte per row. The flag array grows and shrinks in steps of Delta
// rows. Its memory holds each byte XOR rfTSelectable, so that fresh zeroed pages already read as the
// flag of a new row: a large count costs no pass over the new rows.
class LOMA_COMP_API TRows : public vcl::TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TRows(TCustomCellGrid* AGrid = nullptr) : FGrid(AGrid) {}
  ~TRows() override;
  TRows(const TRows&) = delete;
  TRows& operator=(const TRows&) = delete;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  Integer GetDelta() const noexcept { return FDelta; }
  Integer GetCapacity() const noexcept { return FCapacity; }
  Integer GetCount() const noexcept { return FCount; }
  void SetCount(Integer AValue);
  // The flag byte of a row (0 <= ARow < Capacity).
  TRowFlags GetFlags(Integer ARow) const noexcept {
    return TRowFlags::FromBits(static_cast<vcl::Byte>(FFlags[ARow] ^ RowFlagTSelectable));
  }
  void InsertRow(Integer APos);
  void DeleteRow(Integer APos);
  void AddRow() { InsertRow(FCount); }
  bool GetLSelected(Integer ARow) const noexcept { return Test(ARow, RowFlagLSelected); }
  void SetLSelected(Integer ARow, bool AValue);
  bool GetTSelectable(Integer ARow) const noexcept { return Test(ARow, RowFlagTSelectable); }
  void SetTSelectable(Integer ARow, bool AValue);
  bool GetTSelected(Integer ARow) const noexcept { return Test(ARow, RowFlagTSelected); }
  void SetTSelected(Integer ARow, bool AValue);
  Integer GetLSelectedCount() const noexcept;
  Integer GetTSelectedCount() const noexcept;
  void SelectAll();
  void DeselectAll();
  void InvertSelection();
  bool GetTSelectableAll() const noexcept { return FTSelectableAll; }
  void SetTSelectableAll(bool AValue);
  AnsiString GetHint() const;
  void SetHint(const AnsiString& AValue);

 protected:
  void Reallocate(Integer N);

 private:
  bool Test(Integer ARow, vcl::Byte ABit) const noexcept {
    return ARow >= 0 && ARow < FCount && ((FFlags[ARow] ^ RowFlagTSelectable) & ABit) != 0;
  }
  bool Change(Integer ARow, vcl::Byte ABit, bool AValue) noexcept;
  void UpdateButtons();
  TCustomCellGrid* FGrid;
  Integer FDelta = 512;
  Integer FCapacity = 0;
  vcl::Byte* FFlags = nullptr;
  Integer FCount = 0;
  bool FTSelectableAll = true;
};

}  // namespace loma
