#include "ui/board_render.h"

#include "core/board.h"
#include "game/zorvi.h"
#include "ui/app_state.h"

namespace {

// A two-pixel black outline just inside the cursor's square.
void DrawCursor(DeviceHandle device) {
  const TRect s = ScreenSquareRect(App->CursorFile, App->CursorRank);
  const int w = CursorWidth;
  Ws().FillRect(device, {s.Left, s.Top, s.Right, s.Top + w}, CursorColour);
  Ws().FillRect(device, {s.Left, s.Bottom - w, s.Right, s.Bottom}, CursorColour);
  Ws().FillRect(device, {s.Left, s.Top + w, s.Left + w, s.Bottom - w}, CursorColour);
  Ws().FillRect(device, {s.Right - w, s.Top + w, s.Right, s.Bottom - w}, CursorColour);
}

}  // namespace

TRect ScreenSquareRect(int f, int r) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  const int left = App->BoardLeft + f * sw;
  const int bottom = App->BoardTop + App->BoardHeight - r * sh;
  return {left, bottom - sh, left + sw, bottom};
}

void RenderBoard(DeviceHandle device, const TChessBoard& position) {
  int sf = App->Selected & 7;
  int sr = int(uint32_t(App->Selected) >> 4);
  if (App->Flipped) {
    sf = 7 - sf;
    sr = 7 - sr;
  }
  for (int r = 0; r < 8; ++r) {
    for (int f = 0; f < 8; ++f) {
      const int file = App->Flipped ? 7 - f : f, rank = App->Flipped ? 7 - r : r;
      TSquareLook look;
      look.Piece = PieceAt(position, -1, file, rank);
      look.Ground = ((f ^ r) & 1) == 0 ? DarkSquareColour : LightSquareColour;  // a1 is dark
      look.Selected = f == sf && r == sr;
      look.Theme = App->Theme;
      Ws().DrawSquare(device, ScreenSquareRect(f, r), look);
    }
  }
  if (App->CursorVisible) DrawCursor(device);
}

void PaintBoard(DeviceHandle device) { RenderBoard(device, App->Controller->CurrentBoard()); }

void RedrawBoard(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  PaintBoard(device);
  Ws().ReleaseDC(window, device);
}
