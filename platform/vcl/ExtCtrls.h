/*
 * Extends the group box with a list of item texts, a vector of radio buttons and one selected
 * index, and adds a component that raises an event periodically. The radio group overrides the
 * size, font, enabled-state and loading notifications of its base classes. The timer hides its
 * mechanism behind an implementation pointer.
 */
#pragma once
// The radio group and the timer.
#include <memory>

#include "platform/Export.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl {

// A group box with one radio button per item, arranged in columns.
class LOMA_PLATFORM_API TCustomRadioGroup : public TCustomGroupBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;
  static TPublished Published();
  TStrings* GetItems() const noexcept;
  void SetItems(const TStrings* AValue);
  Integer GetItemIndex() const noexcept { return FItemIndex; }
  void SetItemIndex(Integer AValue);
  Integer GetColumns() const noexcept { return FColumns; }
  void SetColumns(Integer AValue);
  TRadioButton* GetButton(Integer AIndex) const;
  // Counts the buttons, not the items: the two are held in separate containers.
  Integer GetButtonCount() const noexcept { return static_cast<Integer>(FButtons.size()); }
  void ItemsChanged();

 protected:
  void WMSize(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void Loaded() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClick(TObject* Sender);
  std::unique_ptr<TStringList> FItems;
  // Plain pointers: clearing the vector frees no button, and a freed button must not stay in it.
  std::vector<TRadioButton*> FButtons;
  // Starts at -1, which is no valid position in the list.
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class LOMA_PLATFORM_API TRadioGroup : public TCustomRadioGroup {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

namespace detail {
struct TTimerImpl;
}

// Calls OnTimer every Interval milliseconds while Enabled (and OnTimer is assigned).
class LOMA_PLATFORM_API TTimer : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  static TPublished Published();
  bool GetEnabled() const noexcept { return FEnabled; }
  void SetEnabled(bool AValue);
  Cardinal GetInterval() const noexcept { return FInterval; }
  void SetInterval(Cardinal AValue);
  const TNotifyEvent& GetOnTimer() const noexcept { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& AValue);
  // Runs the tick handler now, as a tick would.
  void Timer();

 private:
  void UpdateTimer();
  // The type is incomplete here, so the constructor and destructor must be defined where it is
  // complete, or the unique_ptr cannot compile its delete.
  std::unique_ptr<detail::TTimerImpl> FImpl;
  // A new timer starts enabled at 1000 ms, one tick a second, so only OnTimer remains to be
  // assigned.
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  TNotifyEvent FOnTimer;
};

}  // namespace vcl
