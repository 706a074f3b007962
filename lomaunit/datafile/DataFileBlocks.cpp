#include "lomaunit/datafile/DataFileBlocks.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TDataFileBlocks, TVeyCollection)

namespace {

void* LoadInfoBlock(TStream* AStream, void*&) {
  auto* Info = new TInfoBlock;
  try {
    AStream->ReadBuffer(Info, sizeof(TInfoBlock));
  } catch (...) {
    delete Info;
    throw;
  }
  return Info;
}

void StoreInfoBlock(const TVeyCollection&, TStream* AStream, const void* AItem) {
  // The table's records are its own heap records; storing resets the saved read position.
  auto* Info = static_cast<TInfoBlock*>(const_cast<void*>(AItem));
  Info->ReadPosition = Info->Position;
  AStream->WriteBuffer(Info, sizeof(TInfoBlock));
}

void ClearInfoBlock(void* AItem) {
  delete static_cast<TInfoBlock*>(AItem);
}

constexpr TCollectionItemOps kInfoBlockOps{LoadInfoBlock, StoreInfoBlock, ClearInfoBlock, sizeof(TInfoBlock)};

}  // namespace

TDataFileBlocks::TDataFileBlocks(TDispModeItem ADispMode)
    : TVeyCollection(ADispMode, kInfoBlockOps, TClassError::Making<EVeyCollectionError>(this, StaticClass())) {}

TDataFileBlocks::TDataFileBlocks(TStream* AStream, void*& AData)
    : TVeyCollection(AStream, AData, dmiDispItem, kInfoBlockOps,
                     TClassError::Making<EVeyCollectionError>(this, StaticClass())) {
  ReadVersion(AStream);  // a failure here still runs the base destructor, which releases the records
}

TDataFileBlocks::~TDataFileBlocks() {
  Clear();
}

void TDataFileBlocks::Store(TStream* AStream) const {
  TVeyCollection::Store(AStream);
  WriteVersion(AStream, 0);
}

}  // namespace loma
