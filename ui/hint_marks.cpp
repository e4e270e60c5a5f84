/*
 * Marks a suggested move on a board by a tinted ground for its two squares, an arrow between their
 * centres, or a frame round each. A square is numbered rank * 16 + file, so its low three bits are
 * the file and the bits from the fifth up the rank. Shapes are worked out in pixels and scaled by
 * PointUnit for FillPolygon. The choice between arrow and frames is made in DrawHintArrow; the
 * tint is asked for square by square.
 */
#include "ui/hint_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/board_marks.h"
#include "ui/board_render.h"

namespace {

// In parts of a square's smaller side.
constexpr double ShaftWidth = 0.16;
constexpr double HeadWidth = 0.48;
constexpr double HeadLength = 0.42;
constexpr double TailGap = 0.22;  // the arrow leaves the man on its origin in sight
constexpr int ArrowCorners = 7;
constexpr double FrameWidth = 0.1;

}  // namespace

uint32_t HintGround(TMove move, int square, int theme, uint32_t ground) {
  if (move == NoMove || (square != MoveOrigin(move) && square != MoveTarget(move))) return ground;
  // The unsigned remainder keeps the index inside the four tints whatever theme holds; -1 would
  // give 3.
  return Tinted(ground, HintTint[unsigned(theme) % 4]);
}

bool ArrowFits(TMove move) {
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const int files = std::abs((from & 7) - (to & 7)), ranks = std::abs((from >> 4) - (to >> 4));
  // The larger of the two distances decides: e2 (0x14) to e4 (0x34) gives 2 and fits, as does g1
  // to f3; e1 to d2 gives 1 and does not.
  return std::max(files, ranks) >= 2;
}

void DrawMoveArrow(DeviceHandle device, const TRect& from, const TRect& to, uint32_t colour) {
  const double x0 = (from.Left + from.Right) * 0.5, y0 = (from.Top + from.Bottom) * 0.5;
  const double x1 = (to.Left + to.Right) * 0.5, y1 = (to.Top + to.Bottom) * 0.5;
  const double length = std::hypot(x1 - x0, y1 - y0);
  const double side = std::min(from.Right - from.Left, from.Bottom - from.Top);
  // Gap and head together need 0.64 of a side, 15.36 pixels on a 24-pixel square. Rectangles with
  // one centre end here too, before the division by length.
  if (length <= side * (TailGap + HeadLength)) return;
  const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;  // along the arrow
  const double nx = -uy, ny = ux;                                 // across it
  const double tailX = x0 + ux * side * TailGap, tailY = y0 + uy * side * TailGap;
  const double neckX = x1 - ux * side * HeadLength, neckY = y1 - uy * side * HeadLength;
  const double shaft = side * ShaftWidth / 2, head = side * HeadWidth / 2;
  // Round the outline from the tail up one side, over the tip as the fourth corner, and back down
  // the other.
  const double corners[ArrowCorners][2] = {
      {tailX + nx * shaft, tailY + ny * shaft}, {neckX + nx * shaft, neckY + ny * shaft},
      {neckX + nx * head, neckY + ny * head},   {x1, y1},
      {neckX - nx * head, neckY - ny * head},   {neckX - nx * shaft, neckY - ny * shaft},
      {tailX - nx * shaft, tailY - ny * shaft},
  };
  TPoint points[ArrowCorners];
  for (int i = 0; i < ArrowCorners; ++i)
    points[i] = {int32_t(std::lround(corners[i][0] * PointUnit)), int32_t(std::lround(corners[i][1] * PointUnit))};
  Ws().FillPolygon(device, points, ArrowCorners, colour);
}

void DrawSquareFrame(DeviceHandle device, const TRect& square, uint32_t colour) {
  const double side = std::min(square.Right - square.Left, square.Bottom - square.Top);
  // A tenth of the side, 2.4 pixels on a 24-pixel square, but a whole pixel at least.
  const int32_t width = std::max<int32_t>(PointUnit, int32_t(std::lround(side * FrameWidth * PointUnit)));
  const int32_t left = square.Left * PointUnit, top = square.Top * PointUnit;
  const int32_t right = square.Right * PointUnit, bottom = square.Bottom * PointUnit;
  // Four bars: along the top and the bottom, then down each side between them.
  const int32_t bars[4][4] = {{left, top, right, top + width},
                              {left, bottom - width, right, bottom},
                              {left, top + width, left + width, bottom - width},
                              {right - width, top + width, right, bottom - width}};
  for (const auto& b : bars) {
    const TPoint points[4] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
    Ws().FillPolygon(device, points, 4, colour);
  }
}

void DrawHintArrow(DeviceHandle device, TMove move, bool flipped, int theme) {
  const auto rect = [flipped](int square) {
    const int f = square & 7, r = square >> 4;
    // A flipped board mirrors file and rank both: e2 (file 4, rank 1) is drawn where file 3, rank
    // 6 stands otherwise.
    return flipped ? ScreenSquareRect(7 - f, 7 - r) : ScreenSquareRect(f, r);
  };
  if (!ArrowFits(move)) {
    for (const int square : {MoveOrigin(move), MoveTarget(move)})
      DrawSquareFrame(device, rect(square), HintFrame[unsigned(theme) % 4]);
    return;
  }
  DrawMoveArrow(device, rect(MoveOrigin(move)), rect(MoveTarget(move)), HintArrow[unsigned(theme) % 4]);
}
