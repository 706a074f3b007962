#pragma once
// The published section of a class, declared as a table: its properties, its published methods (the
// event handlers a form file may name) and its published fields (the component references a form
// sets when it reads the components it owns).
//
//   vcl::TPublished TWidget::Published() {
//     using namespace vcl::published;
//     return {
//         Property<&TWidget::GetWidth, &TWidget::SetWidth>("Width").Default(-1),
//         Property<&TWidget::FCaption, &TWidget::SetCaption>("Caption"),
//         Property<&TWidget::GetFont, &TWidget::SetFont>("Font").StoredWhen<&TWidget::IsFontStored>(),
//         Property<&TWidget::GetPlaces, &TWidget::SetPlaces>("Places").AlwaysStored(),
//         Property<&TWidget::GetOnChange, &TWidget::SetOnChange>("OnChange"),
//     };
//   }
//
// The read and write accessors are member functions or fields; the property's type is the type the
// reader returns: bool, an integer type, an enumeration declared with VCL_ENUM_INFO, a TSet of one,
// char (a character), float, double, Extended, AnsiString, a pointer to a TPersistent descendant (sub-object,
// collection or component reference) or a TDelegate (event handler).
#include <functional>
#include <initializer_list>
#include <variant>

#include "platform/rtl/TypInfo.h"

namespace vcl {

class TPersistent;

namespace detail {
template <class P>
struct TMemberOf;
template <class M, class C>
struct TMemberOf<M C::*> {
  using Class = C;
};

template <class P>
struct TMethodTraits;
template <class R, class C, class... A>
struct TMethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Signature = R(A...);
};
template <class R, class C, class... A>
struct TMethodTraits<R (C::*)(A...) const> : TMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct TMethodTraits<R (C::*)(A...) noexcept> : TMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct TMethodTraits<R (C::*)(A...) const noexcept> : TMethodTraits<R (C::*)(A...)> {};

template <class T>
Int64 ToOrd(const T& AValue) {
  if constexpr (TIsSet<T>::value)
    return static_cast<Int64>(AValue.Bits());
  else if constexpr (std::is_same_v<T, char>)
    return static_cast<unsigned char>(AValue);  // characters are 0..255 whatever char's sign
  else
    return static_cast<Int64>(AValue);
}
template <class T>
T FromOrd(Int64 AValue) {
  if constexpr (TIsSet<T>::value)
    return T::FromBits(static_cast<std::uint32_t>(AValue));
  else if constexpr (std::is_same_v<T, bool>)
    return AValue != 0;
  else
    return static_cast<T>(AValue);
}
template <class T>
constexpr bool IsOrdinal = std::is_integral_v<T> || std::is_enum_v<T> || TIsSet<T>::value;
}  // namespace detail

// A published method of a class: an event handler that a form file names.
class LOMA_PLATFORM_API TPublishedMethod {
 public:
  const char* Name = "";
  TMethodCode Code;
  const std::type_info* Signature = nullptr;

  // A delegate for the method of ARoot; EPropertyError when the method does not have the signature S
  // or ARoot is not of the method's class.
  template <class S>
  TDelegate<S> Bind(TObject* ARoot) const {
    if (*Signature != typeid(S)) SignatureError();
    TDelegate<S> Result;
    FBind(&Result, ARoot);
    return Result;
  }

  void (*FBind)(void* ADelegate, TObject* ARoot) = nullptr;

 private:
  [[noreturn]] void SignatureError() const;
};

// A published field: a pointer to a component of a given class, set when a component of the field's
// name joins the owner and cleared when it leaves.
class LOMA_PLATFORM_API TPublishedField {
 public:
  const char* Name = "";
  TClass FieldClass = nullptr;
  void (*Set)(TObject* AInstance, TObject* AValue) = nullptr;  // AValue is nil or of FieldClass
  TObject* (*Get)(const TObject* AInstance) = nullptr;
};

// Builder of one property record; Property<Get, Set>(Name) makes it.
template <class T>
class TPropertyBuilder {
 public:
  explicit TPropertyBuilder(TPropInfo AInfo) : FInfo(std::move(AInfo)) {}

  // The declared default: the writer leaves out a value equal to it.
  TPropertyBuilder Default(const T& AValue) const {
    TPropertyBuilder Result = *this;
    Result.FInfo.HasDefault = true;
    if constexpr (detail::IsOrdinal<T>)
      Result.FInfo.OrdDefault = detail::ToOrd(AValue);
    else if constexpr (std::is_floating_point_v<T>)
      Result.FInfo.FloatDefault = static_cast<Extended>(AValue);
    else if constexpr (std::is_same_v<T, AnsiString>)
      Result.FInfo.StrDefault = AValue;
    else
      static_assert(sizeof(T) == 0, "only ordinal, floating and string properties have defaults");
    return Result;
  }
  // No default: floating values and strings are stored also when zero or empty.
  TPropertyBuilder NoDefault() const {
    TPropertyBuilder Result = *this;
    Result.FInfo.HasDefault = false;
    return Result;
  }
  // Stored(false): never stored; Stored(true): stored by the default rule.
  TPropertyBuilder Stored(bool AStored) const {
    TPropertyBuilder Result = *this;
    Result.FInfo.Stored = AStored ? skDefault : skNever;
    return Result;
  }
  // Stored whatever the value, also at the default.
  TPropertyBuilder AlwaysStored() const {
    TPropertyBuilder Result = *this;
    Result.FInfo.Stored = skAlways;
    return Result;
  }
  // Stored when the predicate (a const member function returning bool) says so.
  template <auto Predicate>
  TPropertyBuilder StoredWhen() const {
    using C = typename detail::TMemberOf<decltype(Predicate)>::Class;
    TPropertyBuilder Result = *this;
    Result.FInfo.Stored = skPredicate;
    Result.FInfo.StoredProc = [](const TObject* AInstance) -> bool {
      return std::invoke(Predicate, *static_cast<const C*>(AInstance));
    };
    return Result;
  }

  operator TPropInfo() const { return FInfo; }

 private:
  TPropInfo FInfo;
};

class TPublishedEntry {
 public:
  TPublishedEntry(TPropInfo AProp) : FValue(std::move(AProp)) {}
  template <class T>
  TPublishedEntry(const TPropertyBuilder<T>& ABuilder) : FValue(static_cast<TPropInfo>(ABuilder)) {}
  TPublishedEntry(TPublishedMethod AMethod) : FValue(std::move(AMethod)) {}
  TPublishedEntry(TPublishedField AField) : FValue(std::move(AField)) {}
  const std::variant<TPropInfo, TPublishedMethod, TPublishedField>& Value() const noexcept { return FValue; }

 private:
  std::variant<TPropInfo, TPublishedMethod, TPublishedField> FValue;
};

// The published section of one class (its own entries, without the inherited ones).
class LOMA_PLATFORM_API TPublished {
 public:
  TPublished() = default;
  TPublished(std::initializer_list<TPublishedEntry> AEntries);
  std::vector<TPropInfo> Properties;
  std::vector<TPublishedMethod> Methods;
  std::vector<TPublishedField> Fields;
};

namespace published {

// A property read by Get and written by Set (member functions or fields; Set nil: read-only). AType
// replaces the type record of an integer property (for one with identifiers).
template <auto Get, auto Set = nullptr>
auto Property(const char* AName, const TTypeInfo* AType = nullptr) {
  using TGetter = decltype(Get);
  using C = typename detail::TMemberOf<TGetter>::Class;
  static_assert(std::is_base_of_v<TObject, C>, "published properties belong to TObject descendants");
  using T = std::remove_cvref_t<std::invoke_result_t<TGetter, C&>>;
  constexpr bool ReadOnly = std::is_null_pointer_v<decltype(Set)>;

  struct TAccess {
    static T Read(const TObject* AInstance) {
      return std::invoke(Get, const_cast<C&>(*static_cast<const C*>(AInstance)));
    }
    static void Write(TObject* AInstance, T AValue) {
      if constexpr (!ReadOnly) {
        using TSetter = decltype(Set);
        using SC = typename detail::TMemberOf<TSetter>::Class;
        SC& Object = *static_cast<SC*>(AInstance);
        if constexpr (std::is_member_object_pointer_v<TSetter>)
          Object.*Set = std::move(AValue);
        else
          std::invoke(Set, Object, std::move(AValue));
      }
    }
  };

  TPropInfo Info;
  Info.Name = AName;
  Info.PropType = TypeInfoOf<T>();
  if constexpr (detail::IsOrdinal<T>) {
    if (AType) {
      if ((AType->Kind() != tkInteger && AType->Kind() != tkInt64) || !std::is_integral_v<T>)
        throw EPropertyError(AnsiString("Type record of ") + AName + " does not fit its type");
      Info.PropType = AType;
    }
    Info.GetOrd = [](const TObject* AInstance) -> Int64 { return detail::ToOrd(TAccess::Read(AInstance)); };
    if constexpr (!ReadOnly)
      Info.SetOrd = [](TObject* AInstance, Int64 AValue) { TAccess::Write(AInstance, detail::FromOrd<T>(AValue)); };
  } else if constexpr (std::is_floating_point_v<T>) {
    Info.GetFloat = [](const TObject* AInstance) -> Extended { return TAccess::Read(AInstance); };
    if constexpr (!ReadOnly)
      Info.SetFloat = [](TObject* AInstance, Extended AValue) { TAccess::Write(AInstance, static_cast<T>(AValue)); };
  } else if constexpr (std::is_same_v<T, AnsiString>) {
    Info.GetStr = [](const TObject* AInstance) -> AnsiString { return TAccess::Read(AInstance); };
    if constexpr (!ReadOnly)
      Info.SetStr = [](TObject* AInstance, const AnsiString& AValue) { TAccess::Write(AInstance, AValue); };
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_cv_t<std::remove_pointer_t<T>>;
    static_assert(std::is_base_of_v<TPersistent, U>, "object properties hold TPersistent descendants");
    Info.GetObj = [](const TObject* AInstance) -> TObject* { return const_cast<U*>(TAccess::Read(AInstance)); };
    if constexpr (!ReadOnly)
      Info.SetObj = [](TObject* AInstance, TObject* AValue) {
        U* Value = dynamic_cast<U*>(AValue);
        if (AValue && !Value)
          throw EPropertyError("Cannot store a " + AValue->ClassName() + " in a property of class " +
                               U::StaticClass()->ClassName());
        TAccess::Write(AInstance, Value);
      };
  } else if constexpr (TIsDelegate<T>::value) {
    using S = typename TIsDelegate<T>::Signature;
    Info.GetMethod = [](const TObject* AInstance) -> TMethod { return TAccess::Read(AInstance).GetMethod(); };
    if constexpr (!ReadOnly)
      Info.SetMethod = [](TObject* AInstance, TObject* ARoot, const TPublishedMethod* AMethod) {
        TAccess::Write(AInstance, AMethod ? AMethod->Bind<S>(ARoot) : T());
      };
  }
  if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, AnsiString>) Info.HasDefault = true;
  return TPropertyBuilder<T>(std::move(Info));
}

// A published method: an event handler of the class that form files may name.
template <auto Fn>
TPublishedMethod Method(const char* AName) {
  using TTraits = detail::TMethodTraits<decltype(Fn)>;
  using C = typename TTraits::Class;
  using S = typename TTraits::Signature;
  static_assert(std::is_base_of_v<TObject, C>, "published methods belong to TObject descendants");
  TPublishedMethod Entry;
  Entry.Name = AName;
  Entry.Code = TMethodCode::Of(Fn);
  Entry.Signature = &typeid(S);
  Entry.FBind = [](void* ADelegate, TObject* ARoot) {
    C* Object = dynamic_cast<C*>(ARoot);
    if (!Object) throw EPropertyError("Method's object is not a " + C::StaticClass()->ClassName());
    *static_cast<TDelegate<S>*>(ADelegate) = TDelegate<S>(Object, Fn);
  };
  return Entry;
}

// A published field holding a component (a pointer member).
template <auto FieldPtr>
TPublishedField Field(const char* AName) {
  using C = typename detail::TMemberOf<decltype(FieldPtr)>::Class;
  using T = std::remove_cvref_t<decltype(std::declval<C&>().*FieldPtr)>;
  static_assert(std::is_pointer_v<T>, "published fields are pointers to components");
  using U = std::remove_pointer_t<T>;
  TPublishedField Entry;
  Entry.Name = AName;
  Entry.FieldClass = U::StaticClass();
  Entry.Set = [](TObject* AInstance, TObject* AValue) {
    static_cast<C*>(AInstance)->*FieldPtr = static_cast<U*>(AValue);
  };
  Entry.Get = [](const TObject* AInstance) -> TObject* { return static_cast<const C*>(AInstance)->*FieldPtr; };
  return Entry;
}

}  // namespace published

}  // namespace vcl
