#include <gtest/gtest.h>

#include <vector>

#include "TempDir.h"
#include "lomaunit/system/NibBitSet.h"
#include "platform/rtl/SysUtils.h"

using namespace loma;
using loma::test::Hex;
using vcl::Byte;
using vcl::Word;

namespace {

std::string Str(const std::vector<Byte>& ABytes) {
  return std::string(ABytes.begin(), ABytes.end());
}

// Bit K lies in byte (K - 1) / 8 under the mask 1 << ((K - 1) % 8): bit 20 gives byte 2 and mask
// 08.
TEST(NumberedBits, SetClearAndTestAddressBitKMinus1OfTheArray) {
  struct TCase {
    int Size;
    Word Bit;
    const char* AfterSet;
  } Cases[] = {
      {2, 9, "00 01"}, {2, 8, "80 00"}, {2, 1, "01 00"}, {2, 16, "00 80"}, {1, 3, "04"}, {3, 20, "00 00 08"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Bit);
    std::vector<Byte> Bits(static_cast<std::size_t>(C.Size), 0);
    SetBit(Bits, C.Bit);
    EXPECT_EQ(Hex(Str(Bits)), C.AfterSet);
    EXPECT_TRUE(BitIsSet(Bits, C.Bit));
    EXPECT_FALSE(BitIsClear(Bits, C.Bit));
    // With the rest filled, the cleared bit is the only clear one, so the scan and the count must
    // both single it out.
    SetAllBits(Bits);
    ClearBit(Bits, C.Bit);
    EXPECT_TRUE(BitIsClear(Bits, C.Bit));
    Word Found = 0;
    EXPECT_TRUE(FirstClearBit(Bits, Found));
    EXPECT_EQ(Found, C.Bit);
    EXPECT_EQ(NumberClearBits(Bits), 1);
  }
}

TEST(NumberedBits, BitZeroAndBitsBeyondTheSetAreRangeErrorsThatChangeNothing) {
  struct TCase {
    int Size;
    Word Bit;
  } Cases[] = {{2, 0}, {2, 17}, {1, 9}, {0, 1}, {8191, 65529}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Bit);
    std::vector<Byte> Bits(static_cast<std::size_t>(C.Size), 0x5A);
    const std::vector<Byte> Before = Bits;
    EXPECT_THROW(SetBit(Bits, C.Bit), vcl::ERangeError);
    EXPECT_THROW(ClearBit(Bits, C.Bit), vcl::ERangeError);
    EXPECT_THROW(BitIsSet(Bits, C.Bit), vcl::ERangeError);
    EXPECT_THROW(BitIsClear(Bits, C.Bit), vcl::ERangeError);
    EXPECT_EQ(Bits, Before);
  }
}

TEST(NumberedBits, ScansFindTheFirstAndLastAndCount) {
  struct TCase {
    std::vector<Byte> Bits;
    Word FirstSet, LastSet, FirstClear, LastClear, NumberSet;
  } Cases[] = {
      {{0x12, 0x80}, 2, 16, 1, 15, 3},  {{0x00, 0x00}, 0, 0, 1, 16, 0},         {{0xFF, 0xFF}, 1, 16, 0, 0, 16},
      {{0xFE, 0x7F}, 2, 15, 1, 16, 14}, {{0x00, 0x00, 0x40}, 23, 23, 1, 24, 1}, {{}, 0, 0, 0, 0, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(Hex(Str(C.Bits)));
    // 99 is no expected answer, so a failed scan must itself write 0 besides returning false.
    Word Bit = 99;
    EXPECT_EQ(FirstSetBit(C.Bits, Bit), C.FirstSet != 0);
    EXPECT_EQ(Bit, C.FirstSet);
    Bit = 99;
    EXPECT_EQ(LastSetBit(C.Bits, Bit), C.LastSet != 0);
    EXPECT_EQ(Bit, C.LastSet);
    Bit = 99;
    EXPECT_EQ(FirstClearBit(C.Bits, Bit), C.FirstClear != 0);
    EXPECT_EQ(Bit, C.FirstClear);
    Bit = 99;
    EXPECT_EQ(LastClearBit(C.Bits, Bit), C.LastClear != 0);
    EXPECT_EQ(Bit, C.LastClear);
    EXPECT_EQ(NumberSetBits(C.Bits), C.NumberSet);
    EXPECT_EQ(NumberClearBits(C.Bits), C.Bits.size() * 8 - C.NumberSet);
    EXPECT_EQ(AnyBitIsSet(C.Bits), C.NumberSet != 0);
  }
}

TEST(NumberedBits, FillingCoversEveryByte) {
  std::vector<Byte> One(1, 0);
  SetAllBits(One);
  EXPECT_EQ(NumberSetBits(One), 8);
  EXPECT_TRUE(AnyBitIsSet(One));
  std::vector<Byte> Big(9000, 0x33);  // fills work beyond the scanning limit too
  SetAllBits(Big);
  EXPECT_EQ(Big, std::vector<Byte>(9000, 0xFF));
  ClearAllBits(Big);
  EXPECT_EQ(Big, std::vector<Byte>(9000, 0x00));
}

TEST(NumberedBits, ScansRefuseSetsOfMoreThan65535Bits) {
  // 8191 bytes are the most whose bit count, 65528, fits a Word; one byte more makes 65536.
  std::vector<Byte> Largest(8191, 0);
  SetBit(Largest, 65528);
  Word Bit = 0;
  EXPECT_TRUE(LastSetBit(Largest, Bit));
  EXPECT_EQ(Bit, 65528);
  EXPECT_EQ(NumberClearBits(Largest), 65527);

  std::vector<Byte> TooLarge(8192, 0);
  SetBit(TooLarge, 65535);  // single bits stay addressable
  EXPECT_TRUE(BitIsSet(TooLarge, 65535));
  // Still 7 at the end: the refusal comes before the scan writes its result.
  Bit = 7;
  EXPECT_THROW(AnyBitIsSet(TooLarge), vcl::ERangeError);
  EXPECT_THROW(FirstSetBit(TooLarge, Bit), vcl::ERangeError);
  EXPECT_THROW(LastSetBit(TooLarge, Bit), vcl::ERangeError);
  EXPECT_THROW(FirstClearBit(TooLarge, Bit), vcl::ERangeError);
  EXPECT_THROW(LastClearBit(TooLarge, Bit), vcl::ERangeError);
  EXPECT_THROW(NumberSetBits(TooLarge), vcl::ERangeError);
  EXPECT_THROW(NumberClearBits(TooLarge), vcl::ERangeError);
  EXPECT_EQ(Bit, 7);
}

TEST(IndexedBits, GetReadsFromTheTopBitAndSetWritesFromTheBottomBit) {
  Byte Buf[2] = {0, 0};
  SetBit(Buf, 0, 1);
  EXPECT_EQ(Buf[0], 0x01);
  EXPECT_FALSE(GetBit(Buf, 0));
  EXPECT_TRUE(GetBit(Buf, 7));

  struct TCase {
    vcl::Integer Index;
    Byte Value;
    const char* After;
    vcl::Integer ReadBackAt;
  } Cases[] = {
      {9, 3, "00 02", 14},
      {7, 1, "80 00", 0},
      {15, 0xFF, "00 80", 8},
      {12, 2, "00 00", -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Index);
    Byte B[2] = {0, 0};
    SetBit(B, C.Index, C.Value);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(B), 2)), C.After);
    if (C.ReadBackAt >= 0) {
      EXPECT_TRUE(GetBit(B, C.ReadBackAt));
    }
  }
  // Writing clears the bit before it puts the value's lowest bit in.
  Byte Full[1] = {0xFF};
  SetBit(Full, 3, 0);
  EXPECT_EQ(Full[0], 0xF7);
}

TEST(IndexedBits, IndexesOutsideTheBufferAreRangeErrors) {
  Byte Buf[2] = {0x12, 0x34};
  // A bare pointer carries no length, so just the negative index is tried on it; the span also
  // refuses 16, the first index past two bytes.
  EXPECT_THROW(GetBit(static_cast<const void*>(Buf), -1), vcl::ERangeError);
  EXPECT_THROW(SetBit(static_cast<void*>(Buf), -1, 1), vcl::ERangeError);
  std::span<Byte> Sized(Buf);
  EXPECT_THROW(GetBit(std::span<const Byte>(Sized), 16), vcl::ERangeError);
  EXPECT_THROW(SetBit(Sized, 16, 1), vcl::ERangeError);
  EXPECT_THROW(SetBit(Sized, -8, 1), vcl::ERangeError);
  EXPECT_EQ(Buf[0], 0x12);
  EXPECT_EQ(Buf[1], 0x34);
  // The last valid index: 34 with its top bit set is B4, and GetBit reads that bit at 8.
  SetBit(Sized, 15, 1);
  EXPECT_EQ(Buf[1], 0xB4);
  EXPECT_TRUE(GetBit(std::span<const Byte>(Sized), 8));
}

}  // namespace
