// The two strips of square pictures the board is drawn from: 26 sprites side
// by side, words 0x00RRGGBB, rows bottom first. Sprite k = 4 * group +
// variant; the groups are rook, bishop, pawn, knight, king, queen and the
// plain square; variant bit 0 is a dark square, bit 1 a black man.
#pragma once

#include <cstdint>

constexpr int SpriteCount = 26;
constexpr int LargeSprite = 30;
constexpr int SmallSprite = 21;
constexpr int LargeStripWidth = LargeSprite * SpriteCount;  // 780
constexpr int SmallStripWidth = SmallSprite * SpriteCount;  // 546

constexpr uint32_t LightSquareColour = 0xF0DCC8;
constexpr uint32_t DarkSquareColour = 0xC88C46;

extern const uint32_t LargeStrip[LargeStripWidth * LargeSprite];
extern const uint32_t SmallStrip[SmallStripWidth * SmallSprite];
