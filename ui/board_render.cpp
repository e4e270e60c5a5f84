#include "ui/board_render.h"

#include <algorithm>

#include "core/board.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/piece_strips.h"
#include "ui/theme.h"

namespace {

constexpr uint32_t CursorColour = 0;

// Column x of a square of width sw in the sprite: the 21-pixel pictures
// repeat their first column to fill a 22-pixel square.
inline int StripColumn(bool small, int x) { return small ? std::max(x - 1, 0) : x; }

void DrawCursor(TUDib& bitmap, int sw, int sh) {
  const int x0 = App->CursorFile * sw, y0 = App->CursorRank * sh;
  bitmap.Frame(x0, y0, x0 + sw - 1, y0 + sh - 1, CursorColour);
  bitmap.Frame(x0 + 1, y0 + 1, x0 + sw - 2, y0 + sh - 2, CursorColour);
}

}  // namespace

void RenderBoard(TUDib& bitmap, const TChessBoard& position) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  const bool small = App->SmallStrip;
  const uint32_t* strip = small ? SmallStrip : LargeStrip;
  const int sprite = small ? SmallSprite : LargeSprite;
  const int stripWidth = small ? SmallStripWidth : LargeStripWidth;
  const int theme = App->Theme;

  int sf = App->Selected & 7;
  int sr = int(uint32_t(App->Selected) >> 4);
  if (App->Flipped) {
    sf = 7 - sf;
    sr = 7 - sr;
  }
  for (int r = 0; r < 8; ++r) {
    for (int f = 0; f < 8; ++f) {
      const int file = App->Flipped ? 7 - f : f, rank = App->Flipped ? 7 - r : r;
      const uint8_t piece = PieceAt(position, -1, file, rank);
      const int k = 4 * SpriteGroup[piece & TypeMask] + ((piece & BlackMan) ? 2 : 0) + (((f ^ r) & 1) == 0 ? 1 : 0);
      const bool selected = f == sf && r == sr;
      for (int y = 0; y < sh; ++y) {
        const uint32_t* row = strip + sprite * k + stripWidth * y;
        for (int x = 0; x < sw; ++x) {
          uint32_t c = row[StripColumn(small, x)];
          if (selected) c = Highlight(c);
          bitmap.SetPixel(f * sw + x, r * sh + y, ApplyTheme(theme, c));
        }
      }
    }
  }
  if (App->CursorVisible) DrawCursor(bitmap, sw, sh);
}

void PaintBoard(DeviceHandle device) {
  RenderBoard(*App->BoardDib, App->Controller->CurrentBoard());
  App->BoardDib->Draw(device, App->BoardLeft, App->BoardTop);
}

void RedrawBoard(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  PaintBoard(device);
  Ws().ReleaseDC(window, device);
}
