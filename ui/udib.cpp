/*
 * Holds a bitmap in memory, writes and reads its pixels and copies it to a device. The constructor
 * fixes the depth, the row length and the pair of pixel methods that SetPixel and GetPixel go
 * through, so lines and frames need not know the depth. Writing outside the bitmap does nothing,
 * while reading needs coordinates inside it. Only a 24-bit bitmap is copied to a device.
 */
#include "ui/udib.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int BitDepths[] = {1, 4, 8, 16, 24};

}  // namespace

int RoundBitDepth(int bitsPerPixel) {
  // The depths rise, so the first that is large enough is the nearest: 12 gives 16, and anything
  // above 24 gives 32.
  for (int depth : BitDepths)
    if (bitsPerPixel <= depth) return depth;
  return 32;
}

TUDib::TUDib(int width, int height, int bitsPerPixel) {
  Width = std::max(width, 1);
  Height = std::max(height, 1);
  const int depth = RoundBitDepth(bitsPerPixel);
  Header.Width = Width;
  Header.Height = Height;
  Header.BitCount = uint16_t(depth);
  // Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits need 15 bytes and get 16.
  Stride = ((Width * depth + 31) / 32) * 4;
  if (depth <= 8) {
    PaletteMode = 1;
    ColourCount = 1 << depth;
  }
  Pixels = std::make_unique<uint8_t[]>(size_t(Stride) * size_t(Height));
  std::memset(Pixels.get(), 0, size_t(Stride) * size_t(Height));
  // Depths 1, 4 and 16 get no pixel methods of their own: they are never
  // drawn, so writing does nothing and reading gives 0.
  switch (depth) {
    case 8:
      PixelWriter = &TUDib::Write8;
      PixelReader = &TUDib::Read8;
      break;
    case 24:
      PixelWriter = &TUDib::Write24;
      PixelReader = &TUDib::Read24;
      break;
    case 32:
      PixelWriter = &TUDib::Write32;
      PixelReader = &TUDib::Read32;
      break;
    default:
      PixelWriter = &TUDib::WriteNone;
      PixelReader = &TUDib::ReadNone;
      break;
  }
}

void TUDib::Write8(int x, int y, uint32_t colour) {
  // Inside compares as unsigned, so a negative coordinate becomes huge and fails the same test as
  // one that is too large.
  if (Inside(x, y)) *At(x, y, 1) = uint8_t(colour);
}

void TUDib::Write24(int x, int y, uint32_t colour) {
  if (!Inside(x, y)) return;
  uint8_t* p = At(x, y, 3);
  p[0] = uint8_t(colour);
  p[1] = uint8_t(colour >> 8);
  p[2] = uint8_t(colour >> 16);
}

void TUDib::Write32(int x, int y, uint32_t colour) {
  if (Inside(x, y)) std::memcpy(At(x, y, 4), &colour, 4);
}

void TUDib::WriteNone(int, int, uint32_t) {}

// Readers do not check their arguments, as callers stay inside.
uint32_t TUDib::Read8(int x, int y) const { return *At(x, y, 1); }

uint32_t TUDib::Read24(int x, int y) const {
  const uint8_t* p = At(x, y, 3);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

uint32_t TUDib::Read32(int x, int y) const {
  uint32_t colour;
  std::memcpy(&colour, At(x, y, 4), 4);
  return colour;
}

uint32_t TUDib::ReadNone(int, int) const { return 0; }

void TUDib::HLine(int x0, int x1, int y, uint32_t colour) {
  // The ends may come in either order, and both are drawn.
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) SetPixel(x, y, colour);
}

void TUDib::VLine(int x, int y0, int y1, uint32_t colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) SetPixel(x, y, colour);
}

void TUDib::Frame(int x0, int y0, int x1, int y1, uint32_t colour) {
  HLine(x0, x1, y0, colour);
  HLine(x0, x1, y1, colour);
  VLine(x0, y0, y1, colour);
  VLine(x1, y0, y1, colour);
}

void TUDib::Draw(DeviceHandle device, int x, int y) const {
  // Only 24-bit bitmaps reach the screen; the palette path is not needed.
  if (Header.BitCount != 24) return;
  Ws().BlitBits(device, x, y, Width, Height, Pixels.get(), Stride);
}

void TUDib::DrawTo(WindowHandle window, int x, int y) const {
  const DeviceHandle device = Ws().GetDC(window);
  Draw(device, x, y);
  Ws().ReleaseDC(window, device);
}
