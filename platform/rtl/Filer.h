#pragma once
// TFiler, the common base of the form-file reader and writer. A persistent class that stores data the
// published properties cannot hold declares custom properties in its DefineProperties:
//
//   void TRange::DefineProperties(vcl::TFiler* AFiler) {
//     TParent::DefineProperties(AFiler);
//     AFiler->DefineProperty("Min", [this](vcl::TReader* R) { FMin = R->ReadFloat(); },
//                            [this](vcl::TWriter* W) { W->WriteFloat(FMin); }, true);
//     AFiler->DefineBinaryProperty("Image", [this](vcl::TStream* S) { ReadImage(S); },
//                                  [this](vcl::TStream* S) { WriteImage(S); }, true);
//   }
//
// The writer stores a custom property when its has-data flag is set, after the published properties,
// by calling its write procedure (which writes exactly one value); the reader calls the read procedure
// when the file names the property. A binary property's procedures read and write a memory stream
// whose bytes the file holds as { hex }.
#include "platform/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TComponent;
class TReader;
class TWriter;

using TReaderProc = TDelegate<void(TReader* AReader)>;
using TWriterProc = TDelegate<void(TWriter* AWriter)>;
using TStreamProc = TDelegate<void(TStream* AStream)>;

class LOMA_PLATFORM_API TFiler : public TObject {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  ~TFiler() override;
  virtual void DefineProperty(const AnsiString& AName, const TReaderProc& AReadData, const TWriterProc& AWriteData,
                              bool AHasData) = 0;
  virtual void DefineBinaryProperty(const AnsiString& AName, const TStreamProc& AReadData,
                                    const TStreamProc& AWriteData, bool AHasData) = 0;
  // The root component of the form being read or written (nil before it is known).
  TComponent* GetRoot() const noexcept { return FRoot; }

 protected:
  TFiler() = default;
  TComponent* FRoot = nullptr;
};

}  // namespace vcl
