#pragma once
// Helpers of the data file tests: file bytes, little-endian images, the documents a data file holds,
// and a recorder for failures that destructors report.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "lomaunit/datafile/DataFile.h"
#include "platform/rtl/DestructorError.h"

namespace loma::test {

inline std::string ReadFileBytes(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

inline void WriteFileBytes(const std::string& APath, const std::string& ABytes) {
  std::ofstream Out(APath, std::ios::binary | std::ios::trunc);
  Out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
}

inline std::string LE32(vcl::LongInt AValue) {
  std::string Out(4, '\0');
  std::memcpy(Out.data(), &AValue, 4);
  return Out;
}

inline vcl::LongInt Get32(const std::string& ABytes, std::size_t AOffset) {
  vcl::LongInt Value;
  std::memcpy(&Value, ABytes.data() + AOffset, 4);
  return Value;
}

inline void Put32(std::string& ABytes, std::size_t AOffset, vcl::LongInt AValue) {
  std::memcpy(ABytes.data() + AOffset, &AValue, 4);
}

// What a data file holds: its blocks in table order (number, bytes) and its comment.
struct TDocument {
  std::vector<std::pair<vcl::LongInt, std::string>> Blocks;
  vcl::AnsiString Comment;
  bool operator==(const TDocument&) const = default;
};

// The document of an open manager, read through OpenBlock and dmReadBuffer.
inline TDocument ReadDocument(TDataManager& AManager) {
  TDocument Doc;
  Doc.Comment = AManager.GetComment();
  const TDataFileBlocks& Blocks = AManager.GetBlocks();
  for (vcl::LongInt I = Blocks.GetFirstIndex(); I <= Blocks.GetLastIndex(); ++I) {
    const TInfoBlock Info = *Blocks.Block(I);
    std::string Bytes(static_cast<std::size_t>(Info.Size), '\0');
    if (Info.Size > 0) {
      EXPECT_TRUE(AManager.OpenBlock(Info.BlockNumber));
      AManager.dmReadBuffer(Bytes.data(), Info.Size, Info.BlockNumber);
      AManager.CloseBlock(Info.BlockNumber);
    }
    Doc.Blocks.emplace_back(Info.BlockNumber, Bytes);
  }
  return Doc;
}

inline TDocument ReadDocumentFile(const std::string& APath, vcl::LongInt AProgramId) {
  std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(APath, {AProgramId}));
  TDocument Doc = ReadDocument(*M);
  M->Close();
  return Doc;
}

// SetBlock; a stream that could not be stored stays with the caller, and is freed here.
inline void StoreOrFree(TDataManager& AManager, TDataStream*& AStream) {
  try {
    AManager.SetBlock(AStream);
  } catch (...) {
    delete AStream;
    AStream = nullptr;
    throw;
  }
}

// Stores ABytes as a new block.
inline void PutBlock(TDataManager& AManager, vcl::LongInt ANumber, const std::string& ABytes,
                     vcl::LongInt ARecordSize = 0) {
  TDataStream* S = nullptr;
  ASSERT_TRUE(AManager.AddBlock(ANumber, ARecordSize, S));
  S->WriteBuffer(ABytes.data(), static_cast<vcl::LongInt>(ABytes.size()));
  StoreOrFree(AManager, S);
  EXPECT_EQ(S, nullptr);
}

// Replaces the bytes of a registered block.
inline void ReplaceBlock(TDataManager& AManager, vcl::LongInt ANumber, const std::string& ABytes) {
  TDataStream* S = nullptr;
  ASSERT_TRUE(AManager.GetBlock(ANumber, S));
  S->SetSize(0);
  S->WriteBuffer(ABytes.data(), static_cast<vcl::LongInt>(ABytes.size()));
  StoreOrFree(AManager, S);
}

// Writes ADoc as a new data file.
inline void WriteDocumentFile(const std::string& APath, vcl::LongInt AProgramId, const TDocument& ADoc) {
  std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(APath, AProgramId, 1));
  for (const auto& [Number, Bytes] : ADoc.Blocks) PutBlock(*M, Number, Bytes);
  M->SetComment(ADoc.Comment);
  M->Close();
}

// Records what destructors report while it is installed.
class TDestructorErrors {
 public:
  TDestructorErrors() { FPrevious = vcl::SetDestructorErrorHandler(&Record); }
  ~TDestructorErrors() {
    vcl::SetDestructorErrorHandler(FPrevious);
    Messages().clear();
  }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> List;
    return List;
  }

 private:
  static void Record(const char* AClassName, const std::exception& AError) noexcept {
    const auto* E = dynamic_cast<const vcl::Exception*>(&AError);
    Messages().push_back(std::string(AClassName) + ": " + (E ? E->GetMessage() : std::string(AError.what())));
  }
  vcl::TDestructorErrorHandler FPrevious;
};

}  // namespace loma::test
