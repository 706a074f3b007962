/*
 * Checks T2DExtendedArray, a two-dimensional array of 10-byte floating-point values, for its
 * element addressing, its stored form and its refusal of bad sizes and short streams. Stored turns
 * an array into its byte image, and LoadDirect rebuilds an array from such an image through the
 * stream constructor. The image holds the class name, two version numbers, IndexBase, Rows and
 * Cols, then the values, so the tests that feed the constructor by hand leave the name out.
 */
#include "lomaunit/containers/ExtendedArray2D.h"

#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using vcl::TMemoryStream;

namespace {

std::string Stored(const T2DExtendedArray& AArray) {
  TMemoryStream S;
  AArray.Store(&S);
  return Bytes(S);
}

// Calls the stream constructor itself instead of going through the registry. The stream has to
// stand just behind the class name when the constructor starts, and the position check shows that
// it reads the image to the last byte.
std::unique_ptr<T2DExtendedArray> LoadDirect(const std::string& AImage) {
  TMemoryStream S;
  S.WriteBuffer(AImage.data(), static_cast<vcl::LongInt>(AImage.size()));
  S.SetPosition(0);
  ReadString(&S);  // the class name; the class is not registered
  void* Data = nullptr;
  auto Result = std::make_unique<T2DExtendedArray>(&S, Data);
  EXPECT_EQ(S.GetPosition(), S.GetSize());
  return Result;
}

TEST(ExtendedArray2D, PositionsAreColumnByColumnAndOnlyThePositionIsChecked) {
  T2DExtendedArray A(2, 3, 1);
  A.SetItem(2, 1, 21);
  A.SetItem(1, 2, 12);
  // Position (3 - 1) * 2 + (2 - 1) = 5: the columns before this one times Rows, plus the row
  // offset.
  A.SetItem(2, 3, 23);
  EXPECT_EQ(A.GetValues()[1], 21.0L);
  EXPECT_EQ(A.GetValues()[2], 12.0L);
  EXPECT_EQ(A.GetValues()[5], 23.0L);
  EXPECT_EQ(A.GetItem(1, 1), 0.0L);
  EXPECT_EQ(A.GetItem(3, 1), 12.0L);  // row 3 of column 1 is row 1 of column 2

  struct TCase {
    vcl::Integer Base, Row, Col;
    bool Valid;
  } Cases[] = {
      {1, 1, 4, false}, {1, 0, 1, false}, {1, 1, 0, false},  {1, 7, 1, false}, {1, 6, 1, true}, {0, 0, 0, true},
      {0, 1, 2, true},  {0, 0, 3, false}, {0, -1, 0, false}, {0, 2, 2, false}, {7, 1, 1, true},  // any base other than
                                                                                                 // 0 counts from 1
  };
  // Six values give positions 0 to 5. With base 0, row 1 of column 2 is 2 * 2 + 1 = 5 and passes,
  // while row 2 of column 2 is 6 and fails.
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Base << ": " << C.Row << ", " << C.Col);
    T2DExtendedArray B(2, 3, C.Base);
    if (C.Valid) {
      B.SetItem(C.Row, C.Col, 5);
      EXPECT_EQ(B.GetItem(C.Row, C.Col), 5.0L);
    } else {
      EXPECT_THROW(B.GetItem(C.Row, C.Col), vcl::ERangeError);
      EXPECT_THROW(B.SetItem(C.Row, C.Col, 5), vcl::ERangeError);
    }
  }
  // (2147483647 - 1) * 2 does not fit 32 bits, so the calculation fails before there is a position
  // to check against the range.
  EXPECT_THROW(A.GetItem(1, std::numeric_limits<vcl::Integer>::max()), vcl::EIntOverflow);
}

TEST(ExtendedArray2D, StoredFormAndDirectLoading) {
  T2DExtendedArray A(1, 2, 0);
  A.SetItem(0, 0, 1);
  A.SetItem(0, 1, 2);
  EXPECT_EQ(Hex(Stored(A)),
            "10 00 00 00 54 32 44 45 78 74 65 6E 64 65 64 41 72 72 61 79 "  // "T2DExtendedArray"
            "00 00 00 00 00 00 00 00 "                                      // base and own version
            "00 00 00 00 01 00 00 00 02 00 00 00 "                          // IndexBase, Rows, Cols
            "00 00 00 00 00 00 00 80 FF 3F 00 00 00 00 00 00 00 80 00 40");

  T2DExtendedArray B(2, 3, 1);
  // Negative zero compares equal to zero, so only the byte comparison of the two images shows that
  // its sign survives.
  B.SetItem(2, 3, -0.0L);
  B.SetItem(1, 2, 12);
  const std::string Image = Stored(B);
  EXPECT_EQ(Image.size(), 20u + 8 + 12 + 60);
  const auto Back = LoadDirect(Image);
  EXPECT_EQ(Back->GetRows(), 2);
  EXPECT_EQ(Back->GetCols(), 3);
  EXPECT_EQ(Back->GetIndexBase(), 1);
  EXPECT_EQ(Stored(*Back), Image);

  const auto Empty = LoadDirect(Stored(T2DExtendedArray(0, 5, 0)));
  EXPECT_EQ(Empty->GetValues(), nullptr);
  EXPECT_THROW(Empty->GetItem(0, 0), vcl::ERangeError);

  // Not registered: the registry cannot load it, and so cannot copy it.
  TMemoryStream S;
  TLomaObject::StoreStream(&S, &A);
  S.SetPosition(0);
  EXPECT_THROW(TLomaObject::LoadStream(&S), ELomaException);
  EXPECT_THROW(delete A.CopyObject(), ELomaException);
}

TEST(ExtendedArray2D, BadSizesAreRefusedBeforeAllocating) {
  EXPECT_THROW(T2DExtendedArray(-1, 2, 0), vcl::ERangeError);
  EXPECT_THROW(T2DExtendedArray(2, -1, 0), vcl::ERangeError);
  EXPECT_THROW(T2DExtendedArray(15000, 15000, 0), vcl::EIntOverflow);  // 225,000,000 values of 10 bytes
  // The product is 2 to the 32nd, which would wrap to 0 in unchecked 32-bit arithmetic and look
  // like an empty array.
  EXPECT_THROW(T2DExtendedArray(65536, 65536, 0), vcl::EIntOverflow);

  struct TCase {
    vcl::LongInt Rows, Cols;
    int ValueBytes;  // bytes of values present in the stream
    const char* Error;
  } Cases[] = {
      {-1, 2, 0, "ERangeError"},         {2, -1, 0, "ERangeError"},         {65536, 65536, 0, "EIntOverflow"},
      {15000, 15000, 0, "EIntOverflow"}, {10000, 20000, 100, "EReadError"},  // 2e9 bytes announced
      {2, 3, 59, "EReadError"},          {1000, 1000, 10, "EReadError"},
  };
  // 10000 x 20000 values need 2,000,000,000 bytes, just under the 32-bit limit of 2,147,483,647,
  // so the size passes and the missing data is what fails. For 2 x 3, 59 bytes are one short of
  // the 60 needed.
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Rows << " x " << C.Cols);
    TMemoryStream S;
    // These three zeros are the two version numbers and IndexBase.
    WriteLongInt(&S, 0);
    WriteLongInt(&S, 0);
    WriteLongInt(&S, 0);
    WriteLongInt(&S, C.Rows);
    WriteLongInt(&S, C.Cols);
    S.SetSize(S.GetSize() + C.ValueBytes);
    S.SetPosition(0);
    void* Data = nullptr;
    try {
      T2DExtendedArray A(&S, Data);
      ADD_FAILURE() << "loaded";
    } catch (const vcl::Exception& E) {
      // Comparing the class name pins the exact class; a typed catch would also accept classes
      // derived from it.
      EXPECT_STREQ(E.ClassName(), C.Error);
    }
  }
}

TEST(ExtendedArray2D, OnlyANegativeBlockSizeIsRefused) {
  // Two negative sizes make a block of 6 values; positions still run 0 ... Rows * Cols - 1.
  T2DExtendedArray A(-2, -3, 0);
  A.SetItem(0, -1, 7);  // position -1 * -2 + 0 = 2
  EXPECT_EQ(A.GetValues()[2], 7.0L);
  EXPECT_EQ(A.GetItem(5, 0), 0.0L);
  EXPECT_THROW(A.GetItem(6, 0), vcl::ERangeError);
  // Position 1 * -2 + 0 = -2: with negative Rows a higher column moves below the start.
  EXPECT_THROW(A.GetItem(0, 1), vcl::ERangeError);
  const auto Back = LoadDirect(Stored(A));
  EXPECT_EQ(Back->GetItem(0, -1), 7.0L);
  EXPECT_EQ(Back->GetRows(), -2);

  const T2DExtendedArray Empty(0, -5, 0);  // size 0: no block
  EXPECT_EQ(Empty.GetValues(), nullptr);
  EXPECT_THROW(Empty.GetItem(0, 0), vcl::ERangeError);
}

TEST(ExtendedArray2D, EveryTruncationFailsWithTheReadError) {
  T2DExtendedArray A(2, 2, 0);
  const std::string Image = Stored(A).substr(20);  // without the class name
  // The image has 8 + 12 + 40 = 60 bytes, so the cuts fall in the versions, the sizes and the
  // values in turn.
  for (std::size_t N = 0; N < Image.size(); ++N) {
    TMemoryStream S;
    S.WriteBuffer(Image.data(), static_cast<vcl::LongInt>(N));
    S.SetPosition(0);
    void* Data = nullptr;
    EXPECT_THROW(T2DExtendedArray(&S, Data), vcl::EReadError) << N;
  }
}

}  // namespace
