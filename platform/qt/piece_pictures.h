// The board's square pictures at the display's resolution: the men drawn
// from the cburnett SVG set, anti-aliased onto the square's ground and
// tinted, each made once per device size and look and then cached.
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>

#include <array>
#include <memory>

#include "ui/window_system.h"

class QSvgRenderer;

class PiecePictures {
 public:
  PiecePictures();
  ~PiecePictures();
  PiecePictures(const PiecePictures&) = delete;
  PiecePictures& operator=(const PiecePictures&) = delete;

  const QImage& Square(QSize size, const TSquareLook& look);
  // The man alone on a transparent ground, tinted by the theme.
  QImage Man(QSize size, uint8_t piece, int32_t theme);
  // Forgets the pictures (the square size changed).
  void Clear();

 private:
  const QImage& Man(uint8_t piece, QSize size);
  QSvgRenderer* Renderer(uint8_t piece);

  std::array<std::unique_ptr<QSvgRenderer>, 16> Renderers;
  QHash<quint64, QImage> Men;
  QHash<quint64, QImage> Squares;
};
