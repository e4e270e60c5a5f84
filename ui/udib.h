// A device-independent bitmap drawn pixel by pixel: rows bottom first,
// colours 0x00RRGGBB, a 24-bit pixel stored as blue, green, red.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/window_system.h"

struct TBitmapHeader {
  uint32_t Size = 40;
  int32_t Width = 0;
  int32_t Height = 0;  // positive: bottom row first
  uint16_t Planes = 1;
  uint16_t BitCount = 0;
  uint32_t Compression = 0;
  uint32_t SizeImage = 0;
  int32_t XPelsPerMeter = 0;
  int32_t YPelsPerMeter = 0;
  uint32_t ClrUsed = 0;
  uint32_t ClrImportant = 0;
};
static_assert(sizeof(TBitmapHeader) == 40);

class TUDib {
 public:
  using Writer = void (TUDib::*)(int x, int y, uint32_t colour);
  using Reader = uint32_t (TUDib::*)(int x, int y) const;

  TBitmapHeader Header;
  uint32_t ColourTable[256] = {};  // read only at 8 bits and below
  std::unique_ptr<uint8_t[]> Pixels;
  int32_t Stride = 0;
  int32_t PaletteMode = 0;
  int32_t ColourCount = 0;
  int32_t Width = 1;
  int32_t Height = 1;
  Writer PixelWriter = nullptr;
  Reader PixelReader = nullptr;

  TUDib(int width, int height, int bitsPerPixel);
  ~TUDib() = default;
  TUDib(const TUDib&) = delete;
  TUDib& operator=(const TUDib&) = delete;

  void SetPixel(int x, int y, uint32_t colour) { (this->*PixelWriter)(x, y, colour); }
  uint32_t GetPixel(int x, int y) const { return (this->*PixelReader)(x, y); }
  void HLine(int x0, int x1, int y, uint32_t colour);
  void VLine(int x, int y0, int y1, uint32_t colour);
  void Frame(int x0, int y0, int x1, int y1, uint32_t colour);
  // Copies the whole bitmap to (x, y) of the device.
  void Draw(DeviceHandle device, int x, int y) const;
  void DrawTo(WindowHandle window, int x, int y) const;

 private:
  bool Inside(int x, int y) const { return unsigned(x) < unsigned(Width) && unsigned(y) < unsigned(Height); }
  uint8_t* At(int x, int y, int bytes) { return Pixels.get() + y * Stride + x * bytes; }
  const uint8_t* At(int x, int y, int bytes) const { return Pixels.get() + y * Stride + x * bytes; }
  void Write8(int x, int y, uint32_t colour);
  void Write24(int x, int y, uint32_t colour);
  void Write32(int x, int y, uint32_t colour);
  void WriteNone(int x, int y, uint32_t colour);
  uint32_t Read8(int x, int y) const;
  uint32_t Read24(int x, int y) const;
  uint32_t Read32(int x, int y) const;
  uint32_t ReadNone(int x, int y) const;
};

// The bit depth a request is rounded to: 1, 4, 8, 16, 24 or 32.
int RoundBitDepth(int bitsPerPixel);
