/*
 * Checks the string list and the pointer list through their public calls, mostly by comparing the
 * whole order after a step, so an entry moved wrongly shows at once. Indexes count from 0, and bad
 * ones must raise the list's own exception. Each test builds its own lists, but within a test the
 * steps depend on the state left by the ones before.
 */
#include <gtest/gtest.h>

#include "platform/rtl/List.h"
#include "platform/rtl/StringList.h"

using namespace vcl;

namespace {

std::string Joined(const TStrings& AList) {
  std::string Out;
  for (Integer I = 0; I < AList.GetCount(); ++I) {
    // The separator goes before all entries but the first, so an empty list gives an empty string.
    if (I) Out += ',';
    Out += AList.Get(I);
  }
  return Out;
}

TEST(StringList, AddInsertDeleteAndExactIndexOf) {
  TStringList L;
  TObject Tag;
  EXPECT_EQ(L.Add("b"), 0);
  EXPECT_EQ(L.AddObject("B", &Tag), 1);
  L.Insert(0, "a");
  EXPECT_EQ(Joined(L), "a,b,B");
  EXPECT_EQ(L.IndexOf("B"), 2);  // case matters
  EXPECT_EQ(L.IndexOf("A"), -1);
  EXPECT_EQ(L.GetObject(2), &Tag);
  EXPECT_EQ(L.IndexOfObject(&Tag), 2);
  L.Delete(1);
  EXPECT_EQ(Joined(L), "a,B");
  try {
    L.Get(2);
    FAIL();
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.GetMessage(), "List index out of bounds (2)");
  }
  EXPECT_THROW(L.Insert(3, "x"), EStringListError);
  // Replaces the old entries. Either line end is accepted on input, while GetText ends every line
  // with CR LF, the last one included.
  L.SetText("one\r\ntwo\nthree");
  EXPECT_EQ(Joined(L), "one,two,three");
  EXPECT_EQ(L.GetText(), "one\r\ntwo\r\nthree\r\n");
}

TEST(StringList, SortedModeOrdersByBytesAndKeepsEqualEntriesInOrder) {
  TStringList L;
  L.SetSorted(true);
  TObject First, Second;
  L.AddObject("m", &First);
  L.Add("\xC8");  // high bytes sort after ASCII
  L.Add("Z");
  L.Add("a");
  L.AddObject("m", &Second);
  EXPECT_EQ(Joined(L), "Z,a,m,m,\xC8");
  EXPECT_EQ(L.GetObject(2), &First);
  EXPECT_EQ(L.GetObject(3), &Second);
  EXPECT_EQ(L.IndexOf("m"), 2);
  Integer At;
  // A miss still sets At to the place where the text would go: "b" belongs after "a" at 1, hence
  // 2.
  EXPECT_FALSE(L.Find("b", At));
  EXPECT_EQ(At, 2);
  // The order decides the position in a sorted list, so an explicit one is refused.
  EXPECT_THROW(L.Insert(0, "x"), EStringListError);
  // Ignoring returns the index of the entry already there. The two "m" entries stay, as the
  // setting acts on later additions.
  L.SetDuplicates(dupIgnore);
  EXPECT_EQ(L.Add("a"), 1);
  EXPECT_EQ(L.GetCount(), 5);
  L.SetDuplicates(dupError);
  EXPECT_THROW(L.Add("a"), EStringListError);
}

// Objects stay with their texts through every operation that moves entries, also when the first
// object arrives after texts without objects, and when the list is sorted afterwards.
TEST(StringList, ObjectsFollowTheirTexts) {
  TObject A, B, C;
  TStringList L;
  L.Add("c");
  L.Add("a");
  EXPECT_EQ(L.GetObject(1), nullptr);
  L.PutObject(0, nullptr);  // no object yet: nothing to keep
  L.PutObject(1, &A);
  L.AddObject("b", &B);
  L.InsertObject(0, "d", &C);  // d:C c a:A b:B
  L.Insert(1, "e");            // d:C e c a:A b:B
  auto Pairs = [&] {
    std::string Out;
    for (Integer I = 0; I < L.GetCount(); ++I) {
      const TObject* O = L.GetObject(I);
      Out += L.Get(I) + (O == &A ? "A" : O == &B ? "B" : O == &C ? "C" : "-") + " ";
    }
    return Out;
  };
  EXPECT_EQ(Pairs(), "dC e- c- aA bB ");
  // The target index counts after the removal: without d the list is e c a b, and d goes in at 3,
  // before b.
  L.Move(0, 3);
  EXPECT_EQ(Pairs(), "e- c- aA dC bB ");
  L.Move(4, 1);
  EXPECT_EQ(Pairs(), "e- bB c- aA dC ");
  L.Exchange(0, 3);
  EXPECT_EQ(Pairs(), "aA bB c- e- dC ");
  L.Delete(1);
  EXPECT_EQ(Pairs(), "aA c- e- dC ");
  L.Put(1, "z");  // the text changes, the object stays
  L.PutObject(2, &B);
  L.SetSorted(true);
  EXPECT_EQ(Pairs(), "aA dC eB z- ");
  L.Add("b");
  EXPECT_EQ(Pairs(), "aA b- dC eB z- ");
  EXPECT_EQ(L.IndexOfObject(&B), 3);
  L.Clear();
  L.SetSorted(false);
  L.Add("x");
  // Slot 0 held A before Clear; a new entry must not inherit it.
  EXPECT_EQ(L.GetObject(0), nullptr);
}

TEST(List, IndexErrorsAndOperations) {
  TList L;
  int A = 1, B = 2, C = 3;
  L.Add(&A);
  L.Add(&B);
  L.Insert(0, &C);
  EXPECT_EQ(L.IndexOf(&B), 2);
  // C A B becomes A B C, the exchange makes it B A C, and removing A, found at 1, leaves B C.
  L.Move(0, 2);
  EXPECT_EQ(L.Get(2), &C);
  L.Exchange(0, 1);
  EXPECT_EQ(L.Get(0), &B);
  EXPECT_EQ(L.Remove(&A), 1);
  try {
    L.Get(5);
    FAIL();
  } catch (const EListError& E) {
    EXPECT_EQ(E.GetMessage(), "List index out of bounds (5)");
  }
  EXPECT_THROW(L.Delete(-1), EListError);
  // Growing from 2 to 4 adds null entries, which Pack takes out again.
  L.SetCount(4);
  L.Pack();
  EXPECT_EQ(L.GetCount(), 2);
}

}  // namespace
