// Drawing the board onto the window: 64 square pictures and the keyboard
// cursor, in screen pixels; the window system paints them at its resolution.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "ui/window_system.h"

constexpr uint32_t LightSquareColour = 0xF0DCC8;
constexpr uint32_t DarkSquareColour = 0xC88C46;
constexpr uint32_t CursorColour = 0;
constexpr int CursorWidth = 2;

// The squares, the selection and the keyboard cursor, by the layout, flip
// and theme of the application record.
void RenderBoard(DeviceHandle device, const TChessBoard& position);
void PaintBoard(DeviceHandle device);
void RedrawBoard(WindowHandle window);
// The screen rectangle of a screen square (f from the left, r from the
// bottom, both 0..7) on a board drawn in board, and on the game's board.
TRect ScreenSquareRect(const TRect& board, int f, int r);
TRect ScreenSquareRect(int f, int r);
