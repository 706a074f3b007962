// Table-mode focus of the cell area: which cells can be edited, moving the edited cell (validating
// and writing back the current one first), finding the cell to move to, the refreshes asked by the
// application, and the focus's reactions to changes of the model.
//
// Every focus change runs handlers of the application (OnDataEnabled, OnDataQuery, OnDataWrite,
// OnTCellExit, OnTCellEnter, OnDataRead). While one runs, a request for another focus change (from
// the application or from a model change) waits and runs after it, the last one winning; model
// changes meanwhile only move the coordinates of the focus with their rows and columns. When the
// change is over, the focus is checked again: an editor whose cell no longer exists is removed
// without writing its value back, and the focus moves on from where it was.
#include <algorithm>
#include <optional>
#include <vector>

#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "platform/rtl/DestructorError.h"
#include "platform/vcl/Windows.h"

namespace loma {

namespace {
using Wide = std::int64_t;
// Rounds of waiting requests and revalidations after one focus change; an application whose
// handlers keep changing the model is stopped there with a consistent focus.
constexpr int SettleRounds = 4;
}  // namespace

bool TCells::ColumnCanEdit(Integer AColumn) const {
  if (AColumn < 0 || AColumn >= GetColumns()->GetCount()) return false;
  const TColumn* C = GetColumns()->GetItem(AColumn);
  return C->GetEnabled() && C->GetVisible() && C->GetCell() && C->GetCell()->CanReceiveFocus();
}

// Enabled, in a visible column with a cell object that can take the focus. The application is asked
// only for cells of columns that can be edited at all.
bool TCells::GetCellEditable(Integer ARow, Integer AColumn) const {
  if (ARow < 0 || ARow >= GetRows()->GetCount() || !ColumnCanEdit(AColumn)) return false;
  return GetGrid()->EventDataEnabled(ARow, AColumn);
}

// The cells are numbered in row order (row x C + column). Each kind scans in one direction from the
// reference cell, wrapping around, for the first editable cell that meets its condition; the
// conditions are ranges of rows, of columns and of cell numbers, so the scan visits only the rows
// and columns that can qualify and asks the application only about cells that might be edited.
vcl::TPoint TCells::FindCellRelative(TCellRelative AKind, const vcl::TPoint& P) {
  const vcl::TPoint Current = TFocused;
  for (int Attempt = 0; Attempt < 2; ++Attempt) {
    const unsigned Generation = FModelGeneration;
    const Wide C = GetColumns()->GetCount(), R = GetRows()->GetCount(), N = R * C;
    bool Changed = false;
    std::optional<vcl::TPoint> Found;
    if (N > 0) {
      const Wide Start = Wide{std::max(0, P.Y)} * C + std::max(0, P.X);
      const Wide S = Start % N;
      const Wide CX = Current.X, CY = Current.Y, Page = View.Y;
      bool Forward = true;
      Wide RLo = 0, RHi = R - 1, CLo = 0, CHi = C - 1, LLo = 0, LHi = N - 1;
      switch (AKind) {
        case crCurrent: break;
        case crNext: LLo = Start + 1; break;
        case crPrevious:
          Forward = false;
          LHi = std::min(LHi, Start - 1);
          break;
        case crLeft:
          Forward = false;
          CHi = CX - 1;
          RLo = RHi = CY;
          break;
        case crRight:
          CLo = CX + 1;
          RLo = RHi = CY;
          break;
        case crUp:
          Forward = false;
          CLo = CHi = CX;
          RHi = CY - 1;
          break;
        case crDown:
          CLo = CHi = CX;
          RLo = CY + 1;
          break;
        case crPageUp:
          CLo = CHi = CX;
          RLo = CY - Page;
          RHi = CY - 1;
          break;
        case crPageDown:
          Forward = false;
          CLo = CHi = CX;
          RLo = CY + 1;
          RHi = CY + Page;
          break;
        case crTop:
          CLo = CHi = CX;
          RHi = CY - 1;
          break;
        case crBottom:
          Forward = false;
          CLo = CHi = CX;
          RLo = CY + 1;
          break;
        case crHome:
          CHi = CX - 1;
          RLo = RHi = CY;
          break;
        case crEnd:
          Forward = false;
          CLo = CX + 1;
          RLo = RHi = CY;
          break;
      }
      RLo = std::max<Wide>(RLo, 0);
      RHi = std::min(RHi, R - 1);
      CLo = std::max<Wide>(CLo, 0);
      CHi = std::min(CHi, C - 1);
      // Without an OnDataEnabled handler no cell is enabled: nothing to ask.
      std::vector<Integer> Editable;
      if (GetGrid()->GetOnDataEnabled())
        for (Wide I = CLo; I <= CHi; ++I)
          if (ColumnCanEdit(static_cast<Integer>(I))) Editable.push_back(static_cast<Integer>(I));
      // Cell numbers Lo..Hi, ascending when scanning forward, descending otherwise.
      auto Scan = [&](Wide Lo, Wide Hi) -> bool {
        Lo = std::max(Lo, LLo);
        Hi = std::min(Hi, LHi);
        if (Lo > Hi || Editable.empty()) return false;
        const Wide RowLo = std::max(Lo / C, RLo), RowHi = std::min(Hi / C, RHi);
        for (Wide K = 0; K <= RowHi - RowLo; ++K) {
          const Wide Row = Forward ? RowLo + K : RowHi - K;
          const Wide From = std::max(Row == Lo / C ? Lo % C : 0, CLo);
          const Wide To = std::min(Row == Hi / C ? Hi % C : C - 1, CHi);
          if (From > To) continue;
          const auto First = std::lower_bound(Editable.begin(), Editable.end(), From);
          const auto Last = std::upper_bound(Editable.begin(), Editable.end(), To);
          for (auto It = First; It != Last; ++It) {
            const Integer Col = Forward ? *It : *(Last - 1 - (It - First));
            const bool Enabled = GetGrid()->EventDataEnabled(static_cast<Integer>(Row), Col);
            if (FModelGeneration != Generation) {
              Changed = true;
              return true;
            }
            if (Enabled) {
              Found = vcl::TPoint{Col, static_cast<Integer>(Row)};
              return true;
            }
          }
        }
        return false;
      };
      if (Forward) {
        if (!Scan(S, N - 1)) Scan(0, S - 1);
      } else {
        if (!Scan(0, S)) Scan(S + 1, N - 1);
      }
    }
    if (Changed) continue;  // a handler changed the model: the scan starts again on the new one
    if (Found) return *Found;
    return GetCellEditable(Current.Y, Current.X) ? Current : vcl::TPoint{-1, -1};
  }
  return {-1, -1};
}

void TCells::SettlePostedFocus() {
  if (FPendingFocus.Kind == TFocusRequest::frNone || FFocusBusy > 0) return;
  const TFocusRequest Request = FPendingFocus;
  FPendingFocus = {};
  RunFocus(Request);
}

void TCells::FocusCell(Integer ARow, Integer AColumn, bool ASetFocus) {
  TFocusRequest Request;
  Request.Kind = TFocusRequest::frCell;
  Request.P = {AColumn, ARow};
  Request.SetFocus = ASetFocus;
  RunFocus(Request);
}

void TCells::FocusCellRelative(TCellRelative AKind, const vcl::TPoint& P) {
  TFocusRequest Request;
  Request.Kind = TFocusRequest::frRelative;
  Request.P = P;
  Request.Relative = AKind;
  RunFocus(Request);
}

void TCells::RunFocus(const TFocusRequest& ARequest) {
  if (!Live() || GetGrid()->GetMode() != cmTable) return;
  // The editor's own data event runs (its leave path validates): the editor of a cell that no
  // longer exists goes at once, so that the leave path finds it removed and writes nothing; the
  // rest waits until the message being handled is over.
  if (FFocusBusy == 0 && FInPlaceCell && FInPlaceCell->GetLocked()) {
    TFocusRequest Later = ARequest;
    if (Later.Kind == TFocusRequest::frRevalidate) Later.Kind = TFocusRequest::frRecheck;
    if (FFocusGone) {
      Later.SetFocus = DropFocus();
      GetGrid()->EventTFocusedChanged(TFocused.Y, TFocused.X);
    }
    if (Later.Kind != TFocusRequest::frRecheck || FPendingFocus.Kind == TFocusRequest::frNone) FPendingFocus = Later;
    if (HandleAllocated()) vcl::PostMessage(GetHandle(), WM_SETTLEFOCUS, 0, 0);
    return;
  }
  if (FFocusBusy > 0) {
    // A model change while the focus moves: once it has moved, the focus is checked again.
    if (ARequest.Kind != TFocusRequest::frRevalidate)
      FPendingFocus = ARequest;
    else if (FPendingFocus.Kind == TFocusRequest::frNone) {
      FPendingFocus = ARequest;
      FPendingFocus.Kind = TFocusRequest::frRecheck;
    }
    return;
  }
  ++FFocusBusy;
  try {
    TFocusRequest Request = ARequest;
    for (int Round = 0;; ++Round) {
      switch (Request.Kind) {
        case TFocusRequest::frCell: MoveFocus(Request.P.Y, Request.P.X, Request.SetFocus); break;
        case TFocusRequest::frRelative: {
          const vcl::TPoint T = FindCellRelative(Request.Relative, Request.P);
          MoveFocus(T.Y, T.X, false);
          break;
        }
        case TFocusRequest::frRevalidate: {
          // An editor whose cell no longer exists goes without writing its value back.
          const bool Had = !FocusConsistent(false) ? DropFocus() : false;
          const vcl::TPoint T = FindCellRelative(crCurrent, Request.P);
          MoveFocus(T.Y, T.X, Had);
          break;
        }
        case TFocusRequest::frRecheck: {
          // The focus stays where it is while it still is an editable cell; otherwise it moves on
          // from there (or from where the model changed, when there is no focus).
          const bool Has = TFocused.X >= 0 && TFocused.Y >= 0;
          if (Has && FocusConsistent() && GetCellEditable(TFocused.Y, TFocused.X)) break;
          const vcl::TPoint P =
              Has ? vcl::TPoint{TFocused.X, std::min(TFocused.Y, GetRows()->GetCount() - 1)} : Request.P;
          const bool Had = !FocusConsistent(false) ? DropFocus() : false;
          const vcl::TPoint T = FindCellRelative(crCurrent, P);
          MoveFocus(T.Y, T.X, Had || Request.SetFocus);
          break;
        }
        case TFocusRequest::frNone: break;
      }
      if (!Live() || GetGrid()->GetMode() != cmTable) {
        FPendingFocus = {};
        break;
      }
      if (FPendingFocus.Kind != TFocusRequest::frNone) {
        Request = FPendingFocus;
        FPendingFocus = {};
      } else if (!FocusConsistent()) {
        Request = {};
        Request.Kind = TFocusRequest::frRevalidate;
        Request.P = {TFocused.X, std::min(TFocused.Y, GetRows()->GetCount() - 1)};
      } else {
        break;
      }
      if (Round + 1 >= SettleRounds) {
        FPendingFocus = {};
        if (!FocusConsistent()) {
          DropFocus();
          GetGrid()->EventTFocusedChanged(TFocused.Y, TFocused.X);
        }
        break;
      }
    }
  } catch (...) {
    --FFocusBusy;
    FPendingFocus = {};
    if (!FocusConsistent()) DropFocus();
    if (Live()) GetGrid()->EventTFocusedChanged(TFocused.Y, TFocused.X);
    throw;
  }
  --FFocusBusy;
}

// The steps of FocusCell. The target lives in FFocusTarget, which follows inserted and deleted rows
// while handlers run; TFocused names the editor actually in place at every moment.
void TCells::MoveFocus(Integer ARow, Integer AColumn, bool ASetFocus) {
  FFocusTarget = {AColumn, ARow};
  auto FocusedValid = [this] {
    return !FFocusGone && TFocused.X >= 0 && TFocused.X < GetColumns()->GetCount() && TFocused.Y >= 0 &&
           TFocused.Y < GetRows()->GetCount();
  };
  // 1. The current value must stand before an editable cell is entered.
  if (FocusedValid() && GetCellEditable(FFocusTarget.Y, FFocusTarget.X) && FocusedValid()) {
    TCell* C = FInPlaceCell ? FInPlaceCell : GetColumns()->GetItem(TFocused.X)->GetCell();
    if (!GetGrid()->EventDataQuery(TFocused.Y, TFocused.X, C)) return;
  }
  // 2. The current editor goes (validating and writing back on the way when it holds the focus).
  bool HadFocus = false;
  if (TCell* C = FInPlaceCell) {
    const auto Alive = C->AliveToken();
    HadFocus = C->GetFocus();
    // A lock already set (a data event of the editor's own leave path runs) is left to its owner.
    const bool Gone = FFocusGone && !C->GetLocked();
    if (Gone) C->Lock();
    auto Release = [&] {
      if (*Alive) {
        if (Gone) C->UnLock();
        C->FInPlaceArea = nullptr;
      }
      if (FInPlaceCell == C) FInPlaceCell = nullptr;
      TFocused = {-1, -1};
      FFocusedColumnID = -1;
      FFocusGone = false;
    };
    try {
      C->DestroyInPlace(this);
    } catch (...) {
      Release();
      throw;
    }
    Release();
  }
  TFocused = {-1, -1};
  FFocusedColumnID = -1;
  FFocusGone = false;
  // 3. The target's editor is created (and given the input focus when asked or when the old one had it).
  if (GetGrid()->GetMode() == cmTable && GetCellEditable(FFocusTarget.Y, FFocusTarget.X)) {
    EnsureCellVisible(FFocusTarget.Y, FFocusTarget.X);
    const vcl::TPoint T = FFocusTarget;
    if (!FInPlaceCell && ColumnCanEdit(T.X) && T.Y >= 0 && T.Y < GetRows()->GetCount()) {
      TColumn* Col = GetColumns()->GetItem(T.X);
      TCell* C = Col->GetCell();
      FInPlaceCell = C;
      C->FInPlaceArea = this;
      TFocused = T;
      FFocusedColumnID = Col->GetID();
      C->CreateInPlace(this, T.Y, T.X);
      if (ASetFocus || HadFocus) C->SetFocus();
    }
  }
  // 4.
  GetGrid()->EventTFocusedChanged(TFocused.Y, TFocused.X);
}

bool TCells::DropFocus() {
  bool Had = false;
  if (TCell* C = FInPlaceCell) {
    const auto Alive = C->AliveToken();
    Had = *Alive && C->GetFocus();
    const bool Lock = !C->GetLocked();
    if (Lock) C->Lock();
    auto Release = [&] {
      if (*Alive) {
        if (Lock) C->UnLock();
        C->FInPlaceArea = nullptr;
      }
    };
    try {
      C->DestroyInPlace(this);
    } catch (...) {
      Release();
      FInPlaceCell = nullptr;
      TFocused = {-1, -1};
      FFocusedColumnID = -1;
      FFocusGone = false;
      throw;
    }
    Release();
  }
  FInPlaceCell = nullptr;
  TFocused = {-1, -1};
  FFocusedColumnID = -1;
  FFocusGone = false;
  return Had;
}

// (−1, −1) with no editor, or an existing cell of the same column as when it was entered, with the
// editor in place at it, and (ACellMatters) that editor being the column's cell object: the column
// may have been given another cell object, whose editing then ends as usual.
bool TCells::FocusConsistent(bool ACellMatters) const {
  if (TFocused.X < 0 || TFocused.Y < 0) return !FInPlaceCell && TFocused.X == -1 && TFocused.Y == -1;
  if (FFocusGone || !FInPlaceCell) return false;
  if (TFocused.X >= GetColumns()->GetCount() || TFocused.Y >= GetRows()->GetCount()) return false;
  const TColumn* Col = GetColumns()->GetItem(TFocused.X);
  if (Col->GetID() != FFocusedColumnID || (ACellMatters && Col->GetCell() != FInPlaceCell)) return false;
  const vcl::TPoint Pos = FInPlaceCell->GetInPlacePosition();
  return Pos.X == TFocused.X && Pos.Y == TFocused.Y;
}

void TCells::InPlaceCellLeaving(TCell* ACell) noexcept {
  if (ACell != FInPlaceCell) {
    ACell->FInPlaceArea = nullptr;
    return;
  }
  vcl::RunDestructorStep("TCell", [&] {
    DropFocus();
    if (FFocusBusy == 0 && Live()) GetGrid()->EventTFocusedChanged(-1, -1);
  });
  if (FInPlaceCell == ACell) FInPlaceCell = nullptr;
  ACell->FInPlaceArea = nullptr;
}

// A model change: the focus moves on from AReference to the first editable cell in row order,
// revalidating (and entering again) the focused cell when it still is editable.
void TCells::ReactFocus(const vcl::TPoint& AReference) {
  TFocusRequest Request;
  Request.Kind = TFocusRequest::frRevalidate;
  Request.P = AReference;
  RunFocus(Request);
}

// Rows inserted (ADelta 1) or deleted (−1) at ARow: the focused cell and the target of a running
// focus change follow their rows; the editor of a deleted row goes without writing back.
void TCells::FollowRows(Integer ARow, Integer ADelta) {
  if (FFocusBusy > 0 && FFocusTarget.Y >= 0 && (ADelta > 0 ? ARow <= FFocusTarget.Y : ARow < FFocusTarget.Y))
    FFocusTarget.Y += ADelta;
  if (TFocused.X < 0 || TFocused.Y < 0) return;
  if (ADelta < 0 && ARow == TFocused.Y) {
    FFocusGone = true;
    ReactFocus({TFocused.X, TFocused.Y - 1});
    return;
  }
  if (ARow > TFocused.Y) return;
  TFocused.Y += ADelta;
  if (FInPlaceCell) FInPlaceCell->MoveInPlace(TFocused.Y, TFocused.X);
  if (FFocusBusy > 0) return;
  if (FInPlaceCell) {
    FInPlaceCell->UpdateInPlaceAppereance(this);
    FInPlaceCell->UpdateInPlacePosition(this);
  }
  GetGrid()->EventTFocusedChanged(TFocused.Y, TFocused.X);
}

void TCells::UpdateCell(Integer ARow, Integer AColumn) {
  if (!Live()) return;
  if (GetGrid()->GetMode() == cmTable && TFocused.X == AColumn && TFocused.Y == ARow && FInPlaceCell &&
      FInPlaceCell->GetFocus())
    FInPlaceCell->UpdateInPlaceProperties(this);
  InvalidateCell(ARow, AColumn);
}

void TCells::UpdateColumn(Integer AColumn) {
  if (!Live()) return;
  if (GetGrid()->GetMode() == cmTable && TFocused.X == AColumn && FInPlaceCell && FInPlaceCell->GetFocus())
    FInPlaceCell->UpdateInPlaceProperties(this);
  InvalidateColumn(AColumn);
}

void TCells::UpdateRow(Integer ARow) {
  if (!Live()) return;
  if (GetGrid()->GetMode() == cmTable && TFocused.Y == ARow && FInPlaceCell && FInPlaceCell->GetFocus())
    FInPlaceCell->UpdateInPlaceProperties(this);
  InvalidateRow(ARow);
}

void TCells::UpdateCells() {
  if (!Live()) return;
  if (TFocused.X >= 0 && TFocused.X < GetColumns()->GetCount() && FInPlaceCell)
    FInPlaceCell->UpdateInPlaceProperties(this);
  InvalidateCells();
}

void TCells::EnableCell(Integer ARow, Integer AColumn) {
  if (!Live()) return;
  if (GetGrid()->GetMode() == cmTable && TFocused.X == AColumn && TFocused.Y == ARow)
    FocusCellRelative(crCurrent, TFocused);
  InvalidateCell(ARow, AColumn);
}

}  // namespace loma
