#pragma once
// Shared window-system hooks of the calling thread: one hook object per kind (messages taken from the
// queue, mouse messages, keystrokes) keeps up to 32 subscribers and has its hook installed exactly
// while it has subscribers. Mouse and keyboard subscribers can swallow the message. Reached through
// SingleThreadHooks(); the mouse monitor (DaxMouse.h) is its user inside the library.
#include <array>

#include "lomaunit/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Rects.h"
#include "platform/vcl/Hooks.h"

namespace loma {

using TEventHook = vcl::TDelegate<void()>;
using TEventGetMessageHook =
    vcl::TDelegate<void(vcl::HWND hWnd, vcl::Cardinal Msg, vcl::Integer wParam, vcl::Integer lParam, vcl::Cardinal Time,
                        vcl::TPoint& Pt, vcl::Cardinal RemovalFlags)>;
using TEventMouseHook = vcl::TDelegate<bool(vcl::HWND hWnd, vcl::Cardinal Msg, vcl::TPoint& Pt,
                                            vcl::Cardinal HitTestCode, vcl::Cardinal ExtraInfo)>;
using TEventKeyboardHook = vcl::TDelegate<bool(vcl::Cardinal VirtualKey, vcl::Cardinal Flags)>;

class THooks;

// One hook kind: the subscriber list, the ids, the installed hook.
class LOMA_UNIT_API THook : public vcl::TObject {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  static constexpr vcl::Integer MaxSubscribers = 32;
  THook(THooks* AHooks, vcl::HOOKPROC AHookProc);
  // Removes the hook when it is installed.
  ~THook() override;

  // Adds an untyped subscriber and returns its id; 0 (nothing added) when 32 are present.
  vcl::Cardinal AddEvent(const TEventHook& AEvent);
  // Removes the subscriber with that id (the last entry moves into its place); when the list is then
  // empty, the owner removes the hook.
  void RemoveEvent(vcl::Cardinal AId);

  vcl::Integer GetCount() const noexcept { return FCount; }
  vcl::Cardinal GetNextId() const noexcept { return FNextId; }
  vcl::HHOOK GetHookHandle() const noexcept { return FHookHandle; }
  vcl::HOOKPROC GetHookProc() const noexcept { return FHookProc; }
  int GetHookIdValue() const noexcept { return FHookId; }
  // Held by a hook procedure from before its subscribers are called until the next hook in the
  // chain has been called: a subscriber that ends the last subscription meanwhile (its own, say)
  // has the hook removed when the scope ends, so the message still passes on along the chain.
  class TDispatchScope {
   public:
    explicit TDispatchScope(THook* AHook) noexcept : FHook(AHook) {
      if (FHook) ++FHook->FDispatching;
    }
    ~TDispatchScope();
    TDispatchScope(const TDispatchScope&) = delete;
    TDispatchScope& operator=(const TDispatchScope&) = delete;

   private:
    THook* FHook;
  };
  // The id of the subscriber at a position (0 .. Count - 1).
  vcl::Cardinal GetSubscriberId(vcl::Integer AIndex) const {
    return FSubscribers.at(static_cast<std::size_t>(AIndex)).Id;
  }

 protected:
  virtual int GetHookId() const = 0;
  // Adds a subscriber slot: its position, or -1 when full. Typed subscribers fill the slot after.
  vcl::Integer AddSlot(const TEventHook& AEvent, vcl::Cardinal& AId);
  // The typed part of a slot moves with it.
  virtual void MoveSlot(vcl::Integer AFrom, vcl::Integer ATo) { (void)AFrom, (void)ATo; }
  // For the typed kinds, which keep the typed part of each slot in ATyped: adding a typed subscriber
  // (its id, or 0 when full), moving a typed part, and calling the subscribers in order until ACall
  // returns true for a typed one (plain ones are called too); the result is whether one did. Defined
  // in DaxHooks.cpp for the three kinds there.
  template <class E>
  vcl::Cardinal AddTypedEvent(std::array<E, MaxSubscribers>& ATyped, const E& AEvent);
  template <class E>
  static void MoveTypedSlot(std::array<E, MaxSubscribers>& ATyped, vcl::Integer AFrom, vcl::Integer ATo);
  template <class E, class F>
  bool DispatchTyped(const std::array<E, MaxSubscribers>& ATyped, F&& ACall) const;
  // Called by the derived constructors: the hook id comes from GetHookId.
  void InitHookId() { FHookId = GetHookId(); }

  friend class THooks;
  friend class TSingleThreadHooks;
  struct TSubscriber {
    vcl::Cardinal Id = 0;
    TEventHook Event;
  };
  THooks* FOwner;
  vcl::Integer FCount = 0;
  std::array<TSubscriber, MaxSubscribers> FSubscribers{};
  vcl::Cardinal FNextId = 1;
  vcl::HHOOK FHookHandle = nullptr;
  vcl::HOOKPROC FHookProc;
  int FHookId = 0;
  // Hook procedure calls under way, and whether the hook is to be removed when they end.
  int FDispatching = 0;
  bool FUnhookPending = false;
};

class LOMA_UNIT_API TGetMessageHook : public THook {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  TGetMessageHook(THooks* AHooks, vcl::HOOKPROC AHookProc);
  using THook::AddEvent;
  vcl::Cardinal AddEvent(const TEventGetMessageHook& AEvent);
  // Calls every subscriber with the message record; nothing they do affects the message.
  void Dispatch(const vcl::TMsg& AMsg, vcl::Cardinal ARemovalFlags);

 protected:
  int GetHookId() const override { return 3; }
  void MoveSlot(vcl::Integer AFrom, vcl::Integer ATo) override;

 private:
  std::array<TEventGetMessageHook, MaxSubscribers> FTyped{};
};

class LOMA_UNIT_API TMouseHook : public THook {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  TMouseHook(THooks* AHooks, vcl::HOOKPROC AHookProc);
  using THook::AddEvent;
  vcl::Cardinal AddEvent(const TEventMouseHook& AEvent);
  // Calls the subscribers in order until one returns true; the result is whether one did.
  bool Dispatch(vcl::Cardinal AMsg, vcl::TMouseHookStruct& AData);

 protected:
  int GetHookId() const override { return 7; }
  void MoveSlot(vcl::Integer AFrom, vcl::Integer ATo) override;

 private:
  std::array<TEventMouseHook, MaxSubscribers> FTyped{};
};

class LOMA_UNIT_API TKeyboardHook : public THook {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  TKeyboardHook(THooks* AHooks, vcl::HOOKPROC AHookProc);
  using THook::AddEvent;
  vcl::Cardinal AddEvent(const TEventKeyboardHook& AEvent);
  bool Dispatch(vcl::Cardinal AVirtualKey, vcl::Cardinal AFlags);

 protected:
  int GetHookId() const override { return 2; }
  void MoveSlot(vcl::Integer AFrom, vcl::Integer ATo) override;

 private:
  std::array<TEventKeyboardHook, MaxSubscribers> FTyped{};
};

// The owner of one hook object of each kind.
class LOMA_UNIT_API THooks : public vcl::TObject {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  // Derived constructors call CreateHookClasses (a virtual call is not made from a base constructor).
  THooks() = default;
  // Destroys the hook objects that are left. The owner's operations are no longer there to remove an
  // installed hook, so a derived owner calls DestroyHookClasses in its own destructor.
  ~THooks() override;
  TGetMessageHook* GetMessageHook() const noexcept { return FMessageHook; }
  TMouseHook* GetMouseHook() const noexcept { return FMouseHook; }
  TKeyboardHook* GetKeyboardHook() const noexcept { return FKeyboardHook; }

  virtual void CreateHookClasses() = 0;
  virtual void SetWindowsHook(THook* AHook) = 0;
  virtual void UnhookWindowsHook(THook* AHook) = 0;

 protected:
  // Destroys the three hook objects (each removes its installed hook through this owner).
  void DestroyHookClasses() noexcept;
  // For an owner's SetWindowsHook and UnhookWindowsHook: the hook handle of a hook object.
  static void SetHandle(THook* AHook, vcl::HHOOK AHandle) noexcept { AHook->FHookHandle = AHandle; }
  TGetMessageHook* FMessageHook = nullptr;
  TMouseHook* FMouseHook = nullptr;
  TKeyboardHook* FKeyboardHook = nullptr;
};

// Hooks bound to the calling thread.
class LOMA_UNIT_API TSingleThreadHooks : public THooks {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  TSingleThreadHooks();
  ~TSingleThreadHooks() override;
  void CreateHookClasses() override;
  void SetWindowsHook(THook* AHook) override;
  void UnhookWindowsHook(THook* AHook) override;
};

// The process-wide instance, created on the first call, except in the form designer (the screen's
// design state): then nil, and it is tried again on the next call. Freed when the library unloads.
LOMA_UNIT_API THooks* SingleThreadHooks();

// The module's finalization: frees the instance (and with it the hooks).
// Called when the library unloads; tests call it to start from no instance.
LOMA_UNIT_API void DaxHooksFinalization();

}  // namespace loma
