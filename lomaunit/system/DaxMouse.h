#pragma once
// The mouse monitor: tells registered windows when the pointer enters and leaves them, by sending each
// window the two messages it registered with. It watches in two ways at once: a 10 ms timer that looks
// where the pointer is (capture first, then the window at the pointer, its client area only), and a
// subscription to the mouse hook (DaxHooks.h) that reacts to mouse moves as they arrive.
#include <memory>
#include <vector>

#include "lomaunit/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/Rects.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

namespace loma {

class LOMA_UNIT_API TMouseMonitor : public vcl::TObject {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  struct TWindowEntry {
    vcl::HWND Handle = nullptr;
    vcl::Cardinal EnterMessage = 0;
    vcl::Cardinal LeaveMessage = 0;
  };

  TMouseMonitor();
  // Frees the window array and the timer and ends the hook subscription.
  ~TMouseMonitor() override;

  // Registers a window; a handle registered already keeps its first messages. Outside the form
  // designer the first registration starts watching.
  void RegisterWindow(vcl::HWND AHandle, vcl::Cardinal AEnterMessage, vcl::Cardinal ALeaveMessage);
  // Forgets a window (its leave message first when the pointer is over it); the last entry moves into
  // its place. The last one gone, watching stops. An unknown handle is ignored.
  void UnregisterWindow(vcl::HWND AHandle);
  // The registered window under the pointer, or 0.
  vcl::HWND GetLocation() const noexcept;
  // The position of the first entry with the handle, or -1.
  vcl::Integer FindWindow(vcl::HWND AHandle) const noexcept;
  // The entry at AIndex, or an all-zero entry outside 0 .. Count - 1.
  TWindowEntry GetWindows(vcl::Integer AIndex) const noexcept;
  // Makes AIndex the window under the pointer: the old one gets its leave message, then the new one
  // its enter message (both sent synchronously with zero parameters). An index outside the list
  // stands for no window (the all-zero entry). A leave handler may unregister its own window: it
  // gets one leave message, and the new window, found again by its handle, its enter message.
  void SetMouseOver(vcl::Integer AIndex);
  void TimerCallBack(vcl::TObject* Sender);
  bool MouseCallback(vcl::HWND hWnd, vcl::Cardinal Msg, vcl::TPoint& Pt, vcl::Cardinal HitTestCode,
                     vcl::Cardinal ExtraInfo);

  vcl::Integer GetCount() const noexcept { return FCount; }
  vcl::Integer GetCapacity() const noexcept { return FCapacity; }
  vcl::Integer GetMouseOver() const noexcept { return FMouseOver; }
  vcl::Cardinal GetEventId() const noexcept { return FEventId; }
  bool GetTimerEnabled() const noexcept { return FTimer->GetEnabled(); }
  vcl::Cardinal GetTimerInterval() const noexcept { return FTimer->GetInterval(); }

 private:
  vcl::Integer FCapacity = 0;
  vcl::Integer FGrowthStep = 32;
  std::unique_ptr<vcl::TTimer> FTimer;
  vcl::Cardinal FEventId = 0;
  vcl::Integer FCount = 0;
  std::vector<TWindowEntry> FWindows;
  vcl::Integer FMouseOver = -1;
  // While the window under the pointer handles its leave message: a nested change (the window
  // unregistering itself) sends it no second leave message.
  bool FLeaving = false;
};

// The process-wide monitor, created on the first call (also in the form designer); freed when the
// library unloads, before the hooks.
LOMA_UNIT_API TMouseMonitor* MouseMonitor();

// Called when the library unloads, before DaxHooksFinalization.
LOMA_UNIT_API void DaxMouseFinalization();

}  // namespace loma
