/*
 * Builds the text of a form from a live component tree. WriteRootComponent gathers everything in
 * FText and hands it to the stream in one write at the end, so an error while the tree is walked
 * comes before any output. WriteComponent recurses over the children; for an instance,
 * WriteProperties goes through the published table and then calls DefineProperties, which comes
 * back through DefineProperty and DefineBinaryProperty for custom values. FIndent and FPropPath
 * carry the current nesting and are put back on leaving a level, while FValues and FListDepth
 * check that a custom property writes exactly one value or one list.
 */
#include "platform/rtl/FormWriter.h"

#include <string>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/HexDigits.h"

namespace vcl {

namespace {

// Strings longer than this are split over lines joined by '+'; binary data has this many bytes a line.
constexpr std::size_t StringChunk = 64;
constexpr std::size_t BinaryChunk = 32;

// Sets a state flag of a component for the life of the guard.
class TStateGuard {
 public:
  TStateGuard(TComponentState& AState, TComponentStateFlag AFlag)
      : FState(AState), FFlag(AFlag), FWasSet(AState.Contains(AFlag)) {
    FState.Include(FFlag);
  }
  ~TStateGuard() {
    // A flag that was already set before the guard stays set, so an inner guard cannot end the
    // state of an outer one. Running in the destructor also restores the flag when writing throws.
    if (!FWasSet) FState.Exclude(FFlag);
  }
  TStateGuard(const TStateGuard&) = delete;
  TStateGuard& operator=(const TStateGuard&) = delete;

 private:
  TComponentState& FState;
  TComponentStateFlag FFlag;
  bool FWasSet;
};

}  // namespace

AnsiString QuotedFormString(const AnsiString& AValue) {
  // Without this case the loop would produce no text at all, and the property would have no value
  // after its '='.
  if (AValue.empty()) return "''";
  AnsiString Result;
  bool Quoted = false;
  for (const char C : AValue) {
    const auto Code = static_cast<unsigned char>(C);
    // Quoted tells whether a quote is open, so runs of printable bytes share one pair of quotes
    // and codes stand between them. The five bytes of "it's" plus a line feed give 'it''s'#10.
    if (Code >= 32 && Code < 127) {
      if (!Quoted) Result += '\'';
      Quoted = true;
      Result += C;
      if (C == '\'') Result += '\'';
    } else {
      if (Quoted) Result += '\'';
      Quoted = false;
      Result += '#';
      Result += std::to_string(Code);
    }
  }
  if (Quoted) Result += '\'';
  return Result;
}

VCL_IMPLEMENT_CLASS(TWriter, TFiler)

TWriter::TWriter(TStream* AStream) : FStream(AStream) {
  if (!AStream) throw EWriteError("A writer needs a stream");
}

TWriter::~TWriter() = default;

AnsiString TWriter::Indent(int AExtra) const {
  return AnsiString(static_cast<std::size_t>(FIndent + AExtra), ' ');
}

void TWriter::WriteRootComponent(TComponent* ARoot) {
  if (!ARoot) throw EWriteError("No component to write");
  FRoot = ARoot;
  FText.clear();
  FIndent = 0;
  WriteComponent(ARoot);
  FStream->WriteBuffer(FText.data(), static_cast<LongInt>(FText.size()));
  FText.clear();
}

void TWriter::WriteComponent(TComponent* AComponent) {
  // A class stored under its parent's name would read back as the parent.
  if (!AComponent->HasOwnClassRecord()) throw EWriteError(AComponent->NoOwnClassRecordText());
  // The guard lives to the end of the block, so csWriting is still set on a parent while its
  // children are written.
  TStateGuard Writing(AComponent->FComponentState, csWriting);
  FText += Indent() + "object ";
  if (!AComponent->GetName().empty()) FText += AComponent->GetName() + ": ";
  FText += AComponent->ClassName() + "\n";
  FIndent += 2;
  WriteProperties(AComponent);
  // FRoot is passed on rather than the direct parent, so every level asks for its children with
  // respect to the same form.
  AComponent->GetChildren([this](TComponent* AChild) { WriteComponent(AChild); }, FRoot);
  FIndent -= 2;
  FText += Indent() + "end\n";
}

void TWriter::WriteProperties(TPersistent* AInstance) {
  for (const TPropInfo* Prop : AInstance->PersistentClassType()->GetPropList()) {
    if (!IsStoredProp(AInstance, *Prop)) continue;
    if (Prop->Stored != skAlways && IsDefaultPropValue(AInstance, *Prop)) continue;
    // Only what can be read back: writable values, and objects, which are read in place.
    if (Prop->Kind() != tkClass && !Prop->IsWritable()) continue;
    WriteProperty(AInstance, *Prop);
  }
  // Custom properties come after the published ones and under the same FPropPath, so those of a
  // nested object get its prefix too.
  AInstance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* AInstance, const TPropInfo& AProp) {
  const TTypeInfo* Type = AProp.PropType;
  AnsiString Value;
  switch (AProp.Kind()) {
    case tkInteger:
    case tkInt64: {
      const Int64 Number = AProp.GetOrd(AInstance);
      // A value with a registered identifier is written by that name, any other as a plain number.
      const char* Ident = static_cast<const TIntegerTypeInfo*>(Type)->IntToIdent(Number);
      Value = Ident ? AnsiString(Ident) : std::to_string(Number);
      break;
    }
    case tkChar: Value = QuotedFormString(AnsiString(1, static_cast<char>(AProp.GetOrd(AInstance)))); break;
    case tkEnumeration: Value = static_cast<const TEnumTypeInfo*>(Type)->GetEnumName(AProp.GetOrd(AInstance)); break;
    case tkSet:
      Value = SetToString(*static_cast<const TSetTypeInfo*>(Type), static_cast<std::uint32_t>(AProp.GetOrd(AInstance)));
      break;
    case tkFloat: {
      const Extended Number = AProp.GetFloat(AInstance);
      // The value is narrowed back to its declared type before conversion. A float holding 0.1
      // widens to about 0.10000000149, and as an Extended it would be written with those extra
      // digits.
      switch (static_cast<const TFloatTypeInfo*>(Type)->FloatType()) {
        case ftSingle: Value = FloatToText(static_cast<float>(Number)); break;
        case ftDouble: Value = FloatToText(static_cast<double>(Number)); break;
        case ftExtended: Value = FloatToText(Number); break;
      }
      break;
    }
    case tkString:
      BeginProperty(AProp.Name);
      WriteStringValue(AProp.GetStr(AInstance));
      EndProperty();
      return;
    case tkClass: {
      TObject* Object = AProp.GetObj(AInstance);
      // Collections are tested first because they have their own < > syntax. A null object fails
      // all three casts below and leaves no text.
      if (auto* Collection = dynamic_cast<TCollection*>(Object)) {
        BeginProperty(AProp.Name);
        WriteCollection(Collection);
        EndProperty();
        return;
      }
      // A component is a reference, unless it is a sub-component of this instance (written inline).
      auto* Component = dynamic_cast<TComponent*>(Object);
      if (Component &&
          !(Component->GetComponentStyle().Contains(csSubComponent) && Component->GetOwner() == AInstance)) {
        Value = ReferenceName(Component);
        // An empty name means that the reference cannot be expressed within this form. The check
        // comes before BeginProperty, so no half-written line is left behind.
        if (Value.empty()) return;
        break;
      }
      if (auto* Persistent = dynamic_cast<TPersistent*>(Object)) {
        // An object gets no line of its own: its name only extends the prefix of its properties.
        // Nested objects add up, so Attr and then Inner give the prefix "Attr.Inner.".
        const AnsiString SavedPath = FPropPath;
        FPropPath += AnsiString(AProp.Name) + ".";
        WriteProperties(Persistent);
        FPropPath = SavedPath;
      }
      return;
    }
    case tkMethod: {
      const TMethod Method = AProp.GetMethod(AInstance);
      // Only the name is stored, so the handler must belong to the root itself; a method bound to
      // another object could not be found again by name there.
      if (!Method.Assigned || Method.Data != FRoot) return;
      const TPublishedMethod* Published = FRoot->PersistentClassType()->FindMethod(Method.Code);
      if (!Published) return;
      Value = Published->Name;
      break;
    }
  }
  BeginProperty(AProp.Name);
  WriteValue(Value);
  EndProperty();
}

void TWriter::WriteCollection(TCollection* ACollection) {
  FText += " <";
  const AnsiString SavedPath = FPropPath;
  // Names inside an item are relative to that item, so the outer prefix must not reach them. The
  // property's own line already carries it, and it is restored after the last item.
  FPropPath.clear();
  for (Integer I = 0; I < ACollection->GetCount(); ++I) {
    FText += '\n';
    FText += Indent(2);
    FText += "item\n";
    FIndent += 4;
    WriteProperties(ACollection->GetItem(I));
    FIndent -= 4;
    // No line break follows, so the closing '>' lands right after the last "end"; an empty
    // collection becomes " <>".
    FText += Indent(2) + "end";
  }
  FPropPath = SavedPath;
  FText += ">";
}

AnsiString TWriter::ReferenceName(const TComponent* AComponent) const {
  if (AComponent == FRoot) return FRoot->GetName();
  std::vector<const TComponent*> Chain;
  const TComponent* C = AComponent;
  // Climbs the owners until the root is met. Running out of owners means the component lies
  // outside the form, and one unnamed link makes the whole path unusable; both give an empty name.
  for (; C && C != FRoot; C = C->GetOwner()) {
    if (C->GetName().empty()) return "";
    Chain.push_back(C);
  }
  if (C != FRoot) return "";
  AnsiString Path;
  // The chain was gathered from the inside out, so it is joined backwards: Inner, Holder becomes
  // Holder.Inner.
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
    if (!Path.empty()) Path += '.';
    Path += (*It)->GetName();
  }
  return Path;
}

void TWriter::BeginProperty(const AnsiString& AName) {
  FText += Indent() + FPropPath + AName + " =";
  FValues = 0;
}

void TWriter::EndProperty() {
  FText += "\n";
}

void TWriter::WriteValue(const AnsiString& AText) {
  // Inside a list any number of values may follow, each on its own line; outside, a second value
  // for the same property is refused.
  if (FListDepth > 0) {
    FText += '\n';
    FText += Indent(2);
    FText += AText;
  } else {
    if (FValues > 0) throw EWriteError("Property " + FCustomName + " wrote more than one value");
    FText += " " + AText;
  }
  ++FValues;
}

void TWriter::WriteStringValue(const AnsiString& AValue) {
  if (AValue.size() <= StringChunk) {
    WriteValue(QuotedFormString(AValue));
    return;
  }
  if (FListDepth == 0 && FValues > 0) throw EWriteError("Property " + FCustomName + " wrote more than one value");
  const AnsiString LineIndent = Indent(2);
  // The raw bytes are split before quoting, so a doubled quote or a #nnn code is never cut in two.
  // A string of 150 bytes gives pieces of 64, 64 and 22 on three lines.
  for (std::size_t Start = 0; Start < AValue.size(); Start += StringChunk) {
    FText += Start == 0 ? "\n" : " +\n";
    FText += LineIndent + QuotedFormString(AValue.substr(Start, StringChunk));
  }
  ++FValues;
}

void TWriter::DefineProperty(const AnsiString& AName, const TReaderProc&, const TWriterProc& AWriteData,
                             bool AHasData) {
  if (!AHasData || !AWriteData) return;
  // FCustomName serves only the error messages. The previous name is put back at the end.
  const AnsiString SavedName = FCustomName;
  FCustomName = FPropPath + AName;
  BeginProperty(AName);
  AWriteData(this);
  // Both checks need the callback to have finished: an open list would swallow the properties that
  // follow, and a name without a value would not be a complete property.
  if (FListDepth != 0) throw EWriteError("Property " + FCustomName + " left a list open");
  if (FValues == 0) throw EWriteError("Property " + FCustomName + " wrote no value");
  EndProperty();
  FCustomName = SavedName;
}

void TWriter::DefineBinaryProperty(const AnsiString& AName, const TStreamProc&, const TStreamProc& AWriteData,
                                   bool AHasData) {
  if (!AHasData || !AWriteData) return;
  TMemoryStream Data;
  // The data is collected in memory first, so a callback that throws has not yet started the
  // property's text.
  AWriteData(&Data);
  const auto* Bytes = static_cast<const unsigned char*>(Data.GetMemory());
  const auto Size = static_cast<std::size_t>(Data.GetSize());
  BeginProperty(AName);
  FText += " {";
  for (std::size_t I = 0; I < Size; ++I) {
    // Breaks the line before bytes 0, 32, 64 and so on: 40 bytes take one line of 64 hex digits
    // and one of 16. Empty data gives " {}".
    if (I % BinaryChunk == 0) {
      FText += '\n';
      FText += Indent(2);
    }
    FText += detail::HexDigit(Bytes[I] >> 4u);
    FText += detail::HexDigit(Bytes[I]);
  }
  FText += "}";
  EndProperty();
}

void TWriter::WriteInteger(Int64 AValue) {
  WriteValue(std::to_string(AValue));
}

void TWriter::WriteBoolean(bool AValue) {
  WriteValue(AValue ? "True" : "False");
}

void TWriter::WriteFloat(Extended AValue) {
  WriteValue(FloatToText(AValue));
}

void TWriter::WriteString(const AnsiString& AValue) {
  WriteStringValue(AValue);
}

void TWriter::WriteIdent(const AnsiString& AIdent) {
  WriteValue(AIdent);
}

void TWriter::WriteListBegin() {
  if (FListDepth == 0 && FValues > 0) throw EWriteError("Property " + FCustomName + " wrote more than one value");
  if (FListDepth > 0) {
    FText += '\n';
    FText += Indent(2);
    FText += '(';
  } else {
    FText += " (";
  }
  ++FListDepth;
}

void TWriter::WriteListEnd() {
  if (FListDepth == 0) throw EWriteError("Property " + FCustomName + " closed a list it did not open");
  FText += ")";
  // The outermost list counts as the property's one value once it closes. This lets an empty list
  // pass the check for a missing value and makes a second value after the list fail.
  if (--FListDepth == 0) ++FValues;
}

}  // namespace vcl
