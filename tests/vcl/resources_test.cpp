// The libraries' bitmaps drawn as text images: they load, and they hold the pixels described for them.
#include "platform/vcl/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "../../resources/bitmaps/BITMAP_ALL.xpm"
#include "../../resources/bitmaps/BITMAP_INVERT.xpm"
#include "../../resources/bitmaps/BITMAP_NONE.xpm"
#include "../../resources/bitmaps/IDB_CHECKBOLD.xpm"
#include "../../resources/bitmaps/IDB_CHECKNORMAL.xpm"
#include "../../resources/bitmaps/IDB_EDITBUTTON.xpm"
#include "../../resources/cursors/HandPoint.xpm"
#include "platform/vcl/Graphics.h"

using namespace vcl;

TEST(ResourcesTest, EditButtonGlyphsHoldTheEllipsis) {
  RegisterBitmapResource("Test", "IDB_EDITBUTTON", IDB_EDITBUTTON_xpm);
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->LoadFromResourceName("Test", "IDB_EDITBUTTON");
  ASSERT_EQ(Bitmap->GetWidth(), 64);
  ASSERT_EQ(Bitmap->GetHeight(), 16);
  TCanvas* C = Bitmap->GetCanvas();
  // The bitmap is a strip of four 16-pixel glyphs, 64 by 16 in all, so a glyph's column X lies at
  // Glyph * 16 + X. Only glyph 1 has grey dots; the other three have black ones.
  for (int Glyph = 0; Glyph < 4; ++Glyph) {
    const TColor Dot = Glyph == 1 ? RGB(128, 128, 128) : clBlack;
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        // Three dots of two by two pixels on rows 6 and 7, starting at columns 3, 6 and 9. In
        // glyph 2 the first dot therefore covers columns 35 and 36 of the strip.
        const bool InDot = (Y == 6 || Y == 7) && (X == 3 || X == 4 || X == 6 || X == 7 || X == 9 || X == 10);
        ASSERT_EQ(C->GetPixel(Glyph * 16 + X, Y), InDot ? Dot : clFuchsia) << Glyph << ": " << X << "," << Y;
      }
  }
  EXPECT_EQ(Bitmap->GetTransparentColor(), clFuchsia);
  EXPECT_THROW(Bitmap->LoadFromResourceName("Test", "NOPE"), EResNotFound);
  // A resource registered under "#" and a decimal number is the one LoadFromResourceID finds by
  // that number.
  RegisterBitmapResource("Test", "#130", IDB_EDITBUTTON_xpm);
  auto ById = std::make_unique<TBitmap>();
  ById->LoadFromResourceID("Test", 130);
  EXPECT_EQ(ById->GetWidth(), 64);
}

TEST(ResourcesTest, EveryGlyphIsASquareOfBlackOnTheTransparentColour) {
  for (const char* const* Xpm :
       {IDB_CHECKNORMAL_xpm, IDB_CHECKBOLD_xpm, BITMAP_ALL_xpm, BITMAP_NONE_xpm, BITMAP_INVERT_xpm}) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->LoadFromXpm(Xpm);
    ASSERT_EQ(Bitmap->GetWidth(), 16);
    ASSERT_EQ(Bitmap->GetHeight(), 16);
    int Black = 0;
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        const TColor P = Bitmap->GetCanvas()->GetPixel(X, Y);
        ASSERT_TRUE(P == clBlack || P == clFuchsia);
        Black += P == clBlack;
      }
    // Without a lower limit, a glyph that loaded as nothing but background would pass the loop
    // above.
    EXPECT_GT(Black, 5);
    EXPECT_EQ(Bitmap->GetTransparentColor(), clFuchsia);
  }
}

TEST(ResourcesTest, CursorsLoadByNumber) {
  RegisterCursorResource("Test", 8888, HandPoint_xpm, 0, 0);
  const HCURSOR Cursor = LoadCursor("Test", 8888);
  EXPECT_NE(Cursor, nullptr);
  EXPECT_EQ(LoadCursor("Test", 8889), nullptr);
  DestroyCursor(Cursor);
}

TEST(ResourcesTest, CursorsFromMasks) {
  // One bit per pixel: 32 pixels take 4 bytes a row, and 32 rows take 128 bytes in each mask.
  unsigned char And[128], Xor[128];
  // An AND bit of 1 with an XOR bit of 0 leaves the screen as it is; both bits 0 give black. The
  // highest bit of a byte is its leftmost pixel, so 0x7F clears just that one.
  std::fill(std::begin(And), std::end(And), 0xFF);
  std::fill(std::begin(Xor), std::end(Xor), 0x00);
  And[0] = 0x7F;  // the top-left pixel black
  const HCURSOR Cursor = CreateCursor(3, 4, 32, 32, And, Xor);
  ASSERT_NE(Cursor, nullptr);
  DestroyCursor(Cursor);
  // A width of zero yields no cursor, so there is no handle to destroy here.
  EXPECT_EQ(CreateCursor(0, 0, 0, 32, And, Xor), nullptr);
}
