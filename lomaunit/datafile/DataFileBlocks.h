#pragma once
// TDataFileBlocks: a data manager's in-memory block table, a collection whose items are TInfoBlock
// records (heap records, not objects). An owning table releases its records; the manager's list of
// open blocks is a non-owning table over the same records.
//
// Stored form: the collection's (each item its 24 raw bytes, written with ReadPosition set to
// Position first), then this class's version word (0). The data file itself does not use it: its block
// table holds 16-byte entries.
#include "lomaunit/containers/VeyCollection.h"
#include "lomaunit/datafile/InfoBlock.h"

namespace loma {

class LOMA_UNIT_API TDataFileBlocks : public TVeyCollection {
  LOMA_DECLARE_CLASS()

 public:
  explicit TDataFileBlocks(TDispModeItem ADispMode = dmiDispItem);
  TDataFileBlocks(TStream* AStream, void*& AData);
  ~TDataFileBlocks() override;

  void Store(TStream* AStream) const override;

  // The record at AIndex (based index).
  TInfoBlock* Block(vcl::LongInt AIndex) const { return static_cast<TInfoBlock*>(GetItem(AIndex)); }
};

}  // namespace loma
