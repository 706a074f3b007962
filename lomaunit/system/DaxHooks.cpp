/*
 * Turns subscriptions into thread-bound window hooks and passes hooked events on to the
 * subscribers. Adding a subscriber fills a slot in the hook object and then asks the owner to
 * install the hook; removing the last one asks the owner to take it out. A hook procedure finds
 * its hook object through GHooks, lets it dispatch, then calls the next hook in the chain. A
 * dispatch scope counts running procedures, so a removal requested by a subscriber waits until the
 * chain has been called.
 */
#include "lomaunit/system/DaxHooks.h"

#include "platform/vcl/Forms.h"

namespace loma {

using vcl::Cardinal;
using vcl::Integer;

VCL_IMPLEMENT_CLASS(THook, vcl::TObject)
VCL_IMPLEMENT_CLASS(TGetMessageHook, THook)
VCL_IMPLEMENT_CLASS(TMouseHook, THook)
VCL_IMPLEMENT_CLASS(TKeyboardHook, THook)
VCL_IMPLEMENT_CLASS(THooks, vcl::TObject)
VCL_IMPLEMENT_CLASS(TSingleThreadHooks, THooks)

namespace {
// A hook procedure gets no instance argument, so it reaches its hook object through this pointer;
// while it is null, events go straight on along the chain.
THooks* GHooks = nullptr;
}

// ---- THook

THook::THook(THooks* AHooks, vcl::HOOKPROC AHookProc) : FOwner(AHooks), FHookProc(AHookProc) {}

THook::~THook() {
  // Destroyed, the hook goes at once, even from inside its own procedure.
  FDispatching = 0;
  if (FHookHandle && FOwner) FOwner->UnhookWindowsHook(this);
}

THook::TDispatchScope::~TDispatchScope() {
  // Only the outermost scope acts: with two nested calls the count goes 2, 1, 0, and a pending
  // removal waits for 0.
  if (!FHook || --FHook->FDispatching > 0 || !FHook->FUnhookPending) return;
  FHook->FUnhookPending = false;
  // A subscriber may have joined since the removal was put off, so the count is tested again and
  // the hook stays if the list is no longer empty.
  if (FHook->FCount == 0 && FHook->FOwner) FHook->FOwner->UnhookWindowsHook(FHook);
}

Integer THook::AddSlot(const TEventHook& AEvent, Cardinal& AId) {
  AId = 0;
  if (FCount >= MaxSubscribers) return -1;
  const Integer Position = FCount;
  FSubscribers[static_cast<std::size_t>(Position)] = {FNextId, AEvent};
  ++FCount;
  AId = FNextId++;
  return Position;
}

Cardinal THook::AddEvent(const TEventHook& AEvent) {
  Cardinal Id = 0;
  if (AddSlot(AEvent, Id) < 0) return 0;
  if (!FHookHandle) FOwner->SetWindowsHook(this);
  return Id;
}

void THook::RemoveEvent(Cardinal AId) {
  Integer Found = -1;
  for (Integer I = 0; I < FCount; ++I)
    if (FSubscribers[static_cast<std::size_t>(I)].Id == AId) Found = I;
  if (Found >= 0) {
    // With ids 1, 2, 3 and id 1 removed, entry 3 moves to position 0, position 2 is cleared and
    // the count becomes 2. When the last entry itself is removed, it is copied onto itself and
    // then cleared.
    const Integer Last = FCount - 1;
    FSubscribers[static_cast<std::size_t>(Found)] = FSubscribers[static_cast<std::size_t>(Last)];
    MoveSlot(Last, Found);
    FSubscribers[static_cast<std::size_t>(Last)] = {};
    --FCount;
  }
  if (FCount == 0) FOwner->UnhookWindowsHook(this);
}

// ---- typed hooks

template <class E>
Cardinal THook::AddTypedEvent(std::array<E, MaxSubscribers>& ATyped, const E& AEvent) {
  Cardinal Id = 0;
  const Integer Position = AddSlot(nullptr, Id);
  if (Position < 0) return 0;
  // The typed part is stored before the hook is installed, so the slot is complete when the first
  // event arrives.
  ATyped[static_cast<std::size_t>(Position)] = AEvent;
  if (!FHookHandle) FOwner->SetWindowsHook(this);
  return Id;
}

template <class E>
void THook::MoveTypedSlot(std::array<E, MaxSubscribers>& ATyped, Integer AFrom, Integer ATo) {
  ATyped[static_cast<std::size_t>(ATo)] = ATyped[static_cast<std::size_t>(AFrom)];
  // The vacated place must be empty: DispatchTyped prefers the typed part, so a leftover would
  // hide a plain subscriber added there later.
  ATyped[static_cast<std::size_t>(AFrom)] = nullptr;
}

template <class E, class F>
bool THook::DispatchTyped(const std::array<E, MaxSubscribers>& ATyped, F&& ACall) const {
  // The count is taken once; entries are read by position (subscribers may change the list).
  const Integer Count = FCount;
  for (Integer I = 0; I < Count && I < MaxSubscribers; ++I) {
    // The delegate is copied because the subscriber may remove itself, which overwrites or clears
    // its slot while it runs.
    const E Event = ATyped[static_cast<std::size_t>(I)];
    if (Event) {
      if (ACall(Event)) return true;
    } else if (const TEventHook Plain = FSubscribers[static_cast<std::size_t>(I)].Event) {
      Plain();
    }
  }
  return false;
}

TGetMessageHook::TGetMessageHook(THooks* AHooks, vcl::HOOKPROC AHookProc) : THook(AHooks, AHookProc) {
  // GetHookId is pure in THook, so the id can be fetched only once the derived constructor runs.
  InitHookId();
}

Cardinal TGetMessageHook::AddEvent(const TEventGetMessageHook& AEvent) {
  return AddTypedEvent(FTyped, AEvent);
}

void TGetMessageHook::MoveSlot(Integer AFrom, Integer ATo) {
  MoveTypedSlot(FTyped, AFrom, ATo);
}

void TGetMessageHook::Dispatch(const vcl::TMsg& AMsg, Cardinal ARemovalFlags) {
  // Every subscriber sees the message: none can swallow it.
  DispatchTyped(FTyped, [&](const TEventGetMessageHook& AEvent) {
    vcl::TPoint Pt = AMsg.pt;
    AEvent(AMsg.hwnd, AMsg.message, static_cast<Integer>(AMsg.wParam), static_cast<Integer>(AMsg.lParam), AMsg.time, Pt,
           ARemovalFlags);
    return false;
  });
}

TMouseHook::TMouseHook(THooks* AHooks, vcl::HOOKPROC AHookProc) : THook(AHooks, AHookProc) {
  InitHookId();
}

Cardinal TMouseHook::AddEvent(const TEventMouseHook& AEvent) {
  return AddTypedEvent(FTyped, AEvent);
}

void TMouseHook::MoveSlot(Integer AFrom, Integer ATo) {
  MoveTypedSlot(FTyped, AFrom, ATo);
}

bool TMouseHook::Dispatch(Cardinal AMsg, vcl::TMouseHookStruct& AData) {
  return DispatchTyped(FTyped, [&](const TEventMouseHook& AEvent) {
    // The point is the one inside the hook record, so a change made by one subscriber is seen by
    // the next and by later hooks.
    return AEvent(AData.hwnd, AMsg, AData.pt, AData.wHitTestCode, static_cast<Cardinal>(AData.dwExtraInfo));
  });
}

TKeyboardHook::TKeyboardHook(THooks* AHooks, vcl::HOOKPROC AHookProc) : THook(AHooks, AHookProc) {
  InitHookId();
}

Cardinal TKeyboardHook::AddEvent(const TEventKeyboardHook& AEvent) {
  return AddTypedEvent(FTyped, AEvent);
}

void TKeyboardHook::MoveSlot(Integer AFrom, Integer ATo) {
  MoveTypedSlot(FTyped, AFrom, ATo);
}

bool TKeyboardHook::Dispatch(Cardinal AVirtualKey, Cardinal AFlags) {
  return DispatchTyped(FTyped, [&](const TEventKeyboardHook& AEvent) { return AEvent(AVirtualKey, AFlags); });
}

// ---- the hook procedures: the instance and its hook are looked up on every call

namespace {

vcl::LRESULT GetMessageHookProc(int ACode, vcl::WPARAM AWParam, vcl::LPARAM ALParam) {
  THooks* Hooks = GHooks;
  TGetMessageHook* Hook = Hooks ? Hooks->GetMessageHook() : nullptr;
  // Declared before the dispatch, the scope ends only after the return expression has called the
  // next hook with the handle still installed.
  const THook::TDispatchScope Scope(Hook);
  if (ACode == vcl::HC_ACTION && Hook)
    Hook->Dispatch(*reinterpret_cast<const vcl::TMsg*>(ALParam), static_cast<Cardinal>(AWParam));
  return vcl::CallNextHookEx(Hook ? Hook->GetHookHandle() : nullptr, ACode, AWParam, ALParam);
}

vcl::LRESULT MouseHookProc(int ACode, vcl::WPARAM AWParam, vcl::LPARAM ALParam) {
  THooks* Hooks = GHooks;
  TMouseHook* Hook = Hooks ? Hooks->GetMouseHook() : nullptr;
  const THook::TDispatchScope Scope(Hook);
  bool Handled = false;
  // Mouse messages that are only peeked at arrive with HC_NOREMOVE instead of HC_ACTION and go to
  // the chain alone.
  if (ACode == vcl::HC_ACTION && Hook)
    Handled = Hook->Dispatch(static_cast<Cardinal>(AWParam), *reinterpret_cast<vcl::TMouseHookStruct*>(ALParam));
  // The hook stays installed until the scope ends, so its handle still places it in the chain.
  const vcl::LRESULT Result = vcl::CallNextHookEx(Hook ? Hook->GetHookHandle() : nullptr, ACode, AWParam, ALParam);
  // A nonzero result makes the system drop the message. Setting bit 0 ensures that whatever the
  // chain returned: 0 becomes 1, 2 becomes 3.
  return Handled ? (Result | 1) : Result;
}

vcl::LRESULT KeyboardHookProc(int ACode, vcl::WPARAM AWParam, vcl::LPARAM ALParam) {
  THooks* Hooks = GHooks;
  TKeyboardHook* Hook = Hooks ? Hooks->GetKeyboardHook() : nullptr;
  const THook::TDispatchScope Scope(Hook);
  bool Handled = false;
  if (ACode == vcl::HC_ACTION && Hook)
    Handled = Hook->Dispatch(static_cast<Cardinal>(AWParam), static_cast<Cardinal>(ALParam));
  const vcl::LRESULT Result = vcl::CallNextHookEx(Hook ? Hook->GetHookHandle() : nullptr, ACode, AWParam, ALParam);
  return Handled ? (Result | 1) : Result;
}

}  // namespace

// ---- THooks, TSingleThreadHooks

THooks::~THooks() {
  for (THook* Hook :
       {static_cast<THook*>(FKeyboardHook), static_cast<THook*>(FMouseHook), static_cast<THook*>(FMessageHook)})
    if (Hook) {
      // The derived part of the owner is gone here and UnhookWindowsHook is pure again; cutting
      // the link keeps the THook destructor from calling it.
      Hook->FOwner = nullptr;
      delete Hook;
    }
}

// Each pointer is cleared after its delete, so the base destructor that runs later finds nothing
// to delete again.
void THooks::DestroyHookClasses() noexcept {
  delete FKeyboardHook;
  FKeyboardHook = nullptr;
  delete FMouseHook;
  FMouseHook = nullptr;
  delete FMessageHook;
  FMessageHook = nullptr;
}

TSingleThreadHooks::TSingleThreadHooks() {
  CreateHookClasses();
}

TSingleThreadHooks::~TSingleThreadHooks() {
  // The hook objects remove their installed hooks through this owner while it is still one.
  DestroyHookClasses();
}

void TSingleThreadHooks::CreateHookClasses() {
  FMessageHook = new TGetMessageHook(this, &GetMessageHookProc);
  FMouseHook = new TMouseHook(this, &MouseHookProc);
  FKeyboardHook = new TKeyboardHook(this, &KeyboardHookProc);
}

void TSingleThreadHooks::SetWindowsHook(THook* AHook) {
  if (!AHook || AHook->FHookHandle) return;
  // With no module handle and the current thread's id, the hook sees just the events of the thread
  // whose subscription installed it.
  AHook->FHookHandle = vcl::SetWindowsHookEx(AHook->FHookId, AHook->FHookProc, nullptr, vcl::GetCurrentThreadId());
}

void TSingleThreadHooks::UnhookWindowsHook(THook* AHook) {
  if (!AHook || !AHook->FHookHandle) return;
  // While its hook procedure runs the hook is removed when the procedure has passed the message on.
  if (AHook->FDispatching > 0) {
    AHook->FUnhookPending = true;
    return;
  }
  vcl::UnhookWindowsHookEx(AHook->FHookHandle);
  AHook->FHookHandle = nullptr;
}

THooks* SingleThreadHooks() {
  if (!GHooks) {
    // The designer check runs only while there is no instance; callers have to accept null.
    if (vcl::Screen() && vcl::Screen()->GetDesigning()) return nullptr;
    GHooks = new TSingleThreadHooks;
  }
  return GHooks;
}

void DaxHooksFinalization() {
  THooks* Hooks = GHooks;
  GHooks = nullptr;
  // The hooks are removed while the instance is no longer reachable by the hook procedures.
  delete Hooks;
}

}  // namespace loma
