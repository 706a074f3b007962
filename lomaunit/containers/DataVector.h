#pragma once
// TDataVector: the registered data vector that applications use. It adds its own version word (0)
// after the items of the stored form, so a stored vector of three 4-byte items takes 55 bytes.
#include "lomaunit/containers/CustomDataVector.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EDataVectorError, vcl::Exception, "")

class LOMA_UNIT_API TDataVector : public TCustomDataVector {
  LOMA_DECLARE_CLASS()

 public:
  explicit TDataVector(vcl::LongInt ASizeItem);
  TDataVector(TStream* AStream, void*& AData);
  ~TDataVector() override;

  void Store(TStream* AStream) const override;
  [[noreturn]] void Error(const AnsiString& AMsg) const override;

 protected:
  TDataVector(vcl::LongInt ASizeItem, const TClassError& AError);
  TDataVector(TStream* AStream, void*& AData, const TClassError& AError);
};

// A new empty TDataVector of ASizeItem-byte items; the caller owns it.
LOMA_UNIT_API TDataVector* CreateDataVector(vcl::LongInt ASizeItem);
// StoreStream and LoadStream: the loaded object is of whatever class the stream names.
LOMA_UNIT_API void StoreDataVector(TStream* AStream, const TCustomDataVector* AVector);
LOMA_UNIT_API TLomaObject* LoadDataVector(TStream* AStream, void*& AData);

}  // namespace loma
