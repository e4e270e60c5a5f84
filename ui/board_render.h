// Drawing the board into its bitmap and onto the window.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "ui/udib.h"

// The 64 squares, the selection and the keyboard cursor, by the layout,
// flip and theme of the application record.
void RenderBoard(TUDib& bitmap, const TChessBoard& position);
void PaintBoard(DeviceHandle device);
void RedrawBoard(WindowHandle window);

// Sprite group of a piece type (code AND 7).
constexpr int SpriteGroup[8] = {6, 6, 4, 2, 3, 1, 0, 5};
// Half brightness, tinted towards blue: the selected square.
constexpr uint32_t Highlight(uint32_t c) { return ((c & 0xFEFEFE) >> 1) + 0x001020; }
