/*
 * Builds a component tree from a form text. The constructor copies the stream, and
 * ReadRootComponent starts the parser, makes or checks the root and reads its body, with ReadBody
 * and ReadChild calling each other for nested objects and ReadProperty handling the values.
 * References to components wait in FFixups until the text has been read, because a form may name a
 * component before its block; then csReading is cleared and Loaded is called. Names that are not
 * ordinary published properties go through DefineProperties, which calls back into DefineProperty
 * or DefineBinaryProperty. A reader reads one form, and a failure on the way deletes the
 * components it made.
 */
#include "platform/rtl/FormReader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormWriter.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Ident.h"

namespace vcl {

namespace {

using detail::HexValue;

// Deeper nesting of object blocks and collections (together) is refused rather than risking the stack.
constexpr int MaxNesting = 200;

// The keyword of a block of another form that this reader cannot read.
bool IsUnsupportedBlock(const TParser& AParser) {
  return AParser.IsIdent("inherited") || AParser.IsIdent("inline");
}

// The value of an integer token (decimal or $hex, optionally negative); false when out of Int64.
bool IntegerValue(std::string_view AText, Int64& AValue) {
  // The caller passes the text of a toInteger token, so the digits are not checked again here. The
  // sign is taken off first and the magnitude is built unsigned, which leaves room for the
  // smallest Int64.
  const bool Negative = !AText.empty() && AText.front() == '-';
  if (Negative) AText.remove_prefix(1);
  std::uint64_t Magnitude = 0;
  if (!AText.empty() && AText.front() == '$') {
    AText.remove_prefix(1);
    // Sixteen digits fill 64 bits. Longer texts are refused even when the extra digits are leading
    // zeros.
    if (AText.size() > 16) return false;
    for (char C : AText) Magnitude = Magnitude * 16 + static_cast<std::uint64_t>(HexValue(C));
    AValue = static_cast<Int64>(Magnitude);  // sixteen digits give the two's-complement value
    if (Negative) {
      // The smallest Int64 has no positive counterpart, so negating it would overflow:
      // $8000000000000000 is accepted, but the same digits after a minus sign are not.
      if (AValue == std::numeric_limits<Int64>::min()) return false;
      AValue = -AValue;
    }
    return true;
  }
  for (char C : AText) {
    const auto Digit = static_cast<std::uint64_t>(C - '0');
    // Tests before multiplying, since an unsigned product would wrap silently and could pass the
    // limit check below.
    if (Magnitude > (std::numeric_limits<std::uint64_t>::max() - Digit) / 10) return false;
    Magnitude = Magnitude * 10 + Digit;
  }
  // The negative range reaches one further: -9223372036854775808 is accepted, 9223372036854775808
  // is not. The negation is done unsigned because this magnitude does not fit a positive Int64.
  const std::uint64_t Limit = static_cast<std::uint64_t>(std::numeric_limits<Int64>::max()) + (Negative ? 1 : 0);
  if (Magnitude > Limit) return false;
  AValue = Negative ? static_cast<Int64>(0 - Magnitude) : static_cast<Int64>(Magnitude);
  return true;
}

}  // namespace

VCL_IMPLEMENT_CLASS(TReader, TFiler)

TReader::TReader(TStream* AStream) {
  // The stream is read to its end here but not parsed, so a malformed text is reported by
  // ReadRootComponent and not by the constructor. A count of zero or less ends the loop.
  if (!AStream) throw EReadError("A reader needs a stream");
  char Buffer[65536];
  for (LongInt Count; (Count = AStream->Read(Buffer, sizeof(Buffer))) > 0;)
    FText.append(Buffer, static_cast<std::size_t>(Count));
}

TReader::~TReader() = default;

// The parser exists from the start of ReadRootComponent on. Value methods called earlier, such as
// ReadInteger, end in this error instead of using a null pointer.
TParser& TReader::Parser() const {
  if (!FParser) throw EReadError("No form is being read");
  return *FParser;
}

void TReader::Fail(int ALine, const AnsiString& AMessage) const {
  throw EReadError("Line " + std::to_string(ALine) + ": " + AMessage);
}

// Runs code of the components (constructors, setters, custom readers). Their failures become EReadError
// naming the line and the property; the reader's own errors pass unchanged.
template <class Fn>
auto TReader::Guarded(int ALine, const AnsiString& AContext, Fn&& AFn) -> decltype(AFn()) {
  // The order of the handlers matters: EParserError is itself an EReadError and already starts
  // with its line, so it must be caught first or it would be given a second "Line n" prefix.
  try {
    return AFn();
  } catch (const EParserError&) {
    throw;
  } catch (const Exception& E) {
    Fail(ALine, "Error reading " + AContext + ": " + E.GetMessage());
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  } catch (const std::exception& E) {
    // Only the library's own exceptions leave the reader.
    Fail(ALine, "Error reading " + AContext + ": " + E.what());
  }
}

// ----- components -----

TComponent* TReader::ReadRootComponent(TComponent* ARoot, TComponent* AOwner) {
  // FText is moved into the parser below, so there is nothing left for a second read.
  if (FParser) throw EReadError("The reader has already read a form");
  FParser = std::make_unique<TParser>(std::move(FText));
  // Kept for later messages; by the time the header has been read, the parser stands on a later
  // token.
  const int Line = Parser().SourceLine();
  if (IsUnsupportedBlock(Parser())) UnsupportedBlock();
  Parser().SkipIdent("object");
  AnsiString Name, ClassName;
  ReadHeader(Name, ClassName);

  TComponent* Root = ARoot;
  if (Root) {
    bool Fits = false;
    // Walks up from the root's own class, so the form may name that class or an ancestor of it. A
    // form written for a base class can thus be read into an instance of a derived one.
    for (TClass C = Root->ClassType(); C && !Fits; C = C->ClassParent()) Fits = SameText(C->Name(), ClassName);
    if (!Fits) Fail(Line, "The form holds a " + ClassName + ", which a " + Root->ClassName() + " is not");
  } else {
    Root = CreateComponent(ClassName, AOwner, Line);
  }
  // Set before the body is read: children are created with FRoot as owner, and event methods and
  // component names are looked up in it.
  FRoot = Root;
  try {
    BeginLoading(Root);
    if (!Name.empty()) Guarded(Line, "object " + Name, [&] { Root->SetName(Name); });
    ReadBody(Root);
    if (Parser().Token() != toEOF) Parser().Expected("end of file");
    // References are set while csReading is still on, and before Loaded, so a Loaded method
    // already finds them in place.
    ResolveFixups();
    const std::vector<TComponent*> Components = FLoaded;
    // Two passes: csReading is off for the whole list before the first Loaded runs, so a Loaded
    // method that touches another component of the form does not find it still reading.
    for (TComponent* Component : Components) Component->SetComponentStateFlag(csReading, false);
    for (TComponent* Component : Components) Component->Loaded();
  } catch (...) {
    // Loaded may not have run for these components, so both flags are taken off here. This comes
    // before the deletions below, while the pointers are still valid.
    for (TComponent* Component : FLoaded) {
      Component->SetComponentStateFlag(csReading, false);
      Component->SetComponentStateFlag(csLoading, false);
    }
    FLoaded.clear();
    FFixups.clear();
    FRoot = nullptr;
    std::vector<TComponent*> Created;
    Created.swap(FCreated);
    // A root made here is deleted and, as the owner, takes its children with it. A root passed in
    // belongs to the caller and stays, so the children are deleted one by one, last made first,
    // which puts nested objects before their parents. Properties already set on the caller's root
    // are not restored.
    if (Root != ARoot) {
      delete Root;
    } else {
      for (auto It = Created.rbegin(); It != Created.rend(); ++It) delete *It;
    }
    throw;
  }
  FLoaded.clear();
  FCreated.clear();
  FFixups.clear();
  FCollections.clear();
  return Root;
}

// Accepts "Button1: TButton" and plain "TButton". The first identifier can be judged only after
// looking for the colon; without one it is the class, and the name comes back empty.
void TReader::ReadHeader(AnsiString& AName, AnsiString& AClassName) {
  AnsiString First = Parser().TakeIdent("component name");
  if (Parser().IsSymbol(':')) {
    Parser().NextToken();
    AName = std::move(First);
    AClassName = Parser().TakeIdent("class name");
  } else {
    AName.clear();
    AClassName = std::move(First);
  }
  // The child position that other writers give after the header ("[2]") orders children of an
  // inherited form, which this reader does not read: it is checked and skipped.
  if (Parser().IsSymbol('[')) {
    Parser().NextToken();
    if (Parser().Token() != toInteger) Parser().Expected("child position");
    ReadIntegerToken();
    Parser().SkipSymbol(']');
  }
}

void TReader::UnsupportedBlock() const {
  Parser().Error("'" + Parser().TokenString() +
                 "' blocks (forms inherited from other forms, frames) are not supported: only 'object' blocks");
}

// Counts one open level for the lifetime of the object. The test comes before the increment: a
// constructor that throws gets no destructor call, so the count stays balanced. With 200 levels
// open, the next one is refused; the root block takes no level.
TReader::TNestingLevel::TNestingLevel(TReader& AReader, int ALine, const char* AWhat) : FReader(AReader) {
  if (FReader.FNesting >= MaxNesting) FReader.Fail(ALine, AnsiString(AWhat) + " nested too deeply");
  ++FReader.FNesting;
}

TReader::TNestingLevel::~TNestingLevel() {
  --FReader.FNesting;
}

TComponent* TReader::CreateComponent(const AnsiString& AClassName, TComponent* AOwner, int ALine) {
  // Separates two failures: a class name that is not registered, and one that is registered but
  // does not belong to a component. The constructor runs under Guarded because it is component
  // code.
  const TPersistentClass* Class = GetClass(AClassName);
  if (!Class) throw EClassNotFound("Line " + std::to_string(ALine) + ": Class " + AClassName + " not found");
  const TComponentClass* ComponentClass = TComponentClass::Of(Class);
  if (!ComponentClass) Fail(ALine, "Class " + AClassName + " is not a component class");
  return Guarded(ALine, "a " + AClassName, [&] { return ComponentClass->Create(AOwner); });
}

// Marks the component before its properties are set, so setters can tell loading from ordinary
// use, and enters it in the list from which ReadRootComponent later clears the flags and calls
// Loaded.
void TReader::BeginLoading(TComponent* AComponent) {
  AComponent->SetComponentStateFlag(csLoading, true);
  AComponent->SetComponentStateFlag(csReading, true);
  FLoaded.push_back(AComponent);
}

// Reads up to and including the matching "end"; the header must already be consumed. Properties
// have to come before child objects: after the first child, another identifier is an error.
void TReader::ReadBody(TComponent* AComponent) {
  bool Children = false;
  // Taken once, for messages; an unnamed component is shown by its class.
  const AnsiString Context = AComponent->GetName().empty() ? AComponent->ClassName() : AComponent->GetName();
  for (;;) {
    if (Parser().IsIdent("end")) {
      Parser().NextToken();
      return;
    }
    if (Parser().IsIdent("object")) {
      Children = true;
      ReadChild(AComponent);
    } else if (IsUnsupportedBlock(Parser())) {
      UnsupportedBlock();
    } else if (Parser().Token() == toIdent && !Children) {
      ReadProperty(AComponent, Context);
    } else {
      Parser().Expected(Children ? "'object' or 'end'" : "property name, 'object' or 'end'");
    }
  }
}

void TReader::ReadChild(TComponent* AParent) {
  const int Line = Parser().SourceLine();
  const TNestingLevel Level(*this, Line, "Objects");
  Parser().NextToken();
  AnsiString Name, ClassName;
  ReadHeader(Name, ClassName);
  // The owner is the root at any depth, while AParent becomes the parent. This lets FindReference
  // find a deeply nested component by its plain name through the root.
  TComponent* Child = CreateComponent(ClassName, FRoot, Line);
  // Recorded at once, so the cleanup in ReadRootComponent also covers a child whose name, parent
  // or body fails.
  FCreated.push_back(Child);
  BeginLoading(Child);
  const AnsiString Context = "object " + (Name.empty() ? ClassName : Name);
  if (!Name.empty()) Guarded(Line, Context, [&] { Child->SetName(Name); });
  Guarded(Line, Context, [&] { Child->SetParentComponent(AParent); });
  ReadBody(Child);
}

// ----- properties -----

void TReader::ReadProperty(TPersistent* AInstance, const AnsiString& AContext) {
  TParser& P = Parser();
  const int Line = P.SourceLine();
  std::vector<AnsiString> Path{P.TakeIdent("property name")};
  while (P.IsSymbol('.')) {
    P.NextToken();
    Path.push_back(P.TakeIdent("property name"));
  }
  P.SkipSymbol('=');

  TPersistent* Target = AInstance;
  AnsiString Context = AContext;
  // Follows the path up to its last name. For "Font.Name = 'Arial'" the loop moves Target to the
  // Font object, and Name is then set on that object. Each step must be an object property that
  // currently holds an object, as nothing is created here.
  for (std::size_t I = 0; I + 1 < Path.size(); ++I) {
    const TPropInfo* Prop = Target->PersistentClassType()->FindProperty(Path[I]);
    if (!Prop) Fail(Line, "Property " + Path[I] + " does not exist in " + Target->ClassName());
    if (Prop->Kind() != tkClass) Fail(Line, "Property " + Path[I] + " of " + Target->ClassName() + " is not an object");
    auto* Sub = dynamic_cast<TPersistent*>(Prop->GetObj(Target));
    if (!Sub) Fail(Line, "Property " + Path[I] + " of " + Target->ClassName() + " holds no object");
    // A sub-component read inline is loading as the components the reader makes are, and is told
    // Loaded with them.
    if (auto* Component = dynamic_cast<TComponent*>(Sub);
        Component && std::find(FLoaded.begin(), FLoaded.end(), Component) == FLoaded.end())
      BeginLoading(Component);
    Target = Sub;
    Context += "." + Path[I];
  }
  const AnsiString& Name = Path.back();
  Context += "." + Name;
  const TPropInfo* Prop = Target->PersistentClassType()->FindProperty(Name);
  // A published property that is not marked skNever is read directly. For one that is,
  // DefineProperties gets the first chance, since a custom reader may use the same name; if none
  // claims it, the published property is set after all.
  if (Prop && Prop->Stored != skNever)
    ReadPropValue(Target, *Prop, Context, Line);
  else if (ReadDefined(Target, Name, Context, Line))
    return;
  else if (Prop)
    ReadPropValue(Target, *Prop, Context, Line);
  else
    Fail(Line, "Property " + Name + " does not exist in " + Target->ClassName());
}

void TReader::ReadPropValue(TPersistent* AInstance, const TPropInfo& AProp, const AnsiString& AContext, int ALine) {
  TParser& P = Parser();
  const TTypeInfo* Type = AProp.PropType;
  // Class properties are left out of this test, because a collection is filled in place and needs
  // no setter. Component references check for SetObj further down.
  if (AProp.Kind() != tkClass && !AProp.IsWritable())
    Fail(ALine, AnsiString("Property ") + AProp.Name + " is read-only");
  switch (AProp.Kind()) {
    case tkInteger:
    case tkInt64: {
      const auto* Int = static_cast<const TIntegerTypeInfo*>(Type);
      Int64 Value = 0;
      if (P.Token() == toIdent) {
        // An identifier is accepted where the type knows it as a named constant; its value still
        // passes the range check below.
        if (!Int->IdentToInt(P.TokenString(), Value))
          Fail(ALine, "Invalid value " + P.TokenString() + " for property " + AProp.Name);
        P.NextToken();
      } else {
        if (P.Token() != toInteger) P.Expected("integer value");
        Value = ReadIntegerToken();
      }
      if (Value < Int->MinValue() || Value > Int->MaxValue())
        Fail(ALine, "Value " + std::to_string(Value) + " out of range for property " + AProp.Name + " (" +
                        std::to_string(Int->MinValue()) + ".." + std::to_string(Int->MaxValue()) + ")");
      Guarded(ALine, AContext, [&] { SetOrdProp(AInstance, AProp, Value); });
      return;
    }
    case tkChar: {
      const AnsiString Value = ReadString();
      // Counts bytes after decoding, so #65 and 'A' both qualify, while an empty string does not.
      if (Value.size() != 1)
        Fail(ALine,
             "Invalid value " + QuotedFormString(Value) + " for property " + AProp.Name + ": one character expected");
      // Without the unsigned cast, a character such as #232 could reach the setter as a negative
      // number.
      Guarded(ALine, AContext, [&] { SetOrdProp(AInstance, AProp, static_cast<unsigned char>(Value[0])); });
      return;
    }
    case tkEnumeration: {
      const auto* Enum = static_cast<const TEnumTypeInfo*>(Type);
      if (P.Token() != toIdent) P.Expected(Enum->Name() + " value");
      const Integer Value = Enum->GetEnumValue(P.TokenString());
      if (Value < 0)
        Fail(ALine, "Invalid value " + P.TokenString() + " for property " + AProp.Name + ": " + Enum->NameList() +
                        " expected");
      P.NextToken();
      Guarded(ALine, AContext, [&] { SetOrdProp(AInstance, AProp, Value); });
      return;
    }
    case tkSet: {
      const TEnumTypeInfo* Enum = static_cast<const TSetTypeInfo*>(Type)->CompType();
      P.SkipSymbol('[');
      // One bit per element: elements with ordinals 0 and 2 give 1 + 4 = 5. Naming an element
      // twice changes nothing, and "[]" leaves 0.
      std::uint32_t Bits = 0;
      if (!P.IsSymbol(']'))
        for (;;) {
          if (P.Token() != toIdent) P.Expected(Enum->Name() + " value");
          const Integer Element = Enum->GetEnumValue(P.TokenString());
          if (Element < 0)
            Fail(P.SourceLine(), "Invalid element " + P.TokenString() + " of property " + AProp.Name + ": " +
                                     Enum->NameList() + " expected");
          Bits |= std::uint32_t{1} << Element;
          P.NextToken();
          if (!P.IsSymbol(',')) break;
          // Back at the top an element is required, so a comma directly before ']' is an error.
          P.NextToken();
        }
      if (!P.IsSymbol(']')) P.Expected("',' or ']'");
      P.NextToken();
      Guarded(ALine, AContext, [&] { SetOrdProp(AInstance, AProp, Bits); });
      return;
    }
    case tkFloat: {
      Extended Value = 0;
      // The text is read in the property's own type, because the length of a hexadecimal image
      // depends on it and the value should be rounded once, to that precision.
      switch (static_cast<const TFloatTypeInfo*>(Type)->FloatType()) {
        case ftSingle: Value = ReadFloatToken<float>(); break;
        case ftDouble: Value = ReadFloatToken<double>(); break;
        case ftExtended: Value = ReadFloatToken<Extended>(); break;
      }
      Guarded(ALine, AContext, [&] { SetFloatProp(AInstance, AProp, Value); });
      return;
    }
    case tkString: {
      const AnsiString Value = ReadString();
      Guarded(ALine, AContext, [&] { SetStrProp(AInstance, AProp, Value); });
      return;
    }
    case tkClass: {
      const TClass Class = static_cast<const TClassTypeInfo*>(Type)->ClassType();
      // Items go into the collection that the instance already holds; the property itself is not
      // assigned.
      if (P.IsSymbol('<')) {
        auto* Collection = dynamic_cast<TCollection*>(AProp.GetObj(AInstance));
        if (!Collection) Fail(ALine, AnsiString("Property ") + AProp.Name + " is not a collection");
        ReadCollection(Collection, AContext);
        return;
      }
      // Passes on a component reference given as an identifier. The other cases end here, each
      // with a message saying what that kind of property expects.
      if (!Class->InheritsFrom(TComponent::StaticClass()) || P.Token() != toIdent) {
        if (Class->InheritsFrom(TCollection::StaticClass())) P.Expected("'<'");
        if (Class->InheritsFrom(TComponent::StaticClass())) P.Expected("component name");
        Fail(ALine, AnsiString("Property ") + AProp.Name + " is an object: give its properties as " + AProp.Name +
                        ".<name> = <value>");
      }
      if (!AProp.SetObj) Fail(ALine, AnsiString("Property ") + AProp.Name + " is read-only");
      if (P.IsIdent("nil")) {
        P.NextToken();
        Guarded(ALine, AContext, [&] { SetObjectProp(AInstance, AProp, nullptr); });
        return;
      }
      AnsiString Name = P.TakeIdent("component name");
      while (P.IsSymbol('.')) {
        P.NextToken();
        Name += '.';
        Name += P.TakeIdent("component name");
      }
      // Stored instead of set, as the component may come later in the text. The entry keeps
      // pointers to the instance and the property, so both must still exist when ResolveFixups
      // runs.
      FFixups.push_back({AInstance, &AProp, Name, ALine, AContext});
      return;
    }
    case tkMethod: {
      if (P.Token() != toIdent) P.Expected("method name");
      if (P.IsIdent("nil")) {
        P.NextToken();
        Guarded(ALine, AContext, [&] { SetMethodProp(AInstance, AProp, FRoot, nullptr); });
        return;
      }
      const AnsiString Name = P.TakeIdent("method name");
      // Events are bound to published methods of the root, even for a deeply nested component. The
      // signatures must match, because the event would otherwise call the method with the wrong
      // parameters.
      const TPublishedMethod* Method = FRoot->PersistentClassType()->FindMethod(Name);
      if (!Method) Fail(ALine, "Method " + Name + " not found in " + FRoot->ClassName());
      if (*Method->Signature != static_cast<const TMethodTypeInfo*>(Type)->Signature())
        Fail(ALine, "Method " + Name + " does not have the parameters of event " + AProp.Name);
      Guarded(ALine, AContext, [&] { SetMethodProp(AInstance, AProp, FRoot, Method); });
      return;
    }
  }
}

bool TReader::ReadDefined(TPersistent* AInstance, const AnsiString& AName, const AnsiString& AContext, int ALine) {
  // Remembered to see whether a custom reader consumed something. One that takes no token would
  // leave the value to be read as the next property name.
  const std::size_t Position = Parser().SourcePos();
  // Passes the wanted name to DefineProperty and DefineBinaryProperty, which AInstance calls back
  // with the names it supports. The one that matches reads the value and sets FDefinedFound.
  FDefinedName = AName;
  FDefinedFound = false;
  try {
    Guarded(ALine, AContext, [&] { AInstance->DefineProperties(this); });
  } catch (...) {
    FDefinedName.clear();
    throw;
  }
  FDefinedName.clear();
  if (FDefinedFound && Parser().SourcePos() == Position) Fail(ALine, "Property " + AName + " read no value");
  return FDefinedFound;
}

void TReader::DefineProperty(const AnsiString& AName, const TReaderProc& AReadData, const TWriterProc&, bool) {
  // DefineProperties offers its names in turn; those that do not match, and those after the match,
  // are passed over.
  if (FDefinedFound || FDefinedName.empty() || !SameText(AName, FDefinedName)) return;
  FDefinedFound = true;
  // Cleared before the custom code runs, so a further DefineProperty call made from it does not
  // match again.
  FDefinedName.clear();
  if (!AReadData) throw EReadError("Property " + AName + " cannot be read");
  AReadData(this);
}

void TReader::DefineBinaryProperty(const AnsiString& AName, const TStreamProc& AReadData, const TStreamProc&, bool) {
  if (FDefinedFound || FDefinedName.empty() || !SameText(AName, FDefinedName)) return;
  FDefinedFound = true;
  FDefinedName.clear();
  TParser& P = Parser();
  if (P.Token() != toBinary) P.Expected("binary data");
  if (!AReadData) throw EReadError("Property " + AName + " cannot be read");
  // The bytes are copied into a stream before NextToken clears the token string. The token is
  // consumed here, so AReadData gets the data alone and may leave part of it unread.
  TMemoryStream Data;
  Data.WriteBuffer(P.TokenString().data(), static_cast<LongInt>(P.TokenString().size()));
  Data.SetPosition(0);
  P.NextToken();
  AReadData(&Data);
}

// Expects the parser on '<' and reads "item ... end" groups up to '>'. Existing items are removed
// first, so the form replaces the content instead of adding to it.
void TReader::ReadCollection(TCollection* ACollection, const AnsiString& AContext) {
  TParser& P = Parser();
  const int Line = P.SourceLine();
  const TNestingLevel Level(*this, Line, "Collections");
  P.NextToken();
  // Items of a collection read twice would be freed under pending references.
  if (std::find(FCollections.begin(), FCollections.end(), ACollection) != FCollections.end())
    Fail(Line, "Collection " + AContext + " given twice");
  FCollections.push_back(ACollection);
  // Paired with one EndUpdate on either way out. On success that call is guarded, since it may run
  // component code whose failure needs a line and a property name.
  ACollection->BeginUpdate();
  try {
    Guarded(Line, AContext, [&] { ACollection->Clear(); });
    for (Integer Index = 0; !P.IsSymbol('>'); ++Index) {
      const int ItemLine = P.SourceLine();
      if (!P.IsIdent("item")) P.Expected("'item' or '>'");
      P.NextToken();
      // Gives messages a position, for example "Grid1.Columns[0]", counted from 0.
      const AnsiString ItemContext = AContext + "[" + std::to_string(Index) + "]";
      TCollectionItem* Item = Guarded(ItemLine, ItemContext, [&] { return ACollection->Add(); });
      while (!P.IsIdent("end")) {
        if (P.Token() != toIdent) P.Expected("property name or 'end'");
        ReadProperty(Item, ItemContext);
      }
      P.NextToken();
    }
    P.NextToken();
  } catch (...) {
    ACollection->EndUpdate();
    throw;
  }
  Guarded(Line, AContext, [&] { ACollection->EndUpdate(); });
}

// Runs after the whole text has been read, when a component can be found wherever its block stood.
// The class is checked before the setter is called, and messages use the line of the reference,
// not the end of the file.
void TReader::ResolveFixups() {
  for (const TFixup& Fixup : FFixups) {
    TComponent* Component = FindReference(Fixup.Name);
    if (!Component) Fail(Fixup.Line, "Component " + Fixup.Name + " not found (referenced by " + Fixup.Context + ")");
    const TClass Class = static_cast<const TClassTypeInfo*>(Fixup.Prop->PropType)->ClassType();
    if (!Component->InheritsFrom(Class))
      Fail(Fixup.Line, "Component " + Fixup.Name + " is a " + Component->ClassName() + ", not a " + Class->ClassName() +
                           " (referenced by " + Fixup.Context + ")");
    Guarded(Fixup.Line, Fixup.Context, [&] { SetObjectProp(Fixup.Instance, *Fixup.Prop, Component); });
  }
  FFixups.clear();
}

// Resolves a dotted name part by part. For "Form1.Edit1" the first part matches the root and the
// second is looked up in it; a plain "Edit1" is looked up in the root directly. Case does not
// matter when comparing with the root's name.
TComponent* TReader::FindReference(const AnsiString& AName) const {
  std::size_t Start = 0;
  TComponent* Found = nullptr;
  while (Start <= AName.size()) {
    std::size_t End = AName.find('.', Start);
    if (End == AnsiString::npos) End = AName.size();
    const std::string_view Part(AName.data() + Start, End - Start);
    if (!Found) {
      // The root first: a component it owns may carry the root's name.
      if (!FRoot->GetName().empty() && SameText(FRoot->GetName(), Part))
        Found = FRoot;
      else
        Found = FRoot->FindComponent(Part);
    } else {
      Found = Found->FindComponent(Part);
    }
    if (!Found) return nullptr;
    // After the last part this lies one beyond the size, which ends the loop.
    Start = End + 1;
  }
  return Found;
}

// ----- values -----

Int64 TReader::ReadIntegerToken() {
  TParser& P = Parser();
  Int64 Value = 0;
  if (!IntegerValue(P.TokenString(), Value)) P.Error("Integer " + P.TokenString() + " out of range");
  P.NextToken();
  return Value;
}

template <class F>
F TReader::ReadFloatToken() {
  TParser& P = Parser();
  const int Line = P.SourceLine();
  AnsiString Text;
  // Two hexadecimal digits for each byte, so a double has 16. For a double "$10" is therefore the
  // whole number 16, while a '$' with 16 digits goes to TextToFloat as an image.
  constexpr std::size_t ImageDigits = 2 * (std::is_same_v<F, Extended> ? ExtendedImageSize : sizeof(F));
  if (P.Token() == toInteger && P.TokenString().find('$') != AnsiString::npos &&
      P.TokenString().size() - P.TokenString().find('$') - 1 != ImageDigits) {
    // A hexadecimal integer, as other writers give a whole number; only the image's own number of
    // digits is the image that FloatToText writes.
    return static_cast<F>(ReadIntegerToken());
  }
  if (P.Token() == toInteger || P.Token() == toFloat) {
    Text = P.TokenString();
  } else if (P.IsSymbol('-')) {
    // The lexer joins '-' to digits and '$' but not to letters, so a negative INF or NAN arrives
    // as two tokens and is put together here.
    P.NextToken();
    if (!P.IsIdent("INF") && !P.IsIdent("NAN")) P.Expected("INF or NAN");
    Text = "-" + P.TokenString();
  } else if (P.IsIdent("INF") || P.IsIdent("NAN")) {
    Text = P.TokenString();
  } else {
    P.Expected("floating-point value");
  }
  F Value = 0;
  // Uses the saved line, since after a separate '-' the current token may stand on a later one.
  if (!TextToFloat(Text, Value)) P.ErrorAt(Line, "Invalid floating-point value " + Text);
  P.NextToken();
  return Value;
}

Int64 TReader::ReadInt64() {
  if (Parser().Token() != toInteger) Parser().Expected("integer value");
  return ReadIntegerToken();
}

Integer TReader::ReadInteger() {
  // ReadInt64 moves to the next token, so the line is saved for the range message.
  const int Line = Parser().SourceLine();
  const Int64 Value = ReadInt64();
  if (Value < std::numeric_limits<Integer>::min() || Value > std::numeric_limits<Integer>::max())
    Parser().ErrorAt(Line, "Integer " + std::to_string(Value) + " out of range");
  return static_cast<Integer>(Value);
}

bool TReader::ReadBoolean() {
  TParser& P = Parser();
  if (!P.IsIdent("True") && !P.IsIdent("False")) P.Expected("True or False");
  const bool Value = P.IsIdent("True");
  P.NextToken();
  return Value;
}

Extended TReader::ReadFloat() {
  return ReadFloatToken<Extended>();
}

AnsiString TReader::ReadString() {
  TParser& P = Parser();
  if (P.Token() != toString) P.Expected("string");
  AnsiString Value = P.TokenString();
  P.NextToken();
  // The lexer joins only parts that touch; pieces separated by blanks or line breaks need a '+',
  // as in 'ab' + 'cd', which gives abcd.
  while (P.IsSymbol('+')) {
    P.NextToken();
    if (P.Token() != toString) P.Expected("string");
    Value += P.TokenString();
    P.NextToken();
  }
  return Value;
}

AnsiString TReader::ReadIdent() {
  return Parser().TakeIdent();
}

void TReader::ReadListBegin() {
  Parser().SkipSymbol('(');
}

// Also true at the end of the text, so a loop that reads until EndOfList stops on an unclosed
// list; ReadListEnd then reports the missing ')'.
bool TReader::EndOfList() const {
  return Parser().IsSymbol(')') || Parser().Token() == toEOF;
}

void TReader::ReadListEnd() {
  Parser().SkipSymbol(')');
}

}  // namespace vcl
