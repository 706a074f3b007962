/*
 * Works out which registered window the pointer is over and sends leave and enter messages when
 * that changes. Both watchers, the timer and the mouse hook, end in SetMouseOver, which compares
 * the new index with FMouseOver and sends nothing while it stays the same. Registering a window
 * starts them outside the designer, and removing the last one stops them. Entries change position
 * when a window is removed, so FMouseOver has to be kept in step with the list.
 */
#include "lomaunit/system/DaxMouse.h"

#include "lomaunit/system/DaxHooks.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace loma {

using vcl::Cardinal;
using vcl::HWND;
using vcl::Integer;

VCL_IMPLEMENT_CLASS(TMouseMonitor, vcl::TObject)

namespace {
TMouseMonitor* GMonitor = nullptr;

bool Designing() {
  return vcl::Screen() && vcl::Screen()->GetDesigning();
}
}  // namespace

TMouseMonitor::TMouseMonitor() : FTimer(std::make_unique<vcl::TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(10);
  FTimer->SetOnTimer(vcl::TNotifyEvent(this, &TMouseMonitor::TimerCallBack));
}

TMouseMonitor::~TMouseMonitor() {
  FWindows.clear();
  FTimer.reset();
  if (FEventId != 0) {
    if (THooks* Hooks = SingleThreadHooks()) Hooks->GetMouseHook()->RemoveEvent(FEventId);
    FEventId = 0;
  }
}

Integer TMouseMonitor::FindWindow(HWND AHandle) const noexcept {
  for (Integer I = 0; I < FCount; ++I)
    if (FWindows[static_cast<std::size_t>(I)].Handle == AHandle) return I;
  return -1;
}

TMouseMonitor::TWindowEntry TMouseMonitor::GetWindows(Integer AIndex) const noexcept {
  if (FCapacity == 0 || AIndex < 0 || AIndex > FCount - 1) return {};
  return FWindows[static_cast<std::size_t>(AIndex)];
}

HWND TMouseMonitor::GetLocation() const noexcept {
  return GetWindows(FMouseOver).Handle;
}

void TMouseMonitor::RegisterWindow(HWND AHandle, Cardinal AEnterMessage, Cardinal ALeaveMessage) {
  if (FindWindow(AHandle) >= 0) return;
  // The array grows in steps of 32: the first window makes 32 places, the 33rd makes 64.
  if (FCount + 1 > FCapacity) {
    FCapacity += FGrowthStep;
    FWindows.resize(static_cast<std::size_t>(FCapacity));
  }
  FWindows[static_cast<std::size_t>(FCount)] = {AHandle, AEnterMessage, ALeaveMessage};
  ++FCount;
  if (Designing()) return;
  if (!FTimer->GetEnabled()) FTimer->SetEnabled(true);
  // An id of 0 means that no subscription has been obtained so far, so each newly registered
  // window tries again.
  if (FEventId == 0)
    if (THooks* Hooks = SingleThreadHooks())
      FEventId = Hooks->GetMouseHook()->AddEvent(TEventMouseHook(this, &TMouseMonitor::MouseCallback));
}

void TMouseMonitor::UnregisterWindow(HWND AHandle) {
  const Integer I = FindWindow(AHandle);
  if (I < 0) return;
  // The leave message goes out while the entry still exists, since SetMouseOver reads the handle
  // and the message from it.
  if (I == FMouseOver) SetMouseOver(-1);
  const Integer Last = FCount - 1;
  FWindows[static_cast<std::size_t>(I)] = FWindows[static_cast<std::size_t>(Last)];
  FWindows[static_cast<std::size_t>(Last)] = {};
  // The window under the pointer moves with its entry.
  if (FMouseOver == Last) FMouseOver = I;
  --FCount;
  if (FTimer->GetEnabled() && FCount == 0) FTimer->SetEnabled(false);
  if (FEventId != 0 && FCount == 0) {
    if (THooks* Hooks = SingleThreadHooks()) Hooks->GetMouseHook()->RemoveEvent(FEventId);
    FEventId = 0;
  }
}

void TMouseMonitor::SetMouseOver(Integer AIndex) {
  if (AIndex == FMouseOver) return;
  // Entries are read through GetWindows: an index outside the list reads the all-zero entry.
  const HWND NewHandle = GetWindows(AIndex).Handle;
  if (FMouseOver >= 0 && !FLeaving) {
    const TWindowEntry Old = GetWindows(FMouseOver);
    FLeaving = true;
    vcl::SendMessage(Old.Handle, Old.LeaveMessage, 0, 0);
    FLeaving = false;
    // The leave handler may have changed the list (unregistered a window, moved entries): the new
    // window is found again by its handle, and when the window under the pointer is no longer the
    // one that was left, the change starts again from the present one.
    if (AIndex >= 0 && GetWindows(AIndex).Handle != NewHandle) AIndex = FindWindow(NewHandle);
    if (GetLocation() != Old.Handle) {
      // Take windows A (0) and B (1), with A unregistering itself on leave: FMouseOver becomes -1
      // and B moves to 0. AIndex 1 has been looked up again as 0, and this call sends B its enter
      // message without a second leave message to A.
      SetMouseOver(AIndex);
      return;
    }
  }
  // Stored before sending, so the enter handler already finds its window as the current location.
  FMouseOver = AIndex;
  if (AIndex >= 0) {
    const TWindowEntry New = GetWindows(AIndex);
    vcl::SendMessage(New.Handle, New.EnterMessage, 0, 0);
  }
}

void TMouseMonitor::TimerCallBack(vcl::TObject*) {
  vcl::TPoint Pos{0, 0};
  vcl::GetCursorPos(Pos);
  HWND Candidate = vcl::GetCapture();
  if (!Candidate) {
    const HWND Window = vcl::WindowFromPoint(Pos);
    if (Window) {
      vcl::TPoint Client = Pos;
      vcl::TRect Rect{0, 0, 0, 0};
      vcl::ScreenToClient(Window, Client);
      vcl::GetClientRect(Window, Rect);
      if (vcl::PtInRect(Rect, Client)) Candidate = Window;
    }
  }
  // Handles are matched exactly, so a child window lying over a registered one counts as no window
  // unless it is registered itself.
  SetMouseOver(FindWindow(Candidate));
}

bool TMouseMonitor::MouseCallback(HWND hWnd, Cardinal Msg, vcl::TPoint&, Cardinal, Cardinal) {
  // The window frame counts as outside, in line with the client-area test in the timer callback.
  if (Msg == vcl::WM_NCMOUSEMOVE)
    SetMouseOver(-1);
  else if (Msg == vcl::WM_MOUSEMOVE)
    SetMouseOver(FindWindow(hWnd));
  return false;
}

TMouseMonitor* MouseMonitor() {
  if (!GMonitor) GMonitor = new TMouseMonitor;
  return GMonitor;
}

void DaxMouseFinalization() {
  TMouseMonitor* Monitor = GMonitor;
  // The destructor hands FEventId back through SingleThreadHooks(), so the hook instance that
  // issued it must still exist.
  GMonitor = nullptr;
  delete Monitor;
}

}  // namespace loma
