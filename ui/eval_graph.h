// The review's evaluation graph: White's winning chance over the plies, the
// part above the middle line filled light and the part below dark, each
// judged move marked in its class's colour and the selected ply by a line.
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
void DrawEvalGraph(DeviceHandle device, const TRect& rect, const TGameReview& review, int selected);
