// Cursor lists: the list operations and their results, the screen cursors they register, the register
// across lists, and the "Image" property in the form file.
#include <gtest/gtest.h>

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <memory>

#include "VclFixture.h"
#include "lomacomp/display/DaxCursor.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"

namespace {

using namespace loma;
using vcl::TCursor;

// An image with a recognisable pattern: row 0 black (AND 0, XOR 0) in columns 0..7, row 1 white
// (AND 0, XOR 1) in columns 0..7, row 2 inverted (AND 1, XOR 1) in columns 0..7, the rest transparent.
TCursorImage Pattern(int AHotX = 3, int AHotY = 5) {
  // Starts from the transparent image, whose AND bits are all 1 and XOR bits all 0, so only the
  // bytes changed below differ from it.
  TCursorImage I = TCursorImage::Transparent();
  I.HotSpotX = AHotX;
  I.HotSpotY = AHotY;
  I.AndMask[0] = 0x00;  // row 0, first byte
  // A mask row is 32 pixels, one bit each, so it takes 4 bytes and row r starts at byte 4 * r: row
  // 1 at byte 4, row 2 at byte 8. Setting just the first byte of a row touches columns 0 to 7.
  I.AndMask[4] = 0x00;  // row 1
  I.XorMask[4] = 0xFF;
  I.XorMask[8] = 0xFF;  // row 2: AND stays 1
  return I;
}

// Reads what the screen holds under an identifier. The handle is really a pointer to a QCursor,
// hence the cast; null means that no cursor is registered there. The pointer belongs to the
// screen, so read it again after a change instead of keeping it.
const QCursor* ScreenCursor(TCursor AID) {
  return reinterpret_cast<const QCursor*>(vcl::Screen()->GetCursors(AID));
}

// Two lists under one owner, for the rules that reach across lists. List is created first and so
// stands first in the register, which the lookup by a shared name depends on. Destroying Owner
// frees both lists and their screen cursors, which lets the next test use identifiers such as 100
// again.
class CursorListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Owner = std::make_unique<vcl::TComponent>(nullptr);
    List = new TCursorList(Owner.get());
    List->SetName("CursorList1");
    Other = new TCursorList(Owner.get());
    Other->SetName("CursorList2");
  }
  std::unique_ptr<vcl::TComponent> Owner;
  TCursorList* List = nullptr;
  TCursorList* Other = nullptr;
  TCursorListItem* Item = nullptr;
};

TEST(CursorImage, StoredLayoutIsLittleEndianHotSpotThenMasks) {
  TCursorImage I = TCursorImage::Transparent();
  // Four different bytes show the byte order: stored lowest first they read 04 03 02 01. The -2
  // below checks the sign, as its two's complement form is FE FF FF FF.
  I.HotSpotX = 0x01020304;
  I.HotSpotY = -2;
  // The last AND byte and the first XOR byte are neighbours in the stored form, at 135 and 136, so
  // a mask shifted by one byte would show. The total is 4 + 4 + 128 + 128 = 264.
  I.AndMask[127] = 0x5A;
  I.XorMask[0] = 0xA5;
  const auto B = I.ToBytes();
  ASSERT_EQ(B.size(), 264u);
  EXPECT_EQ((std::array<std::uint8_t, 8>{B[0], B[1], B[2], B[3], B[4], B[5], B[6], B[7]}),
            (std::array<std::uint8_t, 8>{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(B[8], 0xFF);
  EXPECT_EQ(B[8 + 127], 0x5A);
  EXPECT_EQ(B[136], 0xA5);
  EXPECT_EQ(B[263], 0x00);
  EXPECT_EQ(TCursorImage::FromBytes(B.data()), I);
}

TEST_F(CursorListTest, AddCursorChecksNameAndIdentifierAcrossLists) {
  ASSERT_NE(CursorListRegister(), nullptr);
  // Other takes the name and the identifier first, so that the table can run into both from List.
  ASSERT_EQ(Other->AddCursor("crTaken", 100, Pattern(), Item), cleSuccess);
  // The rows build on each other: "crHand" with 2 is refused only because the row before it added
  // that name. Identifiers from 1 to 16383 are accepted, and a name must begin with a lower-case
  // "cr", which may also stand alone. "Hand" with the taken 100 breaks both rules and reports the
  // name.
  struct TCase {
    const char* Name;
    int ID;
    TCursorListError Result;
  } Cases[] = {
      {"crHand", 0, cleInvalidCursorID},
      {"crHand", -5, cleInvalidCursorID},
      {"crHand", 16384, cleInvalidCursorID},
      {"Hand", 100, cleInvalidName},
      {"CRHand", 101, cleInvalidName},
      {"c", 101, cleInvalidName},
      {"", 101, cleInvalidName},
      {"crHand", 100, cleInvalidCursorID},  // taken in the other list
      {"crHand", 1, cleSuccess},
      {"crHand", 2, cleInvalidName},   // taken in this list
      {"crTaken", 16383, cleSuccess},  // the name is only unique within a list
      {"cr", 3, cleSuccess},
  };
  for (const TCase& C : Cases) {
    // Null before each call, so the check after a success proves that the call itself handed back
    // the item.
    TCursorListItem* Got = nullptr;
    const Integer Before = List->GetCount();
    EXPECT_EQ(List->AddCursor(C.Name, static_cast<TCursor>(C.ID), Pattern(), Got), C.Result) << C.Name << " " << C.ID;
    // A refused cursor must not leave a half-made item behind.
    EXPECT_EQ(List->GetCount(), Before + (C.Result == cleSuccess ? 1 : 0));
    if (C.Result == cleSuccess) {
      ASSERT_NE(Got, nullptr);
      EXPECT_EQ(Got->GetName(), C.Name);
      EXPECT_EQ(Got->GetCursorID(), C.ID);
      EXPECT_NE(ScreenCursor(static_cast<TCursor>(C.ID)), nullptr);
    }
  }
  // The successful rows gave List the items "crHand", "crTaken" and "cr" in that order, so index 1
  // is the one with 16383.
  EXPECT_EQ(CursorListRegister()->FindCursorByCursorID(16383), List->GetItems()->GetItems(1));
  // List was registered before Other: its item of the shared name is found first.
  EXPECT_EQ(CursorListRegister()->FindCursorByName("crTaken"), List->GetItems()->GetItems(1));
  EXPECT_EQ(CursorListRegister()->FindCursorByCursorID(100), Other->GetItems()->GetItems(0));
  EXPECT_EQ(CursorListRegister()->FindCursorByName("crtaken"), nullptr);  // case-sensitive
  EXPECT_EQ(List->FindCursorByName("crTaken"), List->GetItems()->GetItems(1));
}

TEST_F(CursorListTest, ModifyCursorKeepsItsOwnNameAndIdentifierAndReplacesTheScreenCursor) {
  ASSERT_EQ(List->AddCursor("crA", 100, TCursorImage::Transparent(), Item), cleSuccess);
  ASSERT_EQ(List->AddCursor("crB", 101, TCursorImage::Transparent(), Item), cleSuccess);
  ASSERT_EQ(Other->AddCursor("crC", 102, TCursorImage::Transparent(), Item), cleSuccess);
  // The transparent image has its hot spot at (0, 0) and the pattern below at (7, 9), so the hot
  // spot tells which of the two is on the screen.
  const QCursor* Before = ScreenCursor(100);
  ASSERT_NE(Before, nullptr);
  EXPECT_EQ(Before->hotSpot(), QPoint(0, 0));

  // The item's own name and identifier do not count as taken, so an image can be replaced while
  // both stay.
  EXPECT_EQ(List->ModifyCursor(0, "crA", 100, Pattern(7, 9)), cleSuccess);
  ASSERT_NE(ScreenCursor(100), nullptr);
  EXPECT_EQ(ScreenCursor(100)->hotSpot(), QPoint(7, 9));
  EXPECT_EQ(List->GetItems()->GetItems(0)->GetImage(), Pattern(7, 9));

  // The refused rows come first, while item 0 is still "crA" with 100. The last row renames it and
  // moves its cursor from 100 to 200, which the checks after the loop look at.
  struct TCase {
    const char* Name;
    int ID;
    TCursorListError Result;
  } Cases[] = {
      {"crB", 100, cleInvalidName},      // another item's name
      {"xA", 100, cleInvalidName},       //
      {"crA", 101, cleInvalidCursorID},  // another item's identifier
      {"crA", 102, cleInvalidCursorID},  // an identifier of the other list
      {"crA", 0, cleInvalidCursorID},    //
      {"crZ", 200, cleSuccess},          // both new
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(List->ModifyCursor(0, C.Name, static_cast<TCursor>(C.ID), Pattern()), C.Result) << C.Name << C.ID;
  EXPECT_EQ(List->GetItems()->GetItems(0)->GetName(), "crZ");
  EXPECT_EQ(ScreenCursor(100), nullptr);
  EXPECT_NE(ScreenCursor(200), nullptr);
  // The list has two items, so index 2 is out of range. Here that raises an exception, whereas
  // deleting and moving answer with cleInvalidIndex.
  EXPECT_THROW(List->ModifyCursor(2, "crQ", 300, Pattern()), vcl::EListError);
}

TEST_F(CursorListTest, DeleteAndMoveAnswerInvalidIndexOutsideTheirRanges) {
  for (const char* Name : {"crA", "crB", "crC"})
    ASSERT_EQ(List->AddCursor(Name, static_cast<TCursor>(100 + Name[2] - 'A'), Pattern(), Item), cleSuccess);
  // Joins the names in list order, so one comparison checks both the order and the count.
  auto Names = [&] {
    AnsiString S;
    for (Integer I = 0; I < List->GetCount(); ++I) S += List->GetItems()->GetItems(I)->GetName() + " ";
    return S;
  };
  int Changes = 0;
  // Set after the items are added, so that only the moves and the deletion are counted.
  List->SetOnChange([&](vcl::TObject*) { ++Changes; });
  // With three items, moving up needs an index of 1 or 2, moving down 0 or 1, and deleting 0 to 2.
  // The calls try the nearest values outside these ranges, and none of them may report a change.
  EXPECT_EQ(List->MoveUpCursor(0), cleInvalidIndex);
  EXPECT_EQ(List->MoveUpCursor(3), cleInvalidIndex);
  EXPECT_EQ(List->MoveDownCursor(2), cleInvalidIndex);
  EXPECT_EQ(List->MoveDownCursor(-1), cleInvalidIndex);
  EXPECT_EQ(List->DeleteCursor(3), cleInvalidIndex);
  EXPECT_EQ(List->DeleteCursor(-1), cleInvalidIndex);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Names(), "crA crB crC ");
  EXPECT_EQ(List->MoveUpCursor(2), cleSuccess);
  EXPECT_EQ(Names(), "crA crC crB ");
  EXPECT_EQ(List->MoveDownCursor(0), cleSuccess);
  EXPECT_EQ(Names(), "crC crA crB ");
  // After the two moves index 1 is "crA", whose identifier is 100.
  EXPECT_EQ(List->DeleteCursor(1), cleSuccess);
  EXPECT_EQ(Names(), "crC crB ");
  EXPECT_EQ(ScreenCursor(100), nullptr);  // crA's cursor left the screen
  EXPECT_NE(ScreenCursor(101), nullptr);
  // Two moves and one deletion, each reported once.
  EXPECT_EQ(Changes, 3);
}

TEST_F(CursorListTest, ChangingTheIdentifierMovesTheScreenCursor) {
  ASSERT_EQ(List->AddCursor("crA", 100, Pattern(), Item), cleSuccess);
  vcl::HCURSOR Own = Item->GetHandle();
  ASSERT_NE(Own, nullptr);
  Item->SetCursorID(200);
  EXPECT_EQ(ScreenCursor(100), nullptr);
  ASSERT_NE(ScreenCursor(200), nullptr);
  EXPECT_EQ(ScreenCursor(200)->hotSpot(), QPoint(3, 5));
  // The item's own handle is not the screen's copy and survives the move.
  EXPECT_EQ(Item->GetHandle(), Own);
  EXPECT_NE(reinterpret_cast<const QCursor*>(Own), ScreenCursor(200));
  // Identifier 0 stands for no screen cursor: the old one is removed and no new one is registered.
  Item->SetCursorID(0);
  EXPECT_EQ(ScreenCursor(200), nullptr);
  // From here List, Other and Item point to freed objects and must not be used.
  delete Owner.release();  // freeing the lists frees their cursors (ASan checks)
  Owner = std::make_unique<vcl::TComponent>(nullptr);
}

TEST_F(CursorListTest, NewItemsAreNamedAfterTheListAndTheirRunningNumber) {
  auto* First = static_cast<TCursorListItem*>(List->GetItems()->Add());
  // The name is "cr", then the list's name "CursorList1", then the running number 0; it does not
  // end in a number ten.
  EXPECT_EQ(First->GetName(), "crCursorList10");
  EXPECT_EQ(First->GetCursorID(), 0);
  EXPECT_EQ(First->GetHandle(), nullptr);
  EXPECT_EQ(First->GetImage(), TCursorImage::Transparent());
  List->GetItems()->Add();
  List->GetItems()->Delete(0);
  // The running number is never reused: the third item is number 2 although only one item is left.
  EXPECT_EQ(static_cast<TCursorListItem*>(List->GetItems()->Add())->GetName(), "crCursorList12");
}

TEST_F(CursorListTest, ItemsAreNotCopiedAndARefusedCopyLeavesTheListAsItWas) {
  ASSERT_EQ(List->AddCursor("crA", 100, Pattern(), Item), cleSuccess);
  ASSERT_EQ(List->AddCursor("crB", 101, Pattern(), Item), cleSuccess);
  // Other needs an item here, because copying from an empty list is not refused, as the end of the
  // test shows.
  ASSERT_EQ(Other->AddCursor("crC", 102, Pattern(), Item), cleSuccess);
  struct TCase {
    const char* What;
    std::function<void()> Copy;
  } Cases[] = {
      {"list SetItems", [&] { List->SetItems(Other->GetItems()); }},
      {"items Assign", [&] { List->GetItems()->Assign(Other->GetItems()); }},
      {"indexed SetItems", [&] { List->GetItems()->SetItems(0, Other->GetItems()->GetItems(0)); }},
  };
  // The list is checked after each refusal, since a copy that emptied its target before failing
  // would lose the two items.
  for (const TCase& C : Cases) {
    EXPECT_THROW(C.Copy(), vcl::EConvertError) << C.What;
    ASSERT_EQ(List->GetCount(), 2) << C.What;
    EXPECT_EQ(List->GetItems()->GetItems(0)->GetName(), "crA") << C.What;
    EXPECT_EQ(List->GetItems()->GetItems(1)->GetCursorID(), 101) << C.What;
    EXPECT_NE(ScreenCursor(100), nullptr) << C.What;
  }
  // An empty source is no copy: the list is emptied, its cursors leave the screen.
  TCursorList Empty(nullptr);
  List->SetItems(Empty.GetItems());
  EXPECT_EQ(List->GetCount(), 0);
  EXPECT_EQ(ScreenCursor(100), nullptr);
  // Only the emptied list's cursors go; the one of Other stays.
  EXPECT_NE(ScreenCursor(102), nullptr);
}

TEST(CursorListRegister, FreedListsLeaveItAndUnknownListsCannotBeUnregistered) {
  // The register is shared by the whole program and may already hold lists, so the counts are
  // compared with this one. A new list goes to the end, at index Before.
  const Integer Before = CursorListRegister()->GetCount();
  auto* Stray = new TCursorList(nullptr);
  EXPECT_EQ(CursorListRegister()->GetCount(), Before + 1);
  EXPECT_EQ(CursorListRegister()->GetItems(Before)->GetCursorList(), Stray);
  delete Stray;
  EXPECT_EQ(CursorListRegister()->GetCount(), Before);
  TCursorList Unlisted(nullptr);
  CursorListRegister()->UnRegisterCursorList(&Unlisted);
  // The first call took the list out, so the second finds nothing to remove and raises the error.
  // The list has to be registered again before it goes out of scope.
  EXPECT_THROW(CursorListRegister()->UnRegisterCursorList(&Unlisted), vcl::EListError);
  CursorListRegister()->RegisterCursorList(&Unlisted);  // its destructor unregisters it again
}

// The hex digits of a binary property's value in a form text, after "Name = {".
std::string HexOf(const std::string& AText, std::size_t AFrom) {
  // AFrom must lie at or before the opening brace of the wanted value; the callers make sure that
  // the property was found.
  const auto Open = AText.find('{', AFrom), Close = AText.find('}', Open);
  std::string Hex;
  // Keeps the digits alone, so line breaks and indentation inside the braces do not matter.
  for (std::size_t I = Open + 1; I < Close; ++I)
    if (std::isxdigit(static_cast<unsigned char>(AText[I]))) Hex += AText[I];
  return Hex;
}

// Writes two upper-case digits per byte, the high half first: 0x5A gives "5A", and an image gives
// 528 digits. The case matters, as the text's digits are compared unchanged.
std::string HexOf(const TCursorImage& AImage) {
  static const char Digits[] = "0123456789ABCDEF";
  std::string Hex;
  for (std::uint8_t B : AImage.ToBytes()) {
    Hex += Digits[B >> 4];
    Hex += Digits[B & 15];
  }
  return Hex;
}

class CursorFormTest : public vcltest::FormTest {};

TEST_F(CursorFormTest, ImageIsStoredByteForByteForEveryItemAndShownFromTheFormFile) {
  Form->SetName("Form1");
  auto* List = new TCursorList(Form.get());
  List->SetName("CursorList1");
  TCursorListItem* Item = nullptr;
  ASSERT_EQ(List->AddCursor("crPattern", 300, Pattern(), Item), cleSuccess);
  List->GetItems()->Add();  // default: transparent, identifier 0
  const std::string Text = vcl::ComponentToText(Form.get());
  const auto First = Text.find("Image = {");
  ASSERT_NE(First, std::string::npos) << Text;
  const auto Second = Text.find("Image = {", First + 1);
  ASSERT_NE(Second, std::string::npos) << Text;
  EXPECT_EQ(HexOf(Text, First), HexOf(Pattern()));
  EXPECT_EQ(HexOf(Text, Second), HexOf(TCursorImage::Transparent()));
  EXPECT_NE(Text.find("CursorID = 300"), std::string::npos);

  // Read into a new form: the cursor is on the screen under its identifier before the form is shown.
  delete List;
  // The first list had to go before loading, because its cursor would still hold identifier 300.
  // With the place empty, a cursor found later can only come from the loaded list.
  ASSERT_EQ(ScreenCursor(300), nullptr);
  auto Loaded = std::make_unique<vcl::TForm>(nullptr);
  vcl::TextToComponent(Text, Loaded.get());
  auto* Read = dynamic_cast<TCursorList*>(Loaded->FindComponent("CursorList1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->GetCount(), 2);
  EXPECT_EQ(Read->GetItems()->GetItems(0)->GetName(), "crPattern");
  EXPECT_EQ(Read->GetItems()->GetItems(0)->GetImage(), Pattern());
  EXPECT_EQ(Read->GetItems()->GetItems(1)->GetImage(), TCursorImage::Transparent());

  // The first form uses the cursor that the loaded form's list registered, since identifiers are
  // looked up on the screen and not within a form. Loaded must therefore stay alive up to here.
  Form->SetCursor(300);
  ShowForm();
  const QCursor Shown = vcltest::WidgetOf(Form.get())->cursor();
  EXPECT_EQ(Shown.hotSpot(), QPoint(3, 5));
  const QImage Pixels = Shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(Pixels.size(), QSize(32, 32));
  // Columns 7 and 8 lie on either side of the edge of the pattern's byte, so a wrong bit order or
  // width would show.
  struct TProbe {
    int X, Y;
    QRgb Color;
  } Probes[] = {
      {0, 0, 0xFF000000u}, {7, 0, 0xFF000000u}, {8, 0, 0u},  // black row, then transparent
      {0, 1, 0xFFFFFFFFu}, {7, 1, 0xFFFFFFFFu},              // white row
      {0, 2, 0xFF000000u},                                   // inverted: shown black
      {31, 31, 0u},        {0, 3, 0u},
  };
  for (const TProbe& P : Probes) {
    const QRgb Got = Pixels.pixel(P.X, P.Y);
    // A fully transparent pixel may carry any colour, so it is counted as 0 before comparing.
    EXPECT_EQ(qAlpha(Got) == 0 ? 0u : Got, P.Color) << P.X << "," << P.Y;
  }
}

TEST(CursorForm, AStoredImageOfTheWrongLengthIsAReadError) {
  const std::string Head = "object F: TForm\n  object L: TCursorList\n    Items = <\n      item\n        Image = {";
  const std::string Tail = "}\n      end>\n  end\nend\n";
  // No data, the hot spot alone, and one byte less and one more than the 264 of a whole image.
  // Each byte is written as two digits.
  for (int Bytes : {0, 8, 263, 265}) {
    const std::string Text = Head + std::string(2 * static_cast<std::size_t>(Bytes), 'F') + Tail;
    vcl::TForm Form(nullptr);
    EXPECT_THROW(vcl::TextToComponent(Text, &Form), vcl::EReadError) << Bytes;
  }
  vcl::TForm Form(nullptr);
  // 528 digits are exactly 264 bytes. All of them FF give a hot spot of (-1, -1), which is
  // accepted: the length decides here, not the content.
  EXPECT_NO_THROW(vcl::TextToComponent(Head + std::string(528, 'F') + Tail, &Form));
}

}  // namespace
