/*
 * Pins down how TUDib lays out and clips pixels: rows are padded to 32-bit words, row 0 is the
 * bottom one, and colours are stored blue first. The tests mostly write with the drawing methods
 * and read back through GetPixel; one looks at raw bytes, and the last draws into a
 * FakeWindowSystem and reads its screen. That fake has to be installed with SetWindowSystem before
 * DrawTo.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_window_system.h"
#include "ui/udib.h"

TEST(UDib, RoundsDepthsAndComputesStride) {
  struct Case {
    int Asked, Depth;
  };
  // Each depth goes up to the next supported one, and 40, above the largest, is held at 32.
  for (const Case c : {Case{1, 1}, {2, 4}, {5, 8}, {9, 16}, {17, 24}, {24, 24}, {25, 32}, {40, 32}})
    EXPECT_EQ(RoundBitDepth(c.Asked), c.Depth) << c.Asked;
  const TUDib board(240, 240, 24);
  EXPECT_EQ(board.Stride, 720);
  const TUDib odd(58, 15, 24);
  EXPECT_EQ(odd.Stride, 176);  // 174 bytes rounded up to whole 32-bit words
  EXPECT_EQ(odd.Header.Size, 40u);
  EXPECT_EQ(odd.Header.Height, 15);  // positive: bottom row first
  EXPECT_EQ(odd.Header.BitCount, 24);
  EXPECT_EQ(odd.PaletteMode, 0);
  const TUDib palette(3, 3, 8);
  EXPECT_EQ(palette.PaletteMode, 1);
  EXPECT_EQ(palette.ColourCount, 256);
  const TUDib empty(0, -5, 24);
  EXPECT_EQ(empty.Width, 1);
  EXPECT_EQ(empty.Height, 1);
}

TEST(UDib, StoresBlueGreenRedAtRowTimesStride) {
  TUDib dib(5, 4, 24);
  dib.SetPixel(2, 3, 0x123456);
  // Five pixels take 15 bytes, padded to a stride of 16, so the pixel starts at byte 3 * 16 + 2 *
  // 3 = 54.
  const uint8_t* p = dib.Pixels.get() + 3 * dib.Stride + 2 * 3;
  EXPECT_EQ(p[0], 0x56);
  EXPECT_EQ(p[1], 0x34);
  EXPECT_EQ(p[2], 0x12);
  EXPECT_EQ(dib.GetPixel(2, 3), 0x123456u);
  dib.SetPixel(0, 0, 0xFF000000u | 0xABCDEF);  // the top byte is not stored
  EXPECT_EQ(dib.GetPixel(0, 0), 0xABCDEFu);
}

TEST(UDib, DropsPixelsOutsideTheBitmap) {
  TUDib dib(4, 4, 24);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) dib.SetPixel(x, y, 0x111111);
  // The stride is 12 without padding, so an unchecked x = 4 in row 0 would land on byte 12, the
  // first pixel of row 1.
  for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 4}, {-100, 2}}) dib.SetPixel(x, y, 0xFFFFFF);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(dib.GetPixel(x, y), 0x111111u);
}

TEST(UDib, EightAndThirtyTwoBitPixels) {
  TUDib eight(4, 2, 8);
  eight.SetPixel(1, 1, 0x123456);
  EXPECT_EQ(eight.GetPixel(1, 1), 0x56u);
  TUDib wide(4, 2, 32);
  wide.SetPixel(3, 1, 0x00ABCDEF);
  EXPECT_EQ(wide.GetPixel(3, 1), 0x00ABCDEFu);
  TUDib sixteen(4, 2, 16);  // no pixel methods: nothing is written
  sixteen.SetPixel(0, 0, 0xFFFF);
  EXPECT_EQ(sixteen.GetPixel(0, 0), 0u);
}

TEST(UDib, LinesAndFramesIncludeBothEnds) {
  TUDib dib(6, 6, 24);
  // The ends may come in either order: here x runs from 4 down to 1.
  dib.HLine(4, 1, 2, 0xAA);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(dib.GetPixel(x, 2), x >= 1 && x <= 4 ? 0xAAu : 0u) << x;
  dib.VLine(5, 5, 3, 0xBB);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(dib.GetPixel(5, y), y >= 3 ? 0xBBu : 0u) << y;
  TUDib frame(6, 6, 24);
  frame.Frame(1, 1, 4, 4, 0xCC);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      const bool edge = (x == 1 || x == 4) && y >= 1 && y <= 4 ? true : (y == 1 || y == 4) && x >= 1 && x <= 4;
      EXPECT_EQ(frame.GetPixel(x, y), edge ? 0xCCu : 0u) << x << "," << y;
    }
}

TEST(UDib, DrawCopiesTheBitmapBottomRowLast) {
  FakeWindowSystem system(8, 8);
  SetWindowSystem(&system);
  TUDib dib(2, 2, 24);
  dib.SetPixel(0, 0, 0x010203);  // bottom left
  dib.SetPixel(1, 1, 0x0A0B0C);  // top right
  // With the bitmap's top left at (3, 4), row 0 of the two lands one line lower, at y = 5.
  dib.DrawTo(1, 3, 4);
  EXPECT_EQ(system.ScreenPixel(3, 5), 0x010203u);
  EXPECT_EQ(system.ScreenPixel(4, 4), 0x0A0B0Cu);
  ASSERT_EQ(system.Blits.size(), 1u);
  EXPECT_EQ(system.OpenDevices, 0);
  SetWindowSystem(nullptr);
}
