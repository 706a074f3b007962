#pragma once
// TReader: reads a form file (the syntax of FormLexer.h, the layout of FormWriter.h) into a component
// tree. Components are created by class name through the class registry and owned by the root; their
// properties are set through the published tables or the custom properties of DefineProperties;
// component references are resolved once the whole file is read, then every component read is told
// Loaded (csLoading is set until then).
//
// Object blocks and collections nest at most 200 levels deep (together); deeper text is refused with
// EReadError. A component reference resolves to the root when it names the root, else to a component
// the root owns. 'inherited' and 'inline' blocks (of forms inherited from other forms) are refused as
// not supported; the child position "[n]" after an object header is accepted and ignored. Where a
// float is expected, a hexadecimal integer gives its value (the 20, 16 or 8 digits of an Extended,
// double or float image are that image, see FloatText.h). Sub-components set inline (Holder.Inner.X =
// ...) are loading while the form is read and are told Loaded with the others.
//
// Errors name the line: EParserError for malformed text ("Line 3: '=' expected but 'end' found"),
// EClassNotFound for an unknown class, EReadError for an unknown property, a value that does not fit,
// an unresolved reference, and for a failure inside a component ("Line 7: Error reading
// Widget1.Items[0].Image: Stream read error"; a std::exception there gives its text the same way, and
// running out of memory raises EOutOfMemory). After an error no component made by the read stays
// alive: a root the reader created is freed with everything it owns, and in a given root the
// components the read created are freed (properties the read had already set stay set).
#include <memory>
#include <string>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormLexer.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TCollection;
class TPersistent;

class LOMA_PLATFORM_API TReader : public TFiler {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  // Takes the text from AStream's position to its end.
  explicit TReader(TStream* AStream);
  ~TReader() override;

  // Reads the form into ARoot, whose class must be the file's root class or a descendant of it, or,
  // without ARoot, into a new component of the file's root class owned by AOwner. Returns the root.
  TComponent* ReadRootComponent(TComponent* ARoot = nullptr, TComponent* AOwner = nullptr);

  void DefineProperty(const AnsiString& AName, const TReaderProc& AReadData, const TWriterProc& AWriteData,
                      bool AHasData) override;
  void DefineBinaryProperty(const AnsiString& AName, const TStreamProc& AReadData, const TStreamProc& AWriteData,
                            bool AHasData) override;

  // The value of a custom property.
  Int64 ReadInt64();
  Integer ReadInteger();
  bool ReadBoolean();
  Extended ReadFloat();
  AnsiString ReadString();
  AnsiString ReadIdent();
  void ReadListBegin();
  bool EndOfList() const;
  void ReadListEnd();

 private:
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    AnsiString Name;
    int Line;
    AnsiString Context;
  };

  TParser& Parser() const;
  void ReadHeader(AnsiString& AName, AnsiString& AClassName);
  TComponent* CreateComponent(const AnsiString& AClassName, TComponent* AOwner, int ALine);
  void BeginLoading(TComponent* AComponent);
  void ReadBody(TComponent* AComponent);
  void ReadChild(TComponent* AParent);
  void ReadProperty(TPersistent* AInstance, const AnsiString& AContext);
  void ReadPropValue(TPersistent* AInstance, const TPropInfo& AProp, const AnsiString& AContext, int ALine);
  bool ReadDefined(TPersistent* AInstance, const AnsiString& AName, const AnsiString& AContext, int ALine);
  void ReadCollection(TCollection* ACollection, const AnsiString& AContext);
  Int64 ReadIntegerToken();
  template <class F>
  F ReadFloatToken();
  void ResolveFixups();
  TComponent* FindReference(const AnsiString& AName) const;
  [[noreturn]] void Fail(int ALine, const AnsiString& AMessage) const;
  [[noreturn]] void UnsupportedBlock() const;
  // One level of nesting of object blocks or collections, refused beyond the bound.
  class TNestingLevel {
   public:
    TNestingLevel(TReader& AReader, int ALine, const char* AWhat);
    ~TNestingLevel();
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

   private:
    TReader& FReader;
  };
  template <class Fn>
  auto Guarded(int ALine, const AnsiString& AContext, Fn&& AFn) -> decltype(AFn());

  std::string FText;
  std::unique_ptr<TParser> FParser;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;
  std::vector<TCollection*> FCollections;
  AnsiString FDefinedName;
  bool FDefinedFound = false;
  int FNesting = 0;
};

}  // namespace vcl
