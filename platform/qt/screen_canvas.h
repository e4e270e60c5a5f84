// The handheld's screen at the display's resolution: the program draws in
// screen pixels, the canvas paints each call at the current scale (pieces
// from vector pictures, text at its real pixel size). A new scale starts a
// blank canvas that the program paints again.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

#include "platform/qt/piece_pictures.h"
#include "platform/qt/screen_scale.h"
#include "ui/window_system.h"

class ScreenCanvas {
 public:
  explicit ScreenCanvas(QSize logical) : LogicalSize(logical) {}

  QSize Logical() const { return LogicalSize; }
  void SetLogical(QSize logical);
  const TScreenScale& Scale() const { return CurrentScale; }
  const QImage& Image() const { return Pixels; }
  // Fits the screen into the room (device pixels); true when the canvas was
  // made anew, blank, and needs the program's paint.
  bool Fit(QSize room);
  // Starts the board's men for the scale the window is expected to get, so
  // they are drawn while the window is made.
  void Expect(double factor);

  void Blit(int x, int y, int width, int height, const uint8_t* pixels, int stride);
  void Square(const TRect& rect, const TSquareLook& look);
  void Man(const TRect& rect, uint8_t piece, int32_t theme);
  void Fill(const TRect& rect, uint32_t colour);
  void Shade(const TRect& rect, uint32_t colour, int opacity);
  void Polygon(const TPoint* points, int count, uint32_t colour);
  void Text(const std::string& text, const TRect& rect, uint32_t align, const TFontStyle& font);
  void Label(const std::string& text, const TRect& rect, uint32_t colour, uint32_t align, const TFontStyle& font);

 private:
  void PrepareMen(const TScreenScale& scale);

  QSize LogicalSize;
  double MenFactor = 0;  // the scale the men are drawn for
  TScreenScale CurrentScale;
  QImage Pixels;
  PiecePictures Pictures;
};
