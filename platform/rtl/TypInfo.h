#pragma once
// Run-time type information of published properties: the type records (integers, characters,
// enumerations, sets, floating values, strings, classes, event handlers) and the property record TPropInfo, with the
// generic access routines the form reader and writer use (GetOrdProp, SetFloatProp, ...).
//
// Type records of C++ types come from TypeInfoOf<T>(). An enumeration gets its record from
// VCL_ENUM_INFO(TEnum, value0, value1, ...), written in the enumeration's namespace after it; the
// values must be listed in ordinal order starting at 0, and their names are the identifiers stored in
// form files.
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

// A property used against its kind or its access (writing a read-only property, for example).
VCL_EXCEPTION(EPropertyError, Exception, "Property error")

enum TTypeKind { tkInteger, tkInt64, tkEnumeration, tkSet, tkFloat, tkString, tkClass, tkMethod, tkChar };
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong, otSQWord };
enum TFloatType { ftSingle, ftDouble, ftExtended };

class LOMA_PLATFORM_API TTypeInfo {
 public:
  TTypeInfo(TTypeKind AKind, AnsiString AName) : FKind(AKind), FName(std::move(AName)) {}
  TTypeInfo(const TTypeInfo&) = delete;
  TTypeInfo& operator=(const TTypeInfo&) = delete;
  TTypeKind Kind() const noexcept { return FKind; }
  const AnsiString& Name() const noexcept { return FName; }

 protected:
  ~TTypeInfo() = default;

 private:
  TTypeKind FKind;
  AnsiString FName;
};

// An identifier that stands for an integer value in form files (a colour name, for example).
struct TIdentMapEntry {
  Int64 Value;
  const char* Name;
};

// Integer types (tkInteger up to 32 bits, tkInt64). An identifier table, when given, lets form files
// name values: the writer uses the identifier of a value, the reader accepts identifiers and numbers.
class LOMA_PLATFORM_API TIntegerTypeInfo : public TTypeInfo {
 public:
  TIntegerTypeInfo(AnsiString AName, TOrdType AOrdType, std::vector<TIdentMapEntry> AIdents = {});
  TOrdType OrdType() const noexcept { return FOrdType; }
  Int64 MinValue() const noexcept { return FMin; }
  Int64 MaxValue() const noexcept { return FMax; }
  const char* IntToIdent(Int64 AValue) const noexcept;
  bool IdentToInt(std::string_view AIdent, Int64& AValue) const noexcept;

 private:
  TOrdType FOrdType;
  Int64 FMin;
  Int64 FMax;
  std::vector<TIdentMapEntry> FIdents;
};

// Enumerations, Boolean among them (False, True). Ordinals run from 0 to Count - 1.
class LOMA_PLATFORM_API TEnumTypeInfo : public TTypeInfo {
 public:
  // ANames: the value names separated by commas (the stringized list of VCL_ENUM_INFO).
  TEnumTypeInfo(AnsiString AName, std::string_view ANames);
  Integer Count() const noexcept { return static_cast<Integer>(FNames.size()); }
  // The name of an ordinal; ERangeError outside 0..Count - 1.
  const AnsiString& GetEnumName(Int64 AValue) const;
  // The ordinal of a name (compared without regard to case), or -1.
  Integer GetEnumValue(std::string_view AName) const noexcept;
  // "csNone, csSingle or csDouble", for messages.
  AnsiString NameList() const;

 private:
  std::vector<AnsiString> FNames;
};

// Sets of an enumeration with at most 32 values, held as a bit mask.
class LOMA_PLATFORM_API TSetTypeInfo : public TTypeInfo {
 public:
  explicit TSetTypeInfo(const TEnumTypeInfo* ACompType);
  const TEnumTypeInfo* CompType() const noexcept { return FCompType; }

 private:
  const TEnumTypeInfo* FCompType;
};

class LOMA_PLATFORM_API TFloatTypeInfo : public TTypeInfo {
 public:
  TFloatTypeInfo(AnsiString AName, TFloatType AFloatType)
      : TTypeInfo(tkFloat, std::move(AName)), FFloatType(AFloatType) {}
  TFloatType FloatType() const noexcept { return FFloatType; }

 private:
  TFloatType FFloatType;
};

// Single-byte characters (char), ordinals 0..255, stored in form files as a one-character string.
class LOMA_PLATFORM_API TCharTypeInfo : public TTypeInfo {
 public:
  TCharTypeInfo() : TTypeInfo(tkChar, "Char") {}
};

class LOMA_PLATFORM_API TStringTypeInfo : public TTypeInfo {
 public:
  TStringTypeInfo() : TTypeInfo(tkString, "AnsiString") {}
};

// Object properties: persistent sub-objects, collections and component references.
class LOMA_PLATFORM_API TClassTypeInfo : public TTypeInfo {
 public:
  explicit TClassTypeInfo(TClass AClass) : TTypeInfo(tkClass, AClass->ClassName()), FClass(AClass) {}
  TClass ClassType() const noexcept { return FClass; }

 private:
  TClass FClass;
};

// Event handler properties: a delegate type, identified by its signature.
class LOMA_PLATFORM_API TMethodTypeInfo : public TTypeInfo {
 public:
  explicit TMethodTypeInfo(const std::type_info& ASignature) : TTypeInfo(tkMethod, "event"), FSignature(&ASignature) {}
  const std::type_info& Signature() const noexcept { return *FSignature; }

 private:
  const std::type_info* FSignature;
};

// ----- type records of C++ types -----

LOMA_PLATFORM_API const TEnumTypeInfo* BooleanTypeInfo();
LOMA_PLATFORM_API const TIntegerTypeInfo* OrdinalTypeInfo(TOrdType AOrdType);
LOMA_PLATFORM_API const TFloatTypeInfo* FloatTypeInfo(TFloatType AFloatType);
LOMA_PLATFORM_API const TStringTypeInfo* StringTypeInfo();
LOMA_PLATFORM_API const TCharTypeInfo* CharTypeInfo();

template <class T>
struct TIsSet : std::false_type {};
template <class E>
struct TIsSet<TSet<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct TIsDelegate : std::false_type {};
template <class S>
struct TIsDelegate<TDelegate<S>> : std::true_type {
  using Signature = S;
};

template <class T>
const TTypeInfo* TypeInfoOf();

namespace detail {
template <class E, std::size_t N>
constexpr bool IsConsecutiveEnum(const E (&AValues)[N]) {
  for (std::size_t I = 0; I < N; ++I)
    if (static_cast<std::size_t>(AValues[I]) != I) return false;
  return true;
}
template <class T>
constexpr TOrdType OrdTypeOf() {
  if constexpr (sizeof(T) == 1)
    return std::is_signed_v<T> ? otSByte : otUByte;
  else if constexpr (sizeof(T) == 2)
    return std::is_signed_v<T> ? otSWord : otUWord;
  else if constexpr (sizeof(T) == 4)
    return std::is_signed_v<T> ? otSLong : otULong;
  else {
    static_assert(sizeof(T) == 8 && std::is_signed_v<T>, "unsupported integer type for a property");
    return otSQWord;
  }
}
}  // namespace detail

template <class T>
const TTypeInfo* TypeInfoOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return BooleanTypeInfo();
  } else if constexpr (std::is_same_v<T, char>) {
    return CharTypeInfo();
  } else if constexpr (std::is_integral_v<T>) {
    return OrdinalTypeInfo(detail::OrdTypeOf<T>());
  } else if constexpr (std::is_enum_v<T>) {
    // Found by argument-dependent lookup: declared with VCL_ENUM_INFO next to the enumeration.
    return VclTypeInfo(static_cast<T*>(nullptr));
  } else if constexpr (TIsSet<T>::value) {
    static const TSetTypeInfo Info(static_cast<const TEnumTypeInfo*>(TypeInfoOf<typename TIsSet<T>::Element>()));
    return &Info;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatTypeInfo(ftSingle);
  } else if constexpr (std::is_same_v<T, double>) {
    return FloatTypeInfo(ftDouble);
  } else if constexpr (std::is_same_v<T, long double>) {
    return FloatTypeInfo(ftExtended);
  } else if constexpr (std::is_same_v<T, AnsiString>) {
    return StringTypeInfo();
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_cv_t<std::remove_pointer_t<T>>;
    static_assert(std::is_base_of_v<TObject, U>, "object properties hold TObject descendants");
    static const TClassTypeInfo Info(U::StaticClass());
    return &Info;
  } else if constexpr (TIsDelegate<T>::value) {
    static const TMethodTypeInfo Info(typeid(typename TIsDelegate<T>::Signature));
    return &Info;
  } else {
    static_assert(sizeof(T) == 0, "unsupported property type");
    return nullptr;
  }
}

// The type record of an enumeration, declared in the enumeration's namespace:
//   enum TCellSeparator { csNone, csSingle, csDouble };
//   VCL_ENUM_INFO(TCellSeparator, csNone, csSingle, csDouble)
#define VCL_ENUM_INFO(Enum, ...)                                                                  \
  [[maybe_unused]] inline const ::vcl::TEnumTypeInfo* VclTypeInfo(Enum*) {                        \
    using enum Enum;                                                                              \
    static constexpr Enum Values[] = {__VA_ARGS__};                                               \
    static_assert(::vcl::detail::IsConsecutiveEnum(Values), #Enum ": list every value in order"); \
    static const ::vcl::TEnumTypeInfo Info(#Enum, #__VA_ARGS__);                                  \
    return &Info;                                                                                 \
  }

// ----- property records -----

class TPublishedMethod;

// How the writer decides whether to store a property.
enum TStoredKind {
  skDefault,    // stored when the value differs from the declared default (always, without a default)
  skAlways,     // stored whatever the value
  skNever,      // never stored
  skPredicate,  // stored when the predicate says so and the value differs from the declared default
};

// One published property. Only the accessors of its kind are set; a nil setter makes it read-only.
class LOMA_PLATFORM_API TPropInfo {
 public:
  const char* Name = "";
  const TTypeInfo* PropType = nullptr;
  TTypeKind Kind() const noexcept { return PropType->Kind(); }

  Int64 (*GetOrd)(const TObject*) = nullptr;  // integers, characters, enumerations, Booleans, sets (bit mask)
  void (*SetOrd)(TObject*, Int64) = nullptr;
  Extended (*GetFloat)(const TObject*) = nullptr;
  void (*SetFloat)(TObject*, Extended) = nullptr;
  AnsiString (*GetStr)(const TObject*) = nullptr;
  void (*SetStr)(TObject*, const AnsiString&) = nullptr;
  TObject* (*GetObj)(const TObject*) = nullptr;
  void (*SetObj)(TObject*, TObject*) = nullptr;
  TMethod (*GetMethod)(const TObject*) = nullptr;
  // Binds the published method AMethod of ARoot (nil: unassigns).
  void (*SetMethod)(TObject*, TObject* ARoot, const TPublishedMethod* AMethod) = nullptr;

  TStoredKind Stored = skDefault;
  bool (*StoredProc)(const TObject*) = nullptr;
  // The declared default. Ordinal properties have none unless declared; floating values default to
  // +0 and strings to empty unless declared otherwise or marked without default.
  bool HasDefault = false;
  Int64 OrdDefault = 0;
  Extended FloatDefault = 0;
  AnsiString StrDefault;

  bool IsWritable() const noexcept { return SetOrd || SetFloat || SetStr || SetObj || SetMethod; }
};

// Generic access. A value outside the property's type raises ERangeError; writing a read-only property
// or using a property against its kind raises EPropertyError.
LOMA_PLATFORM_API Int64 GetOrdProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetOrdProp(TObject* AInstance, const TPropInfo& AProp, Int64 AValue);
LOMA_PLATFORM_API AnsiString GetEnumProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetEnumProp(TObject* AInstance, const TPropInfo& AProp, std::string_view AName);
LOMA_PLATFORM_API Extended GetFloatProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetFloatProp(TObject* AInstance, const TPropInfo& AProp, Extended AValue);
LOMA_PLATFORM_API AnsiString GetStrProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetStrProp(TObject* AInstance, const TPropInfo& AProp, const AnsiString& AValue);
LOMA_PLATFORM_API TObject* GetObjectProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetObjectProp(TObject* AInstance, const TPropInfo& AProp, TObject* AValue);
LOMA_PLATFORM_API TMethod GetMethodProp(const TObject* AInstance, const TPropInfo& AProp);
LOMA_PLATFORM_API void SetMethodProp(TObject* AInstance, const TPropInfo& AProp, TObject* ARoot,
                                     const TPublishedMethod* AMethod);

// The stored rule (never, always, predicate) alone.
LOMA_PLATFORM_API bool IsStoredProp(const TObject* AInstance, const TPropInfo& AProp);
// True when the value equals the declared default (floating values compare bit for bit); nil object
// references and unassigned handlers count as defaults, sub-objects and collections never do.
LOMA_PLATFORM_API bool IsDefaultPropValue(const TObject* AInstance, const TPropInfo& AProp);

// "[a, b]" (or "a, b" without brackets) for a set mask, in ordinal order.
LOMA_PLATFORM_API AnsiString SetToString(const TSetTypeInfo& AType, std::uint32_t ABits, bool ABrackets = true);

}  // namespace vcl
