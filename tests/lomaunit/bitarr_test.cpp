#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "TempDir.h"
#include "lomaunit/containers/VeySystem.h"
#include "platform/rtl/Stream.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

TEST(BitArr, StorageSizeAndPadding) {
  const std::pair<LongInt, LongInt> Sizes[] = {{0, 0}, {1, 4}, {32, 4}, {33, 8}, {INT32_MAX, 1 << 28}};
  for (auto [N, Bytes] : Sizes) EXPECT_EQ(TBitArr::GetMemSize(N), Bytes) << N;

  TBitArr B;
  B.SetCount(10);
  B.SetAllBits(true);
  B.SetCount(20);  // the padding of the first word was set
  for (LongInt I = 10; I < 20; ++I) EXPECT_TRUE(B.GetBit(I)) << I;
  B.SetCount(40);  // a new word is zero
  for (LongInt I = 32; I < 40; ++I) EXPECT_FALSE(B.GetBit(I)) << I;
  EXPECT_EQ(B.Add(true), 40);
  EXPECT_TRUE(B.GetBit(40));
  EXPECT_EQ(B.GetCount(), 41);
  TBitPosition P{};
  B.GetIndex(37, P);
  EXPECT_EQ(P.Word, 1);
  EXPECT_EQ(P.Bit, 5);

  TBitArr All;
  All.SetCount(33);
  All.SetAllBits(true);
  All.SetCount(34);  // bit 33 lies in the padding cleared when the word was added
  All.SetCount(33);
  EXPECT_TRUE(All.IsSetAllBits(true));
  TBitArr Empty;
  EXPECT_FALSE(Empty.IsSetAnyBit(true));
  EXPECT_TRUE(Empty.IsSetAllBits(true));
}

// Add against a plain vector of Booleans, across many words and through the storage's reserve; a new
// word starts zero even where the storage kept set bits of a larger count, and the padding of the
// current word is kept by growth within the word, as SetCount and SetBit do.
TEST(BitArr, AddAppendsAsSetCountAndSetBit) {
  std::mt19937 Random(3);
  TBitArr B;
  std::vector<bool> Want;
  for (int N = 0; N < 5000; ++N) {
    const bool V = Random() & 1;
    ASSERT_EQ(B.Add(V), N);
    Want.push_back(V);
  }
  ASSERT_EQ(B.GetCount(), 5000);
  for (LongInt I = 0; I < 5000; ++I) ASSERT_EQ(B.GetBit(I), Want[static_cast<std::size_t>(I)]) << I;

  TBitArr P;
  P.SetCount(64);
  P.SetAllBits(true);
  P.SetCount(32);  // the second word goes, its bytes may stay in the reserve
  EXPECT_EQ(P.Add(false), 32);
  P.SetCount(64);
  for (LongInt I = 32; I < 64; ++I) EXPECT_FALSE(P.GetBit(I)) << I;
  P.SetAllBits(true);
  P.SetCount(40);
  EXPECT_EQ(P.Add(false), 40);
  P.SetCount(48);  // the padding above the added bit is still set
  EXPECT_FALSE(P.GetBit(40));
  for (LongInt I = 41; I < 48; ++I) EXPECT_TRUE(P.GetBit(I)) << I;
  P.SetBit(41, false);
  EXPECT_FALSE(P.GetBit(41));
  EXPECT_TRUE(P.GetBit(42));
}

// The word-wise questions against a bit-by-bit reading, for sizes around the word edges, both values,
// every start index and a few outside.
TEST(BitArr, QuestionsAgreeWithABitByBitReading) {
  std::mt19937 Random(5);
  for (LongInt N : {0, 1, 5, 31, 32, 33, 64, 95, 130}) {
    for (int Density : {0, 1, 2, 3}) {
      TBitArr B;
      B.SetCount(N);
      std::vector<bool> Bits(static_cast<std::size_t>(N));
      for (LongInt I = 0; I < N; ++I) {
        const bool V = Density == 0 ? false : Density == 3 ? true : (Random() % 4) < static_cast<unsigned>(Density * 1);
        Bits[static_cast<std::size_t>(I)] = V;
        B.SetBit(I, V);
      }
      if (N > 0) {  // padding set to the opposite of the last bit must not change any answer
        B.SetCount(N + 31 - (N - 1) % 32);
        for (LongInt I = N; I < B.GetCount(); ++I) B.SetBit(I, !Bits.back());
        B.SetCount(N);
      }
      auto At = [&](LongInt I) { return static_cast<bool>(Bits[static_cast<std::size_t>(I)]); };
      for (bool V : {false, true}) {
        const std::string What =
            "N " + std::to_string(N) + " density " + std::to_string(Density) + " value " + std::to_string(V);
        LongInt Count = 0, First = -1, Last = -1;
        for (LongInt I = 0; I < N; ++I)
          if (At(I) == V) {
            ++Count;
            if (First < 0) First = I;
            Last = I;
          }
        EXPECT_EQ(B.NumSetBits(V), Count) << What;
        EXPECT_EQ(B.IsSetAnyBit(V), Count > 0) << What;
        EXPECT_EQ(B.IsSetAllBits(V), Count == N) << What;
        EXPECT_EQ(B.FirstSetBit(V), First) << What;
        EXPECT_EQ(B.LastSetBit(V), Last) << What;
        for (LongInt S = -2; S <= N + 1; ++S) {
          LongInt Up = 0, Dn = 0, FromUp = -1, FromDn = -1;
          for (LongInt I = S; I >= 0 && I < N && At(I) == V; ++I) ++Up;
          for (LongInt I = S; I >= 0 && I < N && At(I) == V; --I) ++Dn;
          for (LongInt I = std::max<LongInt>(S, 0); I < N && FromUp < 0; ++I)
            if (At(I) == V) FromUp = I;
          for (LongInt I = std::min<LongInt>(S, N - 1); I >= 0 && FromDn < 0; --I)
            if (At(I) == V) FromDn = I;
          EXPECT_EQ(B.NumSetBitsFromUp(V, S), Up) << What << " start " << S;
          EXPECT_EQ(B.NumSetBitsFromDn(V, S), Dn) << What << " start " << S;
          if (S < 0 && S < N)
            EXPECT_THROW(B.FirstSetBitFromUp(V, S), EBitArrError) << What << " start " << S;
          else
            EXPECT_EQ(B.FirstSetBitFromUp(V, S), S >= N ? -1 : FromUp) << What << " start " << S;
          if (S >= N && S >= 0)
            EXPECT_THROW(B.FirstSetBitFromDn(V, S), EBitArrError) << What << " start " << S;
          else
            EXPECT_EQ(B.FirstSetBitFromDn(V, S), S < 0 ? -1 : FromDn) << What << " start " << S;
        }
      }
    }
  }
}

TEST(BitArr, RunsAndSearchesOfTheEdgeCases) {
  TBitArr B;
  for (bool V : {true, true, true, false, true}) B.Add(V);
  EXPECT_EQ(B.NumSetBitsFromUp(true, 2), 1);
  EXPECT_EQ(B.NumSetBitsFromDn(true, 2), 3);
  EXPECT_EQ(B.FirstSetBitFromUp(true, 5), -1);
  try {
    B.FirstSetBitFromUp(true, -1);
    FAIL();
  } catch (const EBitArrError& E) {
    EXPECT_EQ(E.GetMessage(), "TBitArr: GetBit - Index out of range.");
  }
}

TEST(BitArr, RefusalsNameTheClassAndChangeNothing) {
  struct TCase {
    const char* Message;
    std::function<void(TBitArr&)> Run;
  } Cases[] = {
      {"TBitArr: SetCount - AValue < 0.", [](TBitArr& B) { B.SetCount(-1); }},
      {"TBitArr: GetBit - Index out of range.", [](TBitArr& B) { B.GetBit(3); }},
      {"TBitArr: SetBit - Index out of range.", [](TBitArr& B) { B.SetBit(-1, true); }},
      {"TBitArr: GetIndex - Index out of range.",
       [](TBitArr& B) {
         TBitPosition P;
         B.GetIndex(3, P);
       }},
      {"TBitArr: GetBit - Index out of range.", [](TBitArr& B) { B.FirstSetBitFromDn(false, 3); }},
  };
  for (const auto& C : Cases) {
    TBitArr B;
    B.SetCount(3);
    B.SetBit(1, true);
    try {
      C.Run(B);
      ADD_FAILURE() << C.Message;
    } catch (const EBitArrError& E) {
      EXPECT_EQ(E.GetMessage(), C.Message);
    }
    EXPECT_EQ(B.GetCount(), 3);
    EXPECT_EQ(B.NumSetBits(true), 1);
  }
}

// SetBit changes exactly its bit (bit i mod 8 of byte i div 8), up to the last bit and whatever the
// bits around it hold, and refuses an index at the count or beyond with the exact text.
TEST(BitArr, SetBitChangesOneBitUpToTheLastAndRefusesTheNext) {
  for (const LongInt N : {1, 7, 8, 9, 31, 32, 33, 64, 65}) {
    SCOPED_TRACE(N);
    for (const bool Value : {false, true}) {
      TBitArr B;
      B.SetCount(N);
      B.SetAllBits(!Value);
      const std::string Before(static_cast<const char*>(B.GetBits()), static_cast<std::size_t>(TBitArr::GetMemSize(N)));
      for (const LongInt I : {LongInt{0}, N / 2, N - 1}) {
        B.SetAllBits(!Value);
        B.SetBit(I, Value);
        std::string Want = Before;
        Want[static_cast<std::size_t>(I / 8)] =
            static_cast<char>(Want[static_cast<std::size_t>(I / 8)] ^ (1 << (I % 8)));
        EXPECT_EQ(Hex(std::string(static_cast<const char*>(B.GetBits()), Want.size())), Hex(Want)) << I;
      }
      for (const LongInt I : {N, N + 1, LongInt{INT32_MAX}, LongInt{INT32_MIN}}) {
        const std::string Held(static_cast<const char*>(B.GetBits()), Before.size());
        try {
          B.SetBit(I, Value);
          ADD_FAILURE() << I;
        } catch (const EBitArrError& E) {
          EXPECT_EQ(E.GetMessage(), "TBitArr: SetBit - Index out of range.");
        }
        EXPECT_EQ(std::string(static_cast<const char*>(B.GetBits()), Held.size()), Held) << I;
        EXPECT_EQ(B.GetCount(), N);
      }
    }
  }
}

TEST(BitArr, StoredFormAndLoading) {
  std::unique_ptr<TBitArr> B(CreateBitArr());
  B->SetCount(40);
  B->SetBit(37, true);
  TMemoryStream S;
  StoreBitArr(&S, B.get());
  EXPECT_EQ(Hex(Bytes(S)),
            "07 00 00 00 54 42 69 74 41 72 72 00 00 00 00 00 00 00 00 "  // "TBitArr", versions
            "28 00 00 00 00 00 00 00 20 00 00 00");
  S.SetPosition(0);
  void* Data = nullptr;
  std::unique_ptr<TLomaObject> Back(LoadBitArr(&S, Data));
  auto* L = dynamic_cast<TBitArr*>(Back.get());
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->GetCount(), 40);
  EXPECT_EQ(L->FirstSetBit(true), 37);
  EXPECT_EQ(L->NumSetBits(true), 1);

  // Padding bits are stored as they are.
  TBitArr P;
  P.SetCount(3);
  P.SetAllBits(true);
  TMemoryStream PS;
  P.Store(&PS);
  EXPECT_EQ(Hex(Bytes(PS).substr(23)), "FF FF FF FF");

  const std::string Good = Bytes(S);
  for (std::size_t Cut = 0; Cut < Good.size(); ++Cut) {
    TMemoryStream Short;
    Short.WriteBuffer(Good.data(), static_cast<LongInt>(Cut));
    Short.SetPosition(0);
    EXPECT_THROW(TLomaObject::LoadStream(&Short), vcl::EReadError) << Cut;
  }
  struct TCase {
    LongInt Count;
    bool ReadError;
  } Cases[] = {{-1, false}, {INT32_MAX, true}};
  for (const auto& C : Cases) {
    TMemoryStream Bad;
    WriteString(&Bad, "TBitArr");
    for (LongInt X : {0, 0, C.Count, 0}) WriteLongInt(&Bad, X);
    Bad.SetPosition(0);
    if (C.ReadError) {
      EXPECT_THROW(TLomaObject::LoadStream(&Bad), vcl::EReadError);
    } else {
      try {
        TLomaObject::LoadStream(&Bad);
        ADD_FAILURE();
      } catch (const EBitArrError& E) {
        EXPECT_EQ(E.GetMessage(), "TBitArr: SetCount - AValue < 0.");
      }
    }
  }
}

}  // namespace
