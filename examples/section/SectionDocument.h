#pragma once
// The section document in a data file. Blocks:
//   1  the outline, a TRegionNodeList
//   2  the check points, a TXYPtList, then their names (a count and one string each)
//   3  the dimensions: a count, then one stored TKTKota each
//   4  the load, a TKTKacena
//   5  only in documents of the visual editor: a version word (0), the angle's parameters, the arc
//      tolerance, the steel grade and, for each check point, its number, report flag and label side
// The section's title is the data file's comment. The file carries the program identifier of the
// section program; a data file of another program is refused when it is opened.
#include <vector>

#include "lomaunit/datafile/DataFile.h"
#include "section/SectionModel.h"

namespace section {

// "LSEC" read as a little-endian number.
inline constexpr vcl::LongInt SectionProgramId = 0x4345534C;
inline constexpr vcl::Word SectionFileVersion = 1;

enum TSectionBlock : vcl::LongInt { sbOutline = 1, sbCheckPoints = 2, sbDimensions = 3, sbLoad = 4, sbEditor = 5 };

// A section file whose blocks are missing or do not hold what the section program stores.
class ESectionFile : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const noexcept override { return "ESectionFile"; }
};

// "outline", "check points", "dimensions", "load", "editor"; "block" for a number the program does not store.
const char* BlockName(vcl::LongInt ANumber) noexcept;

// What a reopened file holds, for the program's summary.
struct TDocumentInfo {
  vcl::LongInt ProgramId = 0;
  vcl::Word Version = 0;
  AnsiString Comment;
  struct TBlock {
    vcl::LongInt Number = 0;
    vcl::LongInt Size = 0;
  };
  std::vector<TBlock> Blocks;  // in table order
};

// Creates AFileName (code page 1250 path) with the section and closes it; raises on any failure.
void SaveSection(const TSection& ASection, const AnsiString& AFileName);
// Reads the section back (read-only), describing the file in AInfo; raises EDataManagerError for a
// file of another program or a damaged one, ESectionFile for a missing or malformed block.
TSection LoadSection(const AnsiString& AFileName, TDocumentInfo& AInfo);

}  // namespace section
