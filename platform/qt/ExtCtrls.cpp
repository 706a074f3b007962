/*
 * Implements a group box that shows one radio button per entry of a string list, and a timer
 * component driven by QTimer. In the group the string list decides how many buttons exist:
 * ItemsChanged corrects the index, UpdateButtons fits the buttons to the list and ArrangeButtons
 * places them. FUpdating marks changes made by the group's own code, so that ButtonClick reacts
 * only to the others. The timer's setters meet in UpdateTimer, which decides whether the QTimer
 * runs.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QTimer>
#include <algorithm>

#include "platform/qt/OwnerStrings.h"

namespace vcl {

VCL_IMPLEMENT_COMPONENT(TCustomRadioGroup, TCustomGroupBox, Published)
VCL_IMPLEMENT_COMPONENT(TRadioGroup, TCustomRadioGroup)
VCL_IMPLEMENT_COMPONENT(TTimer, TComponent, Published)

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<detail::TOwnerStrings<TCustomRadioGroup>>(this)) {}

TCustomRadioGroup::~TCustomRadioGroup() {
  // Set first so that a click raised while the buttons are torn down is ignored by ButtonClick.
  // The buttons are created without an owner, so the group deletes them here.
  FUpdating = true;
  for (TRadioButton* Button : FButtons) delete Button;
  FButtons.clear();
}

TPublished TCustomRadioGroup::Published() {
  using namespace published;
  return {
      Property<&TCustomRadioGroup::GetColumns, &TCustomRadioGroup::SetColumns>("Columns").Default(1),
      // The items first: a form file read in this order keeps the item index.
      Property<&TCustomRadioGroup::GetItems, &TCustomRadioGroup::SetItems>("Items"),
      Property<&TCustomRadioGroup::GetItemIndex, &TCustomRadioGroup::SetItemIndex>("ItemIndex").Default(-1),
  };
}

TStrings* TCustomRadioGroup::GetItems() const noexcept {
  return FItems.get();
}
void TCustomRadioGroup::SetItems(const TStrings* AValue) {
  FItems->Assign(AValue);
}

TRadioButton* TCustomRadioGroup::GetButton(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetButtonCount())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FButtons[static_cast<std::size_t>(AIndex)];
}

void TCustomRadioGroup::ItemsChanged() {
  // With five items and index 4, a cut to three items moves the index to 2; an empty list gives
  // -1. UpdateButtons relies on this when it indexes FButtons.
  if (FItemIndex >= FItems->GetCount()) FItemIndex = FItems->GetCount() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  if (FUpdating) return;
  FUpdating = true;
  while (GetButtonCount() > FItems->GetCount()) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (GetButtonCount() < FItems->GetCount()) {
    auto* Button = new TRadioButton(nullptr);
    Button->SetOnClick(TNotifyEvent(this, &TCustomRadioGroup::ButtonClick));
    Button->SetParent(this);
    FButtons.push_back(Button);
  }
  for (Integer I = 0; I < GetButtonCount(); ++I) {
    FButtons[static_cast<std::size_t>(I)]->SetCaption(FItems->Get(I));
    FButtons[static_cast<std::size_t>(I)]->SetEnabled(GetEnabled());
  }
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
  FUpdating = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  TCanvas Measure;
  Measure.SetFont(GetFont());
  const Integer TextH = Measure.TextHeight("0");
  // Rounds up: 5 buttons in 2 columns need (5 + 1) / 2 = 3 rows. Filling runs down the columns, so
  // button 4 lands in column 1, row 1.
  const Integer Rows = (GetButtonCount() + FColumns - 1) / FColumns;
  const Integer Width = (GetWidth() - 10) / FColumns;
  const Integer Top = TextH + 2;
  // Shares the height below the caption among the rows, but at least a text line plus 2: height
  // 105, text height 13 and 3 rows give (105 - 15 - 5) / 3 = 28.
  const Integer Step = std::max<Integer>((GetHeight() - Top - 5) / std::max<Integer>(Rows, 1), TextH + 2);
  for (Integer I = 0; I < GetButtonCount(); ++I) {
    const Integer Col = I / Rows, Row = I % Rows;
    FButtons[static_cast<std::size_t>(I)]->SetBounds(8 + Col * Width, Top + Row * Step + (Step - (TextH + 4)) / 2,
                                                     Width - 8, TextH + 4);
  }
}

void TCustomRadioGroup::ButtonClick(TObject* Sender) {
  if (FUpdating) return;
  const auto It = std::find(FButtons.begin(), FButtons.end(), Sender);
  if (It == FButtons.end()) return;
  const Integer Index = static_cast<Integer>(It - FButtons.begin());
  if (FItemIndex == Index) return;
  // Stored before Click, so a handler that reads the item index sees the new one.
  FItemIndex = Index;
  Click();
}

void TCustomRadioGroup::SetItemIndex(Integer AValue) {
  if (AValue < -1 || AValue >= FItems->GetCount()) AValue = -1;
  if (FItemIndex == AValue) return;
  FUpdating = true;
  // Unchecks the old button explicitly, since with -1 no other button is checked in its place.
  if (FItemIndex >= 0 && FItemIndex < GetButtonCount())
    FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = AValue;
  if (AValue >= 0) FButtons[static_cast<std::size_t>(AValue)]->SetChecked(true);
  FUpdating = false;
}

void TCustomRadioGroup::SetColumns(Integer AValue) {
  // The lower limit keeps the divisions by FColumns in ArrangeButtons valid.
  AValue = std::clamp<Integer>(AValue, 1, 16);
  if (FColumns == AValue) return;
  FColumns = AValue;
  ArrangeButtons();
}

void TCustomRadioGroup::WMSize(TMessage& Message) {
  TCustomGroupBox::WMSize(Message);
  ArrangeButtons();
}

void TCustomRadioGroup::CMFontChanged(TMessage& Message) {
  TCustomGroupBox::CMFontChanged(Message);
  ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& Message) {
  TCustomGroupBox::CMEnabledChanged(Message);
  for (TRadioButton* Button : FButtons) Button->SetEnabled(GetEnabled());
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  ArrangeButtons();
}

// ---- TTimer

namespace detail {
struct TTimerImpl {
  QTimer Timer;
};
}  // namespace detail

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<detail::TTimerImpl>()) {
  QObject::connect(&FImpl->Timer, &QTimer::timeout, &FImpl->Timer, [this]() { Timer(); });
}

TTimer::~TTimer() {
  FImpl->Timer.stop();
}

TPublished TTimer::Published() {
  using namespace published;
  return {
      Property<&TTimer::GetEnabled, &TTimer::SetEnabled>("Enabled").Default(true),
      Property<&TTimer::GetInterval, &TTimer::SetInterval>("Interval").Default(1000),
      Property<&TTimer::GetOnTimer, &TTimer::SetOnTimer>("OnTimer"),
  };
}

void TTimer::UpdateTimer() {
  FImpl->Timer.stop();
  // Runs only with all three conditions met; stopping first means that each change starts a full
  // new interval.
  if (FEnabled && FInterval != 0 && FOnTimer) FImpl->Timer.start(static_cast<int>(FInterval));
}

void TTimer::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal AValue) {
  if (FInterval == AValue) return;
  FInterval = AValue;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& AValue) {
  FOnTimer = AValue;
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

}  // namespace vcl
