/*
 * Gives checked access to published properties and builds the type records behind it. A caller
 * passes an object and a TPropInfo; the routines test the kind, for writing also the setter, and
 * for ordinals the range, then call the accessor stored in the record. The type records supply
 * what these tests need: integer bounds, enumeration names and the element type of a set.
 * SetEnumProp turns a name into an ordinal and continues through SetOrdProp, so both share one set
 * of checks.
 */
#include "platform/rtl/TypInfo.h"

#include <limits>
#include <string>

#include "platform/rtl/Ident.h"
#include "platform/rtl/Published.h"

namespace vcl {

namespace {

// Int64 holds the limits of all these types, 4294967295 of Cardinal included, so one signed pair
// serves for each. There is no default branch: a new TOrdType needs its own case, or both results
// stay unset.
void Bounds(TOrdType AOrdType, Int64& AMin, Int64& AMax) {
  switch (AOrdType) {
    case otSByte: AMin = -128, AMax = 127; break;
    case otUByte: AMin = 0, AMax = 255; break;
    case otSWord: AMin = -32768, AMax = 32767; break;
    case otUWord: AMin = 0, AMax = 65535; break;
    case otSLong: AMin = std::numeric_limits<Integer>::min(), AMax = std::numeric_limits<Integer>::max(); break;
    case otULong: AMin = 0, AMax = std::numeric_limits<Cardinal>::max(); break;
    case otSQWord: AMin = std::numeric_limits<Int64>::min(), AMax = std::numeric_limits<Int64>::max(); break;
  }
}

[[noreturn]] void KindError(const TPropInfo& AProp, const char* AKind) {
  throw EPropertyError(AnsiString("Property ") + AProp.Name + " is not " + AKind);
}

[[noreturn]] void ReadOnlyError(const TPropInfo& AProp) {
  throw EPropertyError(AnsiString("Property ") + AProp.Name + " is read-only");
}

bool IsOrdinalKind(TTypeKind AKind) {
  return AKind == tkInteger || AKind == tkInt64 || AKind == tkChar || AKind == tkEnumeration || AKind == tkSet;
}

}  // namespace

// ----- type records -----

TIntegerTypeInfo::TIntegerTypeInfo(AnsiString AName, TOrdType AOrdType, std::vector<TIdentMapEntry> AIdents)
    : TTypeInfo(AOrdType == otSQWord ? tkInt64 : tkInteger, std::move(AName)),
      FOrdType(AOrdType),
      FIdents(std::move(AIdents)) {
  Bounds(AOrdType, FMin, FMax);
}

// The table is searched in order, so when two identifiers share a value the first one listed is
// returned. Without a match, or without a table, the result is null.
const char* TIntegerTypeInfo::IntToIdent(Int64 AValue) const noexcept {
  for (const TIdentMapEntry& Entry : FIdents)
    if (Entry.Value == AValue) return Entry.Name;
  return nullptr;
}

// AValue is written only on a match; after false it still holds what the caller put there.
bool TIntegerTypeInfo::IdentToInt(std::string_view AIdent, Int64& AValue) const noexcept {
  for (const TIdentMapEntry& Entry : FIdents)
    if (SameText(Entry.Name, AIdent)) {
      AValue = Entry.Value;
      return true;
    }
  return false;
}

TEnumTypeInfo::TEnumTypeInfo(AnsiString AName, std::string_view ANames) : TTypeInfo(tkEnumeration, std::move(AName)) {
  std::size_t Start = 0;
  // For "False, True" the first comma is at 5, giving "False"; the next item starts at 6 and runs
  // to the end at 11, giving " True", trimmed to "True". Start then becomes 12 and the loop ends.
  // Because the test is <= and not <, an empty list or a trailing comma still yields an empty item
  // for the check below.
  while (Start <= ANames.size()) {
    std::size_t End = ANames.find(',', Start);
    if (End == std::string_view::npos) End = ANames.size();
    std::string_view Item = ANames.substr(Start, End - Start);
    while (!Item.empty() && (Item.front() == ' ' || Item.front() == '\t' || Item.front() == '\n'))
      Item.remove_prefix(1);
    while (!Item.empty() && (Item.back() == ' ' || Item.back() == '\t' || Item.back() == '\n')) Item.remove_suffix(1);
    if (!IsValidIdent(Item)) throw EInvalidOperation("Invalid value name in enumeration " + Name());
    FNames.emplace_back(Item);
    Start = End + 1;
  }
}

const AnsiString& TEnumTypeInfo::GetEnumName(Int64 AValue) const {
  if (AValue < 0 || AValue >= Count())
    throw ERangeError("Value " + std::to_string(AValue) + " out of range for " + Name());
  // The reference points into this record's own list, so it is valid as long as the record lives.
  return FNames[static_cast<std::size_t>(AValue)];
}

Integer TEnumTypeInfo::GetEnumValue(std::string_view AName) const noexcept {
  for (std::size_t I = 0; I < FNames.size(); ++I)
    if (SameText(FNames[I], AName)) return static_cast<Integer>(I);
  return -1;
}

AnsiString TEnumTypeInfo::NameList() const {
  AnsiString Result;
  for (std::size_t I = 0; I < FNames.size(); ++I) {
    // The last name is joined with " or ", the others with a comma: for three names, I = 1 gives
    // ", " and I = 2 gives " or ". Two names get just " or ".
    if (I > 0) Result += I + 1 == FNames.size() ? " or " : ", ";
    Result += FNames[I];
  }
  return Result;
}

TSetTypeInfo::TSetTypeInfo(const TEnumTypeInfo* ACompType)
    : TTypeInfo(tkSet, "set of " + ACompType->Name()), FCompType(ACompType) {
  // A set is held in a 32-bit mask with one bit for each ordinal, so 32 values still fit and 33
  // are refused. ACompType must not be null, and it has to outlive this record, which keeps only
  // the pointer.
  if (ACompType->Count() > MaxSetElements)
    throw EInvalidOperation("Set of " + ACompType->Name() + " has more than 32 elements");
}

const TEnumTypeInfo* BooleanTypeInfo() {
  // Built on the first call and shared from then on, so every caller gets the same pointer.
  static const TEnumTypeInfo Info("Boolean", "False, True");
  return &Info;
}

const TIntegerTypeInfo* OrdinalTypeInfo(TOrdType AOrdType) {
  // The ordinal type is used directly as the index, so the entries must stay in the order of
  // TOrdType: otSByte is 0 and finds ShortInt, otULong is 5 and finds Cardinal.
  static const TIntegerTypeInfo Infos[] = {
      {"ShortInt", otSByte}, {"Byte", otUByte},     {"SmallInt", otSWord}, {"Word", otUWord},
      {"Integer", otSLong},  {"Cardinal", otULong}, {"Int64", otSQWord},
  };
  return &Infos[AOrdType];
}

const TFloatTypeInfo* FloatTypeInfo(TFloatType AFloatType) {
  // Indexed by TFloatType in the same way, so this order has to follow that enumeration.
  static const TFloatTypeInfo Infos[] = {{"Single", ftSingle}, {"Double", ftDouble}, {"Extended", ftExtended}};
  return &Infos[AFloatType];
}

const TStringTypeInfo* StringTypeInfo() {
  static const TStringTypeInfo Info;
  return &Info;
}

const TCharTypeInfo* CharTypeInfo() {
  static const TCharTypeInfo Info;
  return &Info;
}

// ----- published sections -----

TPublished::TPublished(std::initializer_list<TPublishedEntry> AEntries) {
  // Sorts the mixed entries into three lists by the type each one holds. Within a list the order
  // of declaration is kept.
  for (const TPublishedEntry& Entry : AEntries) {
    if (const auto* Prop = std::get_if<TPropInfo>(&Entry.Value()))
      Properties.push_back(*Prop);
    else if (const auto* Method = std::get_if<TPublishedMethod>(&Entry.Value()))
      Methods.push_back(*Method);
    else
      Fields.push_back(std::get<TPublishedField>(Entry.Value()));
  }
}

void TPublishedMethod::SignatureError() const {
  throw EPropertyError(AnsiString("Method ") + Name + " does not have the parameters of the event");
}

// ----- generic access -----

Int64 GetOrdProp(const TObject* AInstance, const TPropInfo& AProp) {
  // A missing getter means the property is of another kind. The setters cannot tell it that way,
  // since a null setter stands for read-only, so they test the kind first.
  if (!AProp.GetOrd) KindError(AProp, "ordinal");
  return AProp.GetOrd(AInstance);
}

void SetOrdProp(TObject* AInstance, const TPropInfo& AProp, Int64 AValue) {
  if (!IsOrdinalKind(AProp.Kind())) KindError(AProp, "ordinal");
  if (!AProp.SetOrd) ReadOnlyError(AProp);
  const TTypeInfo* Type = AProp.PropType;
  bool InRange = true;
  if (Type->Kind() == tkEnumeration) {
    InRange = AValue >= 0 && AValue < static_cast<const TEnumTypeInfo*>(Type)->Count();
  } else if (Type->Kind() == tkSet) {
    const Integer Count = static_cast<const TSetTypeInfo*>(Type)->CompType()->Count();
    // For three elements the limit is 1 << 3 = 8, so the masks 0 to 7 pass. The shift is done in
    // Int64, because 1 << 31 would already overflow a signed 32-bit integer.
    InRange = AValue >= 0 && (Count == 32 ? AValue <= 0xFFFFFFFFll : AValue < (Int64{1} << Count));
  } else if (Type->Kind() == tkChar) {
    InRange = AValue >= 0 && AValue <= 255;
  } else {
    // Only tkInteger and tkInt64 get this far, as IsOrdinalKind has turned away the other kinds
    // and the branches above took the rest; the cast depends on that.
    const auto* Int = static_cast<const TIntegerTypeInfo*>(Type);
    InRange = AValue >= Int->MinValue() && AValue <= Int->MaxValue();
  }
  if (!InRange) throw ERangeError("Value " + std::to_string(AValue) + " out of range for property " + AProp.Name);
  AProp.SetOrd(AInstance, AValue);
}

AnsiString GetEnumProp(const TObject* AInstance, const TPropInfo& AProp) {
  if (AProp.Kind() != tkEnumeration) KindError(AProp, "an enumeration");
  // An ordinal without a name, read from the object, raises ERangeError in GetEnumName.
  return static_cast<const TEnumTypeInfo*>(AProp.PropType)->GetEnumName(AProp.GetOrd(AInstance));
}

void SetEnumProp(TObject* AInstance, const TPropInfo& AProp, std::string_view AName) {
  if (AProp.Kind() != tkEnumeration) KindError(AProp, "an enumeration");
  const auto* Type = static_cast<const TEnumTypeInfo*>(AProp.PropType);
  const Integer Value = Type->GetEnumValue(AName);
  // GetEnumValue gives -1 for an unknown name. The test comes before SetOrdProp so that the
  // message can list the accepted names; a wrong name is therefore reported even when the property
  // is read-only.
  if (Value < 0)
    throw EPropertyError("Invalid value " + AnsiString(AName) + " for property " + AProp.Name + ": " +
                         Type->NameList() + " expected");
  SetOrdProp(AInstance, AProp, Value);
}

Extended GetFloatProp(const TObject* AInstance, const TPropInfo& AProp) {
  if (!AProp.GetFloat) KindError(AProp, "floating-point");
  return AProp.GetFloat(AInstance);
}

void SetFloatProp(TObject* AInstance, const TPropInfo& AProp, Extended AValue) {
  if (AProp.Kind() != tkFloat) KindError(AProp, "floating-point");
  if (!AProp.SetFloat) ReadOnlyError(AProp);
  AProp.SetFloat(AInstance, AValue);
}

AnsiString GetStrProp(const TObject* AInstance, const TPropInfo& AProp) {
  if (!AProp.GetStr) KindError(AProp, "a string");
  return AProp.GetStr(AInstance);
}

void SetStrProp(TObject* AInstance, const TPropInfo& AProp, const AnsiString& AValue) {
  if (AProp.Kind() != tkString) KindError(AProp, "a string");
  if (!AProp.SetStr) ReadOnlyError(AProp);
  AProp.SetStr(AInstance, AValue);
}

TObject* GetObjectProp(const TObject* AInstance, const TPropInfo& AProp) {
  if (!AProp.GetObj) KindError(AProp, "an object");
  return AProp.GetObj(AInstance);
}

void SetObjectProp(TObject* AInstance, const TPropInfo& AProp, TObject* AValue) {
  if (AProp.Kind() != tkClass) KindError(AProp, "an object");
  if (!AProp.SetObj) ReadOnlyError(AProp);
  AProp.SetObj(AInstance, AValue);
}

TMethod GetMethodProp(const TObject* AInstance, const TPropInfo& AProp) {
  if (!AProp.GetMethod) KindError(AProp, "an event");
  return AProp.GetMethod(AInstance);
}

void SetMethodProp(TObject* AInstance, const TPropInfo& AProp, TObject* ARoot, const TPublishedMethod* AMethod) {
  // Only the kind and the write access are checked here; ARoot and AMethod reach the setter as
  // they are.
  if (AProp.Kind() != tkMethod) KindError(AProp, "an event");
  if (!AProp.SetMethod) ReadOnlyError(AProp);
  AProp.SetMethod(AInstance, ARoot, AMethod);
}

bool IsStoredProp(const TObject* AInstance, const TPropInfo& AProp) {
  switch (AProp.Stored) {
    case skNever: return false;
    case skPredicate: return AProp.StoredProc(AInstance);
    // skDefault gives true just like skAlways, because the comparison with the default is left to
    // IsDefaultPropValue.
    case skDefault:
    case skAlways: break;
  }
  return true;
}

bool IsDefaultPropValue(const TObject* AInstance, const TPropInfo& AProp) {
  switch (AProp.Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkEnumeration:
    // Without a declared default the answer is false whatever the value: OrdDefault is 0 then too,
    // but a property holding 0 does not count as default.
    case tkSet: return AProp.HasDefault && AProp.GetOrd(AInstance) == AProp.OrdDefault;
    case tkFloat: return AProp.HasDefault && SameExtended(AProp.GetFloat(AInstance), AProp.FloatDefault);
    case tkString: return AProp.HasDefault && AProp.GetStr(AInstance) == AProp.StrDefault;
    case tkClass: {
      TObject* Value = AProp.GetObj(AInstance);
      if (!Value) return true;
      return false;
    }
    case tkMethod: return !AProp.GetMethod(AInstance).Assigned;
  }
  return false;
}

AnsiString SetToString(const TSetTypeInfo& AType, std::uint32_t ABits, bool ABrackets) {
  AnsiString Result;
  const TEnumTypeInfo* Elements = AType.CompType();
  // With elements a, b and c, the mask 5 has bits 0 and 2 set and gives "[a, c]"; the mask 0 gives
  // "[]". Bits at or above Count are ignored. The shift stays below 32 because the TSetTypeInfo
  // constructor limits the number of elements.
  for (Integer I = 0; I < Elements->Count(); ++I)
    if (ABits & (std::uint32_t{1} << I)) {
      if (!Result.empty()) Result += ", ";
      Result += Elements->GetEnumName(I);
    }
  return ABrackets ? "[" + Result + "]" : Result;
}

}  // namespace vcl
