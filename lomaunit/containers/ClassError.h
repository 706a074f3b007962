#pragma once
// The error of a class while one of its base-class constructors runs. C++ dispatches virtual calls in a
// base constructor to the base, so a base that can fail while constructing (an item size of 0, a
// stored count that does not fit) is told the final class and its exception: the message names the
// class being made, as every other error of that class does.
#include <exception>

#include "lomaunit/core/LClasses.h"

namespace loma {

struct TClassError {
  vcl::TClass Class;
  void (*Raise)(vcl::TClass AClass, const AnsiString& AMsg);

  // Raises the class's exception with "<class name>: <AMsg>.".
  [[noreturn]] void operator()(const AnsiString& AMsg) const {
    Raise(Class, AMsg);
    std::terminate();  // Raise never returns
  }

  template <class E>
  static TClassError Of(vcl::TClass AClass) noexcept {
    return {AClass, &RaiseClassError<E>};
  }
  // The error of the class being made at AObject (LomaClassBeingMade), raising E: for the public
  // constructors of a container, which pass it on to their base constructors.
  template <class E>
  static TClassError Making(const void* AObject, const TLomaClass* AFallback) noexcept {
    return Of<E>(LomaClassBeingMade(AObject, AFallback));
  }
};

}  // namespace loma
