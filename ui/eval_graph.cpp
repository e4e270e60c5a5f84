/*
 * Turns a reviewed game into a filled curve with labels and marks. WhiteChances gives one value
 * per position, so n plies make n + 1 points, and ply i ends at point i + 1; the drawing, the
 * selection line and the tap lookup all keep to that offset. PositionX and ChanceY do the scaling
 * in fractions of a pixel, and GraphX and GraphY round their results. The curve and the marks lie
 * in GraphPlot's rectangle, the labels around it.
 */
#include "ui/eval_graph.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept unrounded, so that crossings with the middle line are computed from exact positions.
struct TGraphPoint {
  double X, Y;
};

// Right is exclusive, so the last position lands on Right - 1. With Left 26, Right 227 and 4 plies
// the width is 200 and position 1 gives 26 + 50 = 76. No plies gives the left edge instead of a
// division by zero.
double PositionX(const TRect& rect, int plies, int position) {
  const int width = rect.Right - rect.Left - 1;
  return rect.Left + (plies == 0 ? 0.0 : double(position) * width / plies);
}

// Chance 1 is the top row and -1 the last row inside Bottom; values beyond are clamped. With Top 0
// and Bottom 101, chance 0.5 gives 0.25 * 100 = 25.
double ChanceY(const TRect& rect, double chance) {
  return rect.Top + (1 - std::clamp(chance, -1.0, 1.0)) / 2 * (rect.Bottom - rect.Top - 1);
}

// Scaling comes before rounding, so a position is kept to the nearest 1 / PointUnit of a pixel.
TPoint Corner(const TGraphPoint& p) {
  return {int32_t(std::lround(p.X * PointUnit)), int32_t(std::lround(p.Y * PointUnit))};
}

// The curve's part on one side of the middle line, closed along the line:
// above keeps the points over it, the rest is pressed onto it.
void FillSide(DeviceHandle device, const std::vector<TGraphPoint>& curve, double middle, bool above, uint32_t colour) {
  // Y grows downwards, so keeping what is above the line means taking the smaller y.
  const auto keep = [middle, above](double y) { return above ? std::min(y, middle) : std::max(y, middle); };
  std::vector<TPoint> corners;
  corners.push_back(Corner({curve.front().X, middle}));
  for (size_t i = 0; i < curve.size(); ++i) {
    // Without the extra corner the edge would slope to the next point's x and cover ground the
    // curve does not. From (0, 20) to (10, 60) with the middle at 50, it lies at x = 30 * 10 / 40
    // = 7.5. A point exactly on the line makes the product 0 and needs none; opposite signs also
    // mean the divisor is not 0.
    if (i > 0) {
      const TGraphPoint a = curve[i - 1], b = curve[i];
      // Where the curve crosses the line, the shape meets it there.
      if ((a.Y - middle) * (b.Y - middle) < 0)
        corners.push_back(Corner({a.X + (middle - a.Y) * (b.X - a.X) / (b.Y - a.Y), middle}));
    }
    corners.push_back(Corner({curve[i].X, keep(curve[i].Y)}));
  }
  corners.push_back(Corner({curve.back().X, middle}));
  Ws().FillPolygon(device, corners.data(), int(corners.size()), colour);
}

}  // namespace

// DrawEvalGraph takes an empty mark as the sign to draw no square for the move.
std::string ClassMark(TMoveClass c) {
  switch (c) {
    case TMoveClass::Inaccuracy: return "?!";
    case TMoveClass::Mistake: return "?";
    case TMoveClass::Blunder: return "??";
    default: return "";
  }
}

uint32_t ClassColour(TMoveClass c) {
  switch (c) {
    case TMoveClass::Inaccuracy: return InaccuracyColour;
    case TMoveClass::Mistake: return MistakeColour;
    case TMoveClass::Blunder: return BlunderColour;
    default: return PlainMoveColour;
  }
}

// Entry 0 comes from the first ply's Before, entry i + 1 from ply i's After. A review without
// plies gives an empty list, not a single starting value.
std::vector<double> WhiteChances(const TGameReview& review) {
  std::vector<double> chances;
  if (review.Plies.empty()) return chances;
  chances.push_back(WinningChancesOf(review.Plies.front().Before, White));
  for (const TPlyReview& ply : review.Plies) chances.push_back(WinningChancesOf(ply.After, White));
  return chances;
}

int GraphX(const TRect& rect, int plies, int position) { return int(std::lround(PositionX(rect, plies, position))); }

int GraphY(const TRect& rect, double chance) { return int(std::lround(ChanceY(rect, chance))); }

// Undoes GraphX, then steps back one, as position p follows ply p - 1. With Left 26, width 200 and
// 4 plies, x = 130 gives 104 * 4 / 200 = 2.08, position 2, ply 1. Taps near or beyond the left
// edge give ply 0, those beyond the right the last ply.
int GraphPlyAt(const TRect& rect, int plies, int x) {
  if (plies <= 0) return 0;
  const double width = rect.Right - rect.Left - 1;
  const int position = int(std::lround((x - rect.Left) * plies / std::max(width, 1.0)));
  return std::clamp(position - 1, 0, plies - 1);
}

TRect GraphPlot(const TRect& whole) {
  return {whole.Left + GraphAxisWidth, whole.Top, whole.Right, whole.Bottom - GraphNumbersHeight};
}

std::vector<TGraphLabel> GraphLabels(const TRect& whole, const TGameReview& review) {
  const TRect plot = GraphPlot(whole);
  std::vector<TGraphLabel> labels;
  const int axisRight = plot.Left - 2;
  const int middle = GraphY(plot, 0);
  labels.push_back({GraphPercentTexts[0], {whole.Left, plot.Top, axisRight, plot.Top + GraphFontHeight}, TextRight});
  labels.push_back(
      {GraphPercentTexts[1],
       {whole.Left, middle - GraphFontHeight / 2, axisRight, middle - GraphFontHeight / 2 + GraphFontHeight},
       TextRight});
  labels.push_back(
      {GraphPercentTexts[2], {whole.Left, plot.Bottom - GraphFontHeight, axisRight, plot.Bottom}, TextRight});
  const int plies = int(review.Plies.size());
  if (plies == 0) return labels;
  // The fewest moves between two numbers that leaves them room.
  constexpr int Steps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
  // A move is two plies wide. With 100 plies over 200 pixels it takes 4 pixels, so steps 1 and 2
  // give 4 and 8, too little for GraphNumberRoom, and step 5 gives exactly 20 and is taken. If no
  // step is wide enough, the last one stays.
  const double moveWidth = 2.0 * (plot.Right - plot.Left - 1) / plies;
  int step = Steps[std::size(Steps) - 1];
  for (const int s : Steps) {
    if (s * moveWidth < GraphNumberRoom) continue;
    step = s;
    break;
  }
  // Each number centred under the position before White's move; one pushed
  // against the right edge into its neighbour's room is left out.
  const int half = GraphNumberRoom / 2;
  int taken = whole.Left;
  for (int i = 0; i < plies; ++i) {
    const TPlyReview& ply = review.Plies[size_t(i)];
    if (ply.BlackMoved || ply.MoveNumber % step != 0) continue;
    const int x = GraphX(plot, plies, i);
    // Clamped to the whole rectangle, not the plot, so a number under the first position may reach
    // into the percentages' column.
    const int left = std::clamp(x - half, whole.Left, whole.Right - GraphNumberRoom);
    if (left < taken) continue;
    taken = left + GraphNumberRoom;
    labels.push_back(
        {std::to_string(ply.MoveNumber), {left, plot.Bottom + 1, left + GraphNumberRoom, whole.Bottom}, TextCentre});
  }
  return labels;
}

// Painting order matters: each layer covers the ones before it, from the grounds through the areas
// and the middle line to the selection and, on top, the marks.
void DrawEvalGraph(DeviceHandle device, const TRect& whole, const TGameReview& review, int selected) {
  Ws().FillRect(device, whole, GraphLabelGround);
  for (const TGraphLabel& label : GraphLabels(whole, review))
    Ws().DrawLabel(device, label.Text, label.Rect, GraphLabelColour, label.Align,
                   TFontStyle{GraphFace, GraphFontHeight, 400, 0});
  const TRect rect = GraphPlot(whole);
  Ws().FillRect(device, rect, GraphGround);
  const std::vector<double> chances = WhiteChances(review);
  const int plies = int(review.Plies.size());
  const double middle = ChanceY(rect, 0);
  if (!chances.empty()) {
    std::vector<TGraphPoint> curve;
    for (int i = 0; i <= plies; ++i) curve.push_back({PositionX(rect, plies, i), ChanceY(rect, chances[size_t(i)])});
    FillSide(device, curve, middle, true, GraphWhiteArea);
    FillSide(device, curve, middle, false, GraphBlackArea);
  }
  const int line = int(std::lround(middle));
  Ws().FillRect(device, {rect.Left, line, rect.Right, line + 1}, GraphMiddle);
  // A selection outside the plies, such as -1, draws no line.
  if (plies > 0 && selected >= 0 && selected < plies) {
    const int x = GraphX(rect, plies, selected + 1);
    Ws().FillRect(device, {x, rect.Top, x + 1, rect.Bottom}, GraphSelection);
  }
  for (int i = 0; i < plies; ++i) {
    const TMoveClass c = review.Plies[size_t(i)].Class;
    if (ClassMark(c).empty()) continue;
    const int x = GraphX(rect, plies, i + 1), y = GraphY(rect, chances[size_t(i) + 1]);
    // Kept whole inside the plot: a move to a mate sits on its edge.
    const int half = GraphMarkSize / 2;
    const int left = std::clamp(x - half, rect.Left, rect.Right - GraphMarkSize);
    const int top = std::clamp(y - half, rect.Top, rect.Bottom - GraphMarkSize);
    const TRect mark{left, top, left + GraphMarkSize, top + GraphMarkSize};
    Ws().FillRect(device, mark, ClassColour(c));
  }
}
