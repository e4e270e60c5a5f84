#include "ui/board_marks.h"

#include <algorithm>

#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/theme.h"

namespace {

// 3 by 5 glyphs, top row first, the high bit on the left.
constexpr int GlyphWidth = 3;
constexpr int GlyphHeight = 5;
constexpr uint8_t FileGlyphs[8][GlyphHeight] = {
    {0, 3, 5, 5, 3}, {4, 6, 5, 5, 6}, {0, 3, 4, 4, 3}, {1, 3, 5, 5, 3},
    {0, 2, 7, 4, 3}, {3, 4, 6, 4, 4}, {3, 5, 3, 1, 6}, {4, 6, 5, 5, 5},
};
constexpr uint8_t RankGlyphs[8][GlyphHeight] = {
    {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6}, {5, 5, 7, 1, 1},
    {7, 4, 6, 1, 6}, {3, 4, 6, 5, 2}, {7, 1, 2, 2, 2}, {2, 5, 2, 5, 2},
};
constexpr int GlyphMargin = 1;
constexpr int SquarePerGlyphPixel = 15;  // a 30-pixel square draws glyph pixels of 2

void DrawGlyph(DeviceHandle device, const uint8_t (&glyph)[GlyphHeight], int left, int top, int scale,
               uint32_t colour) {
  for (int row = 0; row < GlyphHeight; ++row)
    for (int col = 0; col < GlyphWidth; ++col)
      if (glyph[row] & (4 >> col)) {
        const int x = left + col * scale, y = top + row * scale;
        Ws().FillRect(device, {x, y, x + scale, y + scale}, colour);
      }
}

}  // namespace

uint32_t MarkedGround(const TBoardMarks& marks, int square, int theme, uint32_t ground) {
  const int t = unsigned(theme) % 4;
  if (square == marks.CheckedKing) return Tinted(ground, CheckTint[t]);
  if (square == marks.LastFrom || square == marks.LastTo) return Tinted(ground, LastMoveTint[t]);
  return ground;
}

void DrawCoordinates(DeviceHandle device, bool flipped, int theme) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  const int scale = std::max(1, std::min(sw, sh) / SquarePerGlyphPixel);
  for (int i = 0; i < 8; ++i) {
    const int shown = flipped ? 7 - i : i;
    // Screen square (i, 0) and (0, i) are dark when i is even (a1 is dark):
    // their glyphs take the light colour.
    const uint32_t colour = ApplyTheme(theme, (i & 1) == 0 ? LightSquareColour : DarkSquareColour);
    const TRect bottom = ScreenSquareRect(i, 0);
    DrawGlyph(device, FileGlyphs[shown], bottom.Right - GlyphMargin - GlyphWidth * scale,
              bottom.Bottom - GlyphMargin - GlyphHeight * scale, scale, colour);
    const TRect left = ScreenSquareRect(0, i);
    DrawGlyph(device, RankGlyphs[shown], left.Left + GlyphMargin, left.Top + GlyphMargin, scale, colour);
  }
}
