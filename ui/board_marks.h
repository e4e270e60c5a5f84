// The desktop's marks on the board: the last move's squares tinted, the
// king in check marked, and the file letters and rank numbers on the edge
// squares. The tints mix into the square's ground before the theme, so the
// men stay as drawn; with the marks off the board is the plain one.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"
#include "ui/window_system.h"

// Per theme, mixed half and half into the ground before the theme turns it:
// yellow for the last move and red for check on the brown, blue and green
// boards (the tables undo the theme's swap of red with blue or green), and
// grey on the grey board. The last move's tint darkens a light square and
// lightens a dark one, so that both differ from their plain colour by at
// least MarkContrast grey levels as the grey theme weighs them.
constexpr uint32_t LastMoveTintLight[4] = {0xB0A000, 0x00A0B0, 0xA0B000, 0x606060};
constexpr uint32_t LastMoveTintDark[4] = {0xFFFF80, 0x80FFFF, 0xFFFFC0, 0xF0F0F0};
constexpr uint32_t CheckTint[4] = {0xF03020, 0x2030F0, 0x30F020, 0x303030};
constexpr int MarkContrast = 40;

// What the marks show of a position.
struct TBoardMarks {
  int32_t LastFrom = -1, LastTo = -1;  // 0x88 squares, -1 for none
  int32_t CheckedKing = -1;
};

// Half of the colour, half of the tint.
constexpr uint32_t Tinted(uint32_t c, uint32_t tint) { return ((c & 0xFEFEFE) >> 1) + ((tint & 0xFEFEFE) >> 1); }

// The ground of a board square with its mark, before the theme.
uint32_t MarkedGround(const TBoardMarks& marks, int square, int theme, uint32_t ground);
// File letters in the bottom-right corners of the bottom row, rank numbers
// in the top-left corners of the left column, as text in the other square's
// colour as the theme shows it; none where the display shows them less
// than 8 of its pixels high.
void DrawCoordinates(DeviceHandle device, bool flipped, int theme);

// A finished game's result as the board shows it: "White mates: 1-0",
// "Draw by repetition", "White wins: 1-0" for a loaded game's bare result;
// empty for a game that goes on.
std::string ResultWords(const std::string& result);
// The result in words on a translucent band across the board's middle.
void DrawResultBand(DeviceHandle device, const std::string& result);
