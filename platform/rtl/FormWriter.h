#pragma once
// TWriter: writes a component tree as a form file (FormLexer.h has the tokens):
//
//   object Form1: TMainForm
//     Caption = 'V'#253'po'#269'et'
//     Attr.Places = 5
//     Items = <
//       item
//         Width = 10
//       end>
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// Each component block holds its stored properties (published ones in table order, then custom ones),
// then the blocks of its children (TComponent::GetChildren). A property equal to its declared default is
// left out unless it is always stored; a read-only property is left out unless it is an object. An
// object's properties are written under its name (Attr.Places), a collection as < item ... end >. A
// component is written as a reference naming a component of the form (Button1, Holder.Inner), except a
// sub-component of the instance (csSubComponent), which is written inline like an object. References
// out of the form, to unnamed components, and handlers other than published methods of the form are not
// stored. Lines end with LF; indentation is two spaces per level; strings are ASCII with every other byte
// written as #nnn.
#include "platform/Export.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TCollection;
class TPersistent;

class LOMA_PLATFORM_API TWriter : public TFiler {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  // Writes to AStream at its position when WriteRootComponent completes.
  explicit TWriter(TStream* AStream);
  ~TWriter() override;

  void WriteRootComponent(TComponent* ARoot);

  void DefineProperty(const AnsiString& AName, const TReaderProc& AReadData, const TWriterProc& AWriteData,
                      bool AHasData) override;
  void DefineBinaryProperty(const AnsiString& AName, const TStreamProc& AReadData, const TStreamProc& AWriteData,
                            bool AHasData) override;

  // The value of a custom property: exactly one per property, or one list of values.
  void WriteInteger(Int64 AValue);
  void WriteBoolean(bool AValue);
  void WriteFloat(Extended AValue);
  void WriteString(const AnsiString& AValue);
  void WriteIdent(const AnsiString& AIdent);
  void WriteListBegin();
  void WriteListEnd();

 private:
  void WriteComponent(TComponent* AComponent);
  void WriteProperties(TPersistent* AInstance);
  void WriteProperty(TPersistent* AInstance, const TPropInfo& AProp);
  void WriteCollection(TCollection* ACollection);
  AnsiString ReferenceName(const TComponent* AComponent) const;
  void BeginProperty(const AnsiString& AName);
  void EndProperty();
  void WriteValue(const AnsiString& AText);
  void WriteStringValue(const AnsiString& AValue);
  AnsiString Indent(int AExtra = 0) const;

  TStream* FStream;
  AnsiString FText;
  AnsiString FPropPath;
  AnsiString FCustomName;
  int FIndent = 0;
  int FListDepth = 0;
  int FValues = 0;
};

// The text of a string value: printable ASCII between quotes (a quote doubled), other bytes as #nnn.
LOMA_PLATFORM_API AnsiString QuotedFormString(const AnsiString& AValue);

}  // namespace vcl
