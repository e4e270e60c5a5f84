// The board's square pictures at the display's resolution: the men drawn
// from the cburnett SVG set, anti-aliased onto the square's ground and
// tinted, each made once per device size and look and then cached. The men
// of a new size are drawn together, side by side on Qt's worker threads, so the
// first frame does not wait for twelve pictures one after the other; they
// can be started ahead, while the window is still being made.
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>

#include <memory>
#include <unordered_map>

#include "ui/window_system.h"

class PiecePictures {
 public:
  PiecePictures();
  ~PiecePictures();
  PiecePictures(const PiecePictures&) = delete;
  PiecePictures& operator=(const PiecePictures&) = delete;

  const QImage& Square(QSize size, const TSquareLook& look);
  // The man alone on a transparent ground, tinted by the theme.
  QImage Man(QSize size, uint8_t piece, int32_t theme);
  // Starts drawing the men of that size in the background, unless they are
  // drawn or under way; a picture of that size waits for its own man only.
  void Prepare(QSize size);
  // Forgets the pictures (the square size changed).
  void Clear();

 private:
  const QImage& Man(uint8_t piece, QSize size);
  void CollectMan(uint8_t piece, QSize size);

  struct TBatch;
  std::unordered_map<quint64, std::shared_ptr<TBatch>> Pending;
  QHash<quint64, QImage> Men;
  QHash<quint64, QImage> Squares;
};
