/*
 * These tests hold the typed lists to one contract: item size, error texts, stored bytes and
 * refusal of bad streams. A table describes each list by its expected values and by functions that
 * create it and call its typed accessors, and the general tests run the same steps over every row.
 * Stored images are built or cut byte by byte and loaded again through the class registry, which
 * finds the class by the name at the head of the stream. Separate tests cover what is particular
 * to points, region nodes, segments and a descendant class.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "TempDir.h"
#include "lomaunit/containers/DaxLists.h"
#include "lomaunit/containers/NibSegLin.h"
#include "lomaunit/containers/NibTypes.h"
#include "lomaunit/containers/VeySystem.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::BytesOf;
using loma::test::Hex;
using loma::test::Stored;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

// Takes the bytes of the items in use, count times item size, so spare capacity does not enter a
// comparison.
std::string Raw(const TCustomDataVector& AList) {
  return std::string(static_cast<const char*>(AList.GetFItems()),
                     static_cast<std::size_t>(AList.GetCount() * AList.GetSizeItem()));
}

// Loads AImage through the registry; EXPECTs that it consumed every byte.
std::unique_ptr<TLomaObject> Load(const std::string& AImage) {
  // Writing leaves the position at the end of the stream, so it has to go back to 0 before
  // loading. The caller owns the object returned.
  TMemoryStream S;
  S.WriteBuffer(AImage.data(), static_cast<LongInt>(AImage.size()));
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Obj(TLomaObject::LoadStream(&S));
  EXPECT_EQ(S.GetPosition(), S.GetSize());
  return Obj;
}

// Message and exception class of what AAction raises.
std::pair<std::string, std::string> Raised(const std::function<void()>& AAction) {
  // The pair holds the class first and the message second. When nothing is raised it reads
  // "nothing", so a comparison fails with a readable text; exceptions outside vcl::Exception pass
  // through to the test framework.
  try {
    AAction();
  } catch (const vcl::Exception& E) {
    return {E.ClassName(), E.GetMessage()};
  }
  return {"nothing", ""};
}

// One row for each list class. The accessors are wrapped in functions because their names and
// value types differ from list to list, while the tests need a single way to call them.
struct TListCase {
  const char* Name;
  LongInt SizeItem;
  const char* Exception;
  const char* Tail;  // the own version word at the end of the stored form, or "" for none
  std::function<TCustomDataVector*()> Create;
  std::function<void(TCustomDataVector*, LongInt)> ReadOne;   // the typed read accessor
  std::function<void(TCustomDataVector*, LongInt)> WriteOne;  // the typed write accessor
};

// The sizes follow from 10-byte Extended values: a plane point takes 20 bytes and a space point
// 30. A segment takes 4 for its kind, 40 for two points, 10 for a number and 2 for the flag with
// its padding, 56 in all. The casts hold because each row's functions are only given lists made by
// its own Create.
const TListCase kLists[] = {
    {"TXYPtList", 20, "EXYPtList", "00 00 00 00", [] { return new TXYPtList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TXYPtList*>(L)->GetPt(I); },
     [](TCustomDataVector* L, LongInt I) { static_cast<TXYPtList*>(L)->PutPt(I, XYPt(1, 2)); }},
    {"TLongintList", 4, "ELongintList", "00 00 00 00", [] { return new TLongintList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TLongintList*>(L)->GetLongint(I); },
     [](TCustomDataVector* L, LongInt I) { static_cast<TLongintList*>(L)->PutLongint(I, 7); }},
    {"TXYZPtList", 30, "EXYZPtList", "00 00 00 00", [] { return new TXYZPtList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TXYZPtList*>(L)->GetPt(I); },
     [](TCustomDataVector* L, LongInt I) { static_cast<TXYZPtList*>(L)->PutPt(I, XYZPt(1, 2, 3)); }},
    {"TExtendedList", 10, "EExtendedList", "00 00 00 00", [] { return new TExtendedList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TExtendedList*>(L)->GetExtended(I); },
     [](TCustomDataVector* L, LongInt I) { static_cast<TExtendedList*>(L)->PutExtended(I, 1); }},
    {"TSegmentList", 56, "ESegmentList", "", [] { return new TSegmentList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TSegmentList*>(L)->GetSegment(I); },
     [](TCustomDataVector* L, LongInt I) {
       static_cast<TSegmentList*>(L)->PutSegment(I, Segment(tsgUsecka, XYPt(0, 0), XYPt(1, 1), 0, true));
     }},
    {"TRegionNodeList", 52, "ERegionNodeList", "00 01 00 00", [] { return new TRegionNodeList; },
     [](TCustomDataVector* L, LongInt I) { static_cast<TRegionNodeList*>(L)->GetRegNode(I); },
     [](TCustomDataVector* L, LongInt I) { static_cast<TRegionNodeList*>(L)->SetRegNode(I, RNLineTo(XYPt(1, 1))); }},
};

// Looks at the first four bytes only, which even the smallest item, a LongInt, has. The C library
// promises just the sign of memcmp, so the result is brought to -1, 0 or 1.
LongInt CompareBytes(const void* A, const void* B) {
  const int C = std::memcmp(A, B, 4);
  return C < 0 ? -1 : C > 0 ? 1 : 0;
}

TEST(TypedLists, RegisteredInModuleOrder) {
  const auto Classes = RegisteredLomaClasses();
  // Gives the place of a class in registration order, or -1 when it is not registered.
  auto At = [&](const TLomaClass* C) -> std::ptrdiff_t {
    for (std::size_t I = 0; I < Classes.size(); ++I)
      if (Classes[I] == C) return static_cast<std::ptrdiff_t>(I);
    return -1;
  };
  const std::ptrdiff_t DataVector = At(TDataVector::StaticClass());
  const std::ptrdiff_t Segments = At(TSegmentList::StaticClass());
  const std::ptrdiff_t Points = At(TXYPtList::StaticClass());
  // Only the first class needs its own check for presence: the others must come after it, and a -1
  // would fail that.
  ASSERT_GE(DataVector, 0);
  EXPECT_GT(Segments, DataVector);
  EXPECT_GT(Points, Segments);
  // These three must follow the point list directly, so a class registered in between would break
  // the test. The region node list only has to come later.
  EXPECT_EQ(At(TLongintList::StaticClass()), Points + 1);
  EXPECT_EQ(At(TXYZPtList::StaticClass()), Points + 2);
  EXPECT_EQ(At(TExtendedList::StaticClass()), Points + 3);
  EXPECT_GT(At(TRegionNodeList::StaticClass()), Points + 3);
  EXPECT_EQ(FindLomaClass("T2DExtendedArray"), nullptr);
}

TEST(TypedLists, ItemSizesErrorsAndStoredFormPerList) {
  for (const auto& C : kLists) {
    SCOPED_TRACE(C.Name);
    std::unique_ptr<TCustomDataVector> L(C.Create());
    EXPECT_EQ(L->ClassName(), C.Name);
    EXPECT_EQ(L->GetSizeItem(), C.SizeItem);
    EXPECT_EQ(L->GetBaseIndex(), 0);
    // A new list has no item storage until it is given a count or capacity.
    EXPECT_EQ(L->GetFItems(), nullptr);

    const std::string Prefix = std::string(C.Name) + ": ";
    // The list is still empty, so index 0 is already out of range for both reading and writing.
    EXPECT_EQ(Raised([&] { C.ReadOne(L.get(), 0); }),
              std::make_pair(std::string(C.Exception), Prefix + "GetItem - AIndex out of range."));
    EXPECT_EQ(Raised([&] { C.WriteOne(L.get(), 0); }),
              std::make_pair(std::string(C.Exception), Prefix + "PutItem - AIndex out of range."));

    // Both items start as zero bytes. Only item 1 is written, so item 0 must still be all zeros,
    // which also catches a write that reaches the wrong item.
    L->SetCount(2);
    C.WriteOne(L.get(), 1);
    C.ReadOne(L.get(), 1);
    EXPECT_EQ(Raw(*L).substr(0, static_cast<std::size_t>(C.SizeItem)), std::string(C.SizeItem, '\0'));
    // In sorted mode an item may not be overwritten in place, since the new value could break the
    // order. The index 0 is valid here, so the refusal is due to the mode alone.
    L->SetCompare(CompareBytes);
    L->SetSorted(true);
    EXPECT_EQ(Raised([&] { C.WriteOne(L.get(), 0); }),
              std::make_pair(std::string(C.Exception), Prefix + "PutItem - FSorted = TRUE."));
    L->SetSorted(false);

    // The data vector's stored form (count 2, capacity 2 as SetCount set it, item size, base index 0,
    // the items), then the list's own version word where it has one.
    const std::string Image = Stored(L.get());
    // The class name is stored as a 4-byte length and its characters, with no final zero.
    const std::size_t NameBytes = 4 + std::strlen(C.Name);
    // The 24 bytes are six words: two versions, count, capacity, item size and base index. For
    // TXYPtList this gives 13 + 24 + 40 = 77 bytes, and 81 with its own version word.
    const std::size_t VectorBytes = NameBytes + 24 + 2 * static_cast<std::size_t>(C.SizeItem);
    ASSERT_EQ(Image.size(), VectorBytes + (*C.Tail ? 4 : 0));
    // Adding 8 skips the two version words. The lengths are given explicitly because the strings
    // contain zero bytes, at which a plain literal would end.
    EXPECT_EQ(Hex(Image.substr(NameBytes + 8, 16)),
              Hex(std::string("\x02\0\0\0\x02\0\0\0", 8) + BytesOf(C.SizeItem) + std::string(4, '\0')));
    EXPECT_EQ(Hex(Image.substr(VectorBytes)), C.Tail);
    // The segment list is the only row with no tail, so 56 is its item size here.
    if (!*C.Tail) {
      EXPECT_EQ(Image.substr(Image.size() - 56), Raw(*L).substr(56));  // ends with the last item
    }

    // Storing the loaded object again must give the same bytes, which covers the header as well as
    // the items.
    const auto Back = Load(Image);
    EXPECT_EQ(Back->ClassType(), L->ClassType());
    EXPECT_EQ(Stored(Back.get()), Image);
    EXPECT_FALSE(static_cast<TCustomDataVector*>(Back.get())->GetSorted());
    std::unique_ptr<TLomaObject> Copy(L->CopyObject());
    EXPECT_EQ(Stored(Copy.get()), Image);
  }
}

TEST(TypedLists, BadStoredListsAreRefusedWithTheListsError) {
  for (const auto& C : kLists) {
    SCOPED_TRACE(C.Name);
    // The first four fields go into the stream as they stand. ItemBytes says how many bytes of
    // item data follow the header, which may be fewer than the count calls for.
    struct TBad {
      LongInt Count, Capacity, SizeItem, BaseIndex;
      int ItemBytes;
      const char* Exception;  // nullptr: the list's own
      std::string Text;
    };
    const LongInt Size = C.SizeItem;
    // The item size 4 + (Size == 4) is 5 for the LongInt list and 4 for the others, so it is
    // foreign to each. The second row claims one item but supplies none: the size must be refused
    // before items are read. Capacity may reach 0x7D000000 bytes in total; for 20-byte items that
    // is 104857600, and the row asks for one more.
    const TBad Bad[] = {
        {0, 0, Size + 1, 0, 0, nullptr, "Load - FSizeItem <> " + std::to_string(Size)},
        {1, 100000000, 4 + (Size == 4), 0, 0, nullptr, "Load - FSizeItem <> " + std::to_string(Size)},
        // The data vector's own refusals of the stored sizes come before that of a foreign item size.
        {0, 0, 0, 0, 0, nullptr, "SetCapacity - FSizeItem = 0"},
        {5, 4, Size + 1, 0, 0, nullptr, "SetCapacity - ACapacity < FCount"},
        {0, 0x7D000000 / (Size + 1) + 1, Size + 1, 0, 0, nullptr, "SetCapacity - ACapacity overflow"},
        {-1, 4, Size, 0, 0, nullptr, "SetCount - ACount < 0"},
        {5, 4, Size, 0, 0, nullptr, "SetCapacity - ACapacity < FCount"},
        {0, 0x7FFFFFFF, Size, 0, 0, nullptr, "SetCapacity - ACapacity overflow"},
        {0, 0x7D000000 / Size + 1, Size, 0, 0, nullptr, "SetCapacity - ACapacity overflow"},
        {0, 4, Size, -1, 0, nullptr, "SetBaseIndex - ABaseIndex<0"},
        {100000, 100000, Size, 0, 10, "EReadError", ""},
        {2, 4, Size, 0, Size, "EReadError", ""},
    };
    for (const auto& B : Bad) {
      SCOPED_TRACE(testing::Message() << B.Count << " " << B.Capacity << " " << B.SizeItem);
      TMemoryStream S;
      WriteString(&S, C.Name);
      // The two leading zeros are the version words that stand between the name and the count.
      for (LongInt V : {0, 0, B.Count, B.Capacity, B.SizeItem, B.BaseIndex}) WriteLongInt(&S, V);
      // Growing the stream supplies the item bytes; their values do not matter, only how many
      // there are.
      S.SetSize(S.GetSize() + B.ItemBytes);
      S.SetPosition(0);
      // The delete matters only if a bad stream is accepted after all: the object is then freed
      // and the test fails on "nothing".
      const auto [Class, Message] = Raised([&] { delete TLomaObject::LoadStream(&S); });
      if (B.Exception) {
        EXPECT_EQ(Class, B.Exception);
      } else {
        // For the list's own error the full text is compared, so a check that fires too early or
        // too late shows up as the wrong message.
        EXPECT_EQ(Class, C.Exception);
        EXPECT_EQ(Message, std::string(C.Name) + ": " + B.Text + ".");
      }
    }
  }
}

TEST(TypedLists, EveryTruncationFailsWithTheReadError) {
  for (const auto& C : kLists) {
    SCOPED_TRACE(C.Name);
    std::unique_ptr<TCustomDataVector> L(C.Create());
    L->SetCount(1);
    C.WriteOne(L.get(), 0);
    const std::string Image = Stored(L.get());
    // The cuts start right after the name and stop one byte short of the whole. For TLongintList
    // the image has 48 bytes and the name part 16, so the lengths 16 to 47 are tried.
    for (std::size_t N = 4 + std::strlen(C.Name); N < Image.size(); ++N) {
      TMemoryStream S;
      S.WriteBuffer(Image.data(), static_cast<LongInt>(N));
      S.SetPosition(0);
      EXPECT_THROW(delete TLomaObject::LoadStream(&S), vcl::EReadError) << N;
    }
  }
}

TEST(TypedLists, PointListBoundingRectangle) {
  // The corners may come from different points: in the first case the lowest X is from the second
  // point and the lowest Y from the third. An empty list gives the null rectangle.
  struct TCase {
    std::vector<TXYPt> Points;
    TXYRect Expected;
  } Cases[] = {
      {{XYPt(1, 5), XYPt(-2, 3), XYPt(4, -1)}, XYRect(XYPt(-2, -1), XYPt(4, 5))},
      {{}, NullXYRect},
      {{XYPt(3, -3)}, XYRect(XYPt(3, -3), XYPt(3, -3))},
      {{XYPt(5, 5), XYPt(1, 1)}, XYRect(XYPt(1, 1), XYPt(5, 5))},
      {{XYPt(0, 9), XYPt(-1, 10), XYPt(2, 8)}, XYRect(XYPt(-1, 8), XYPt(2, 10))},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TXYPtList> L(XYPtList(C.Points));
    // Comparing the bytes checks all four coordinates exactly, and the hex text shows which one
    // differs.
    EXPECT_EQ(Hex(BytesOf(L->GetRect())), Hex(BytesOf(C.Expected))) << C.Points.size();
  }
}

TEST(TypedLists, PointListsFromArraysAndLists) {
  const TXYPt Points[] = {XYPt(1, 2), XYPt(2, 1), XYPt(-2, 1)};
  std::unique_ptr<TXYPtList> L(XYPtList(Points));
  EXPECT_EQ(L->GetCount(), 3);
  // The list holds its points back to back, just as the array does, so the whole contents can be
  // compared as one block.
  EXPECT_EQ(Raw(*L), std::string(reinterpret_cast<const char*>(Points), sizeof(Points)));
  EXPECT_EQ(std::memcmp(L->GetXYPtArray(), Points, sizeof(Points)), 0);
  EXPECT_EQ(L->GetPt(2).X, -2.0L);

  std::unique_ptr<TXYPtList> Copy(TXYPtList::CreateFromXYPtList(L.get()));
  EXPECT_EQ(Copy->ClassType(), TXYPtList::StaticClass());
  EXPECT_EQ(Raw(*Copy), Raw(*L));
  // Copying from no list is allowed and gives an empty one.
  std::unique_ptr<TXYPtList> None(TXYPtList::CreateFromXYPtList(nullptr));
  EXPECT_EQ(None->GetCount(), 0);

  // AddItem returns the index of the new point. The insertion at 0 then moves every point up by
  // one, so it is found at 4.
  EXPECT_EQ(L->AddItem(XYPt(9, 9)), 3);
  L->InsertItem(0, XYPt(8, 8));
  EXPECT_EQ(L->GetPt(0).Y, 8.0L);
  EXPECT_EQ(L->GetPt(4).Y, 9.0L);
  // The list has five points by now, so 6 lies beyond even the place after the last one.
  EXPECT_EQ(Raised([&] { L->InsertItem(6, XYPt(0, 0)); }).second, "TXYPtList: AtInsert - AIndex out of range.");
}

TEST(TypedLists, RegionNodeListsFromArraysAndLists) {
  const TRegionNode Nodes[] = {RNLineTo(XYPt(1, 0)), RNArcTo(XYPt(0, 1), XYPt(0, 0), -1), RNLineTo(XYPt(0, 0))};
  std::unique_ptr<TRegionNodeList> L(RegionNodeList(Nodes));
  EXPECT_EQ(std::memcmp(L->GetRegionNodeArray(), Nodes, sizeof(Nodes)), 0);
  std::unique_ptr<TRegionNodeList> Copy(TRegionNodeList::CreateFromRegionNodeList(L.get()));
  EXPECT_EQ(Raw(*Copy), Raw(*L));
  EXPECT_EQ(Copy->GetRegNode(1).LineType, ltArc);
  // The radius keeps its sign through the copy.
  EXPECT_EQ(Copy->GetRegNode(1).Radius, -1.0L);
  Copy->SetRegNode(1, NullRegionNode);
  EXPECT_EQ(BytesOf(Copy->GetRegNode(1)), std::string(52, '\0'));
  EXPECT_EQ(Copy->AddItem(RNLineTo(XYPt(5, 5))), 3);
  // Inserting at 3 pushes the node just added there to index 4.
  Copy->InsertItem(3, RNLineTo(XYPt(4, 4)));
  EXPECT_EQ(Copy->GetRegNode(4).EndPoint.X, 5.0L);

  const std::string Image = Stored(L.get());
  EXPECT_EQ(Hex(Image.substr(Image.size() - 4)), "00 01 00 00");
  // The loaded list lives until the end of this statement, long enough for its bytes to be copied
  // out.
  EXPECT_EQ(Raw(*static_cast<TRegionNodeList*>(Load(Image).get())), Raw(*L));
}

TEST(TypedLists, ValuesComeBackWithTheirExactBytes) {
  TLongintList Ints;
  // With base index 1 the valid indexes are 1 to the count, so 0 is refused. The raw array still
  // starts at 0: item 2 is its element 1.
  Ints.SetBaseIndex(1);
  EXPECT_EQ(Raised([&] { Ints.GetLongint(0); }),
            std::make_pair(std::string("ELongintList"), std::string("TLongintList: GetItem - AIndex out of range.")));
  Ints.SetCount(2);
  Ints.PutLongint(2, -2);
  EXPECT_EQ(Ints.GetLongint(2), -2);
  EXPECT_EQ(Ints.GetLongintArray()[1], -2);

  TExtendedList Values;
  Values.SetCount(2);
  Values.PutExtended(0, -0.0L);
  Values.PutExtended(1, 2);
  EXPECT_TRUE(vcl::SameExtended(Values.GetExtended(0), -0.0L));
  // An Extended is stored as 8 bytes of mantissa, then 2 of sign and exponent, low byte first.
  // Minus zero has only the sign bit, 00 80; the value 2 has the top mantissa bit and the exponent
  // 0x4000.
  EXPECT_EQ(Hex(Raw(Values)), "00 00 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 80 00 40");
  EXPECT_EQ(Values.GetExtendedArray()[1], 2.0L);

  TXYZPtList Points;
  Points.SetCount(1);
  Points.PutPt(0, XYZPt(1, 2, -2));
  EXPECT_EQ(BytesOf(Points.GetPt(0)), BytesOf(XYZPt(1, 2, -2)));
  EXPECT_EQ(Points.GetXYZPtArray()[0].Z, -2.0L);

  // A segment comes back as it went in, padding and all, including a Boolean byte other than 1.
  const TSegment S = Segment(tsgKruznice, XYPt(1, 2), XYPt(2, 1), -2, true);
  // In order: the kind, the two points, the number -2, the flag byte and one byte of padding.
  EXPECT_EQ(Hex(BytesOf(S)),
            "03 00 00 00 "
            "00 00 00 00 00 00 00 80 FF 3F 00 00 00 00 00 00 00 80 00 40 "
            "00 00 00 00 00 00 00 80 00 40 00 00 00 00 00 00 00 80 FF 3F "
            "00 00 00 00 00 00 00 80 00 C0 01 00");
  TSegmentList Segments;
  Segments.SetCount(1);
  TSegment Odd = S;
  // The flag is set to 2 to show that the list copies the byte and does not turn it into 0 or 1.
  Odd.Flag = 2;
  Segments.PutSegment(0, Odd);
  EXPECT_EQ(BytesOf(Segments.GetSegment(0)), BytesOf(Odd));
  EXPECT_EQ(Segments.GetSegmentArray()[0].Kind, tsgKruznice);
}

// An application's descendant: its errors name its own class, also while loading.
class TMyPtList : public TXYPtList {
  LOMA_DECLARE_CLASS()
 public:
  // While a base constructor runs, virtual calls do not reach the descendant. The exception type
  // and class are therefore handed down as an argument, so that errors raised during construction
  // already carry the right name.
  TMyPtList() : TXYPtList(TClassError::Of<EXYPtList>(StaticClass())) {}
  TMyPtList(TStream* AStream, void*& AData) : TXYPtList(AStream, AData, TClassError::Of<EXYPtList>(StaticClass())) {}
};
LOMA_IMPLEMENT_CLASS(TMyPtList, TXYPtList)

TEST(TypedLists, ErrorsOfADescendantNameTheDescendant) {
  TMyPtList L;
  EXPECT_EQ(Raised([&] { L.GetPt(0); }),
            std::make_pair(std::string("EXYPtList"), std::string("TMyPtList: GetItem - AIndex out of range.")));
  TMemoryStream S;
  // These are two versions, count, capacity, item size 4 and base index. No class name comes
  // first, because the loading constructor is called directly and not through the registry.
  for (LongInt V : {0, 0, 0, 0, 4, 0}) WriteLongInt(&S, V);
  S.SetPosition(0);
  void* Data = nullptr;
  EXPECT_EQ(Raised([&] { TMyPtList Loaded(&S, Data); }).second, "TMyPtList: Load - FSizeItem <> 20.");
}

}  // namespace
