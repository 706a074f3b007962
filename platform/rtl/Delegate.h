#pragma once
// Event handlers: comparable delegates. A TDelegate<R(A...)> is unassigned, or holds an object and one
// of its member functions ("a method of an application object"), a free function, or a function object.
//
// Two delegates are equal when both are unassigned, or when they hold the same object and the same
// member function, or the same free function, or copies of the same function object (each function
// object given to a delegate is a handler of its own). So assigning the same handler again can be
// recognised. The identity of a member function is its member-pointer value, which is the same in
// every library of the process.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

// The code of a handler: the bytes of a member-function pointer or of a function pointer.
class TMethodCode {
 public:
  TMethodCode() noexcept = default;
  template <class P>
  static TMethodCode Of(P APointer) noexcept {
    static_assert(sizeof(P) <= Size, "member-function pointer too large");
    TMethodCode Code;
    std::memcpy(Code.FBytes, &APointer, sizeof(P));
    return Code;
  }
  template <class P>
  P As() const noexcept {
    P Pointer;
    std::memcpy(&Pointer, FBytes, sizeof(P));
    return Pointer;
  }
  friend bool operator==(const TMethodCode& A, const TMethodCode& B) noexcept {
    return std::memcmp(A.FBytes, B.FBytes, Size) == 0;
  }

 private:
  static constexpr std::size_t Size = 2 * sizeof(void*);
  unsigned char FBytes[Size] = {};
};

// A handler without its signature, as the form files see it: the object (when the handler is a method
// of a TObject) and the code.
struct TMethod {
  TObject* Data = nullptr;
  TMethodCode Code;
  bool Assigned = false;
};

class TPublishedMethod;

template <class Signature>
class TDelegate;

template <class R, class... A>
class TDelegate<R(A...)> {
 public:
  using TSignature = R(A...);

  TDelegate() noexcept = default;
  TDelegate(std::nullptr_t) noexcept {}

  // A method of AObject (M is the class that declares it, AObject of M or a descendant).
  template <class C, class M>
  requires std::is_base_of_v<M, C> TDelegate(C* AObject, R (M::*AMethod)(A...))
      : TDelegate(Member<M, R (M::*)(A...)>(AObject, AMethod)) {}
  template <class C, class M>
  requires std::is_base_of_v<M, C> TDelegate(C* AObject, R (M::*AMethod)(A...) const)
      : TDelegate(Member<M, R (M::*)(A...) const>(AObject, AMethod)) {}
  template <class C, class M>
  requires std::is_base_of_v<M, C> TDelegate(C* AObject, R (M::*AMethod)(A...) noexcept)
      : TDelegate(Member<M, R (M::*)(A...) noexcept>(AObject, AMethod)) {}
  template <class C, class M>
  requires std::is_base_of_v<M, C> TDelegate(C* AObject, R (M::*AMethod)(A...) const noexcept)
      : TDelegate(Member<M, R (M::*)(A...) const noexcept>(AObject, AMethod)) {}

  // A free function.
  TDelegate(R (*AFunction)(A...)) noexcept {
    if (!AFunction) return;
    FCode = TMethodCode::Of(AFunction);
    FInvoke = [](const TDelegate& D, A... AArgs) -> R {
      return D.FCode.template As<R (*)(A...)>()(std::forward<A>(AArgs)...);
    };
  }

  // A function object (a lambda, for example); copies of this delegate share it. A lambda without
  // captures is taken as the free function it converts to.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TDelegate> &&
           std::is_invocable_r_v<R, std::remove_cvref_t<F>&, A...>) TDelegate(F&& AFunctor) {
    using TFunctor = std::remove_cvref_t<F>;
    if constexpr (std::is_convertible_v<TFunctor, R (*)(A...)>) {
      *this = TDelegate(static_cast<R (*)(A...)>(AFunctor));
    } else {
      FFunctor = std::make_shared<TFunctor>(std::forward<F>(AFunctor));
      FInvoke = [](const TDelegate& D, A... AArgs) -> R {
        return std::invoke(*static_cast<TFunctor*>(D.FFunctor.get()), std::forward<A>(AArgs)...);
      };
    }
  }

  explicit operator bool() const noexcept { return FInvoke != nullptr; }
  bool Assigned() const noexcept { return FInvoke != nullptr; }

  // Calls the handler; an unassigned delegate raises EInvalidOperation.
  R operator()(A... AArgs) const {
    if (!FInvoke) throw EInvalidOperation("Event handler not assigned");
    return FInvoke(*this, std::forward<A>(AArgs)...);
  }

  friend bool operator==(const TDelegate& X, const TDelegate& Y) noexcept {
    if (!X.FInvoke || !Y.FInvoke) return !X.FInvoke && !Y.FInvoke;
    return X.FThis == Y.FThis && X.FCode == Y.FCode && X.FFunctor == Y.FFunctor;
  }

  // The object of a method handler when it is a TObject, else nil.
  TObject* GetObject() const noexcept { return FObject; }
  TMethod GetMethod() const noexcept { return TMethod{FObject, FCode, Assigned()}; }

 private:
  friend class TPublishedMethod;
  using TInvoke = R (*)(const TDelegate&, A...);

  template <class M, class P, class C>
  static TDelegate Member(C* AObject, P AMethod) {
    TDelegate D;
    if (!AObject || !AMethod) return D;
    M* This = AObject;
    D.FThis = This;
    if constexpr (std::is_base_of_v<TObject, C>) D.FObject = AObject;
    D.FCode = TMethodCode::Of(AMethod);
    D.FInvoke = [](const TDelegate& Self, A... AArgs) -> R {
      return (static_cast<M*>(Self.FThis)->*Self.FCode.template As<P>())(std::forward<A>(AArgs)...);
    };
    return D;
  }

  void* FThis = nullptr;
  TObject* FObject = nullptr;
  TMethodCode FCode;
  std::shared_ptr<void> FFunctor;
  TInvoke FInvoke = nullptr;
};

// The platform's plain notification handler.
using TNotifyEvent = TDelegate<void(TObject* Sender)>;

}  // namespace vcl
