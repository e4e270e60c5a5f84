// The review's evaluation graph: White's winning chance over the plies, the
// part above the middle line filled light and the part below dark, each
// judged move marked in its class's colour and the selected ply by a line;
// on its left White's chance in percent (100%, 50%, 0%), below it the move
// numbers.
#pragma once

#include <string>
#include <vector>

#include "review/review.h"
#include "ui/window_system.h"

constexpr uint32_t GraphGround = 0xB8B8B8;
constexpr uint32_t GraphWhiteArea = 0xF8F8F8;
constexpr uint32_t GraphBlackArea = 0x484848;
constexpr uint32_t GraphMiddle = 0x808080;
constexpr uint32_t GraphSelection = 0x2060E0;
constexpr int GraphMarkSize = 4;  // screen pixels, a judged move's square mark
constexpr uint32_t GraphLabelColour = 0x000000;
constexpr uint32_t GraphLabelGround = 0xFFFFFF;
constexpr const char* GraphFace = "Tahoma";
constexpr int GraphFontHeight = 10;     // the smallest the handheld's screen shows legibly
constexpr int GraphAxisWidth = 26;      // the percentages' column, their gap to the curve included
constexpr int GraphNumbersHeight = 11;  // the move numbers' row
constexpr int GraphNumberRoom = 20;     // screen pixels between two move numbers' centres, at least
constexpr const char* GraphPercentTexts[3] = {"100%", "50%", "0%"};

// The curve's part of the graph's whole rectangle.
TRect GraphPlot(const TRect& whole);
// The axis labels: the percentages and the move numbers (every move, or
// every 2nd, 5th, 10th... as room allows), each with its rectangle and its
// alignment.
struct TGraphLabel {
  std::string Text;
  TRect Rect;
  uint32_t Align;
};
std::vector<TGraphLabel> GraphLabels(const TRect& whole, const TGameReview& review);

// A judged move's mark as annotations write it ("?!", "?", "??"; empty for
// the rest) and its colour.
std::string ClassMark(TMoveClass c);
uint32_t ClassColour(TMoveClass c);
constexpr uint32_t InaccuracyColour = 0xC89600;
constexpr uint32_t MistakeColour = 0xE06000;
constexpr uint32_t BlunderColour = 0xD01818;
constexpr uint32_t PlainMoveColour = 0x000000;

// White's chance, -1..1, before the first reviewed ply and after each.
std::vector<double> WhiteChances(const TGameReview& review);
// The x of a position (0: before the first ply) among plies + 1 positions.
int GraphX(const TRect& rect, int plies, int position);
// The y of a chance.
int GraphY(const TRect& rect, double chance);
// The ply (0-based) a tap at x selects: the one whose position after it is
// nearest.
int GraphPlyAt(const TRect& rect, int plies, int x);
// Positions, chances and taps are in the plot's rectangle (GraphPlot);
// the graph is drawn over its whole one.
void DrawEvalGraph(DeviceHandle device, const TRect& whole, const TGameReview& review, int selected);
