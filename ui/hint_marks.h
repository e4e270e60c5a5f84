// The coach's marks on a board: a suggested move's two squares in a tint of
// their own on every theme, an arrow from one to the other where the squares
// lie apart far enough for one, and a frame round both where they do not.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "ui/window_system.h"

// Per theme, mixed half and half into the ground before the theme turns it,
// as the last move's tint is: a deep violet on the brown, blue and green
// boards (the tables undo the theme's swap of red with blue or green), near
// black on the grey board. Dark enough that both square colours change by
// MarkContrast grey levels or more.
constexpr uint32_t HintTint[4] = {0x400080, 0x800040, 0x004080, 0x101010};
// The arrow, drawn over the themed squares: the tint's hue at full strength.
constexpr uint32_t HintArrow[4] = {0x7020C0, 0x7020C0, 0x7020C0, 0x404040};
// The frame round two neighbouring squares: light, against their dark tint.
constexpr uint32_t HintFrame[4] = {0xE0C0FF, 0xE0C0FF, 0xE0C0FF, 0xFFFFFF};

// The ground of a square that is the origin or target of move, tinted;
// other squares keep their ground.
uint32_t HintGround(TMove move, int square, int theme, uint32_t ground);
// An arrow needs the squares two or more apart (or a knight's jump).
bool ArrowFits(TMove move);
// The arrow between the centres of the two squares' rectangles.
void DrawMoveArrow(DeviceHandle device, const TRect& from, const TRect& to, uint32_t colour);
// A frame just inside the square's edge.
void DrawSquareFrame(DeviceHandle device, const TRect& square, uint32_t colour);
// The arrow of move on the main board where it fits, else a frame round
// each of its two squares.
void DrawHintArrow(DeviceHandle device, TMove move, bool flipped, int theme);
