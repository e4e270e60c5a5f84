/*
 * Paints a position in layers: the 64 squares with their men, then labels, hint arrow, result
 * band, dragged man and cursor, each over the ones before. Loops and rectangles count screen
 * squares from the bottom left, and App->Flipped turns them into board squares where a man or mark
 * is looked up. RedrawBoard is the way in after a change; it hands over to the top screen when one
 * covers the board. The last move, check and hint belong to the controller's own board object and
 * are left off other positions.
 */
#include "ui/board_render.h"

#include <algorithm>

#include "core/attack.h"
#include "core/board.h"
#include "game/results.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/board_marks.h"
#include "ui/coach_commands.h"
#include "ui/game_menus.h"
#include "ui/hint_marks.h"
#include "ui/screen_stack.h"

namespace {

// A two-pixel black outline just inside the cursor's square.
void DrawCursor(DeviceHandle device) {
  const TRect s = ScreenSquareRect(App->CursorFile, App->CursorRank);
  const int w = CursorWidth;
  Ws().FillRect(device, {s.Left, s.Top, s.Right, s.Top + w}, CursorColour);
  Ws().FillRect(device, {s.Left, s.Bottom - w, s.Right, s.Bottom}, CursorColour);
  // The side bars stop short of the top and bottom ones, which already cover the corners.
  Ws().FillRect(device, {s.Left, s.Top + w, s.Left + w, s.Bottom - w}, CursorColour);
  Ws().FillRect(device, {s.Right - w, s.Top + w, s.Right, s.Bottom - w}, CursorColour);
}

// The last move and the king in check of the game on the board.
TBoardMarks GameMarks(const TChessBoard& position) {
  TBoardMarks marks;
  const TZorvi& game = *App->Controller;
  // Compared by address: a position from elsewhere, even an equal one, gets no marks, since the
  // moves and side to move read below are the game's.
  if (&position != &game.CurrentBoard()) return marks;
  const int count = game.Ply();
  if (count > 0 && game.GameMoves[count - 1] != NoMove) {
    marks.LastFrom = MoveOrigin(game.GameMoves[count - 1]);
    marks.LastTo = MoveTarget(game.GameMoves[count - 1]);
  }
  if (InCheck(position, game.BlackToMove)) {
    const uint8_t king = game.BlackToMove ? BlackKing : WhiteKing;
    // The step skips the gaps of the 0x88 board: 6 goes to 15 & ~8 = 7, and 7 goes to 16, the next
    // rank. After 119 comes 128, which ends the loop.
    for (int square = 0; square < 128; square = (square + 9) & ~8)
      if (position.At(square) == king) marks.CheckedKing = square;
  }
  return marks;
}

// The dragged man, a square's size, centred on the pointer and kept inside
// the board, which is all that a board redraw paints again.
void DrawDraggedMan(DeviceHandle device, uint8_t man) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  // With squares of 40 and the pointer 10 inside the left edge, the man would start 30 outside it
  // - 20 less 10 is 10 too far - so it is held at the edge.
  const int left = std::clamp(App->DragX - sw / 2, App->BoardLeft, App->BoardLeft + App->BoardWidth - sw);
  const int top = std::clamp(App->DragY - sh / 2, App->BoardTop, App->BoardTop + App->BoardHeight - sh);
  Ws().DrawMan(device, {left, top, left + sw, top + sh}, man, App->Theme);
}

}  // namespace

TRect ScreenSquareRect(const TRect& board, int f, int r) {
  const int sw = (board.Right - board.Left) / 8, sh = (board.Bottom - board.Top) / 8;
  const int left = board.Left + f * sw;
  // Ranks are measured up from the bottom edge: on a board 320 high, r = 1 covers 240 to 280.
  const int bottom = board.Bottom - r * sh;
  return {left, bottom - sh, left + sw, bottom};
}

TRect ScreenSquareRect(int f, int r) {
  return ScreenSquareRect(
      {App->BoardLeft, App->BoardTop, App->BoardLeft + App->BoardWidth, App->BoardTop + App->BoardHeight}, f, r);
}

void RenderBoard(DeviceHandle device, const TChessBoard& position) {
  const bool marked = App->BoardMarks;
  const TBoardMarks marks = marked ? GameMarks(position) : TBoardMarks{};
  const int dragged = App->Dragging ? App->DragFrom : -1;
  const TMove hint = ShownHint(position);
  int sf = App->Selected & 7;
  // With nothing selected, -1 gives a row far outside 0..7, and still does after the flip, so no
  // square matches.
  int sr = int(uint32_t(App->Selected) >> 4);
  if (App->Flipped) {
    sf = 7 - sf;
    sr = 7 - sr;
  }
  for (int r = 0; r < 8; ++r) {
    for (int f = 0; f < 8; ++f) {
      const int file = App->Flipped ? 7 - f : f, rank = App->Flipped ? 7 - r : r;
      const int square = rank * 16 + file;
      TSquareLook look;
      // While a man is dragged its square shows empty.
      look.Piece = square == dragged ? uint8_t(0) : PieceAt(position, -1, file, rank);
      // Screen coordinates serve here, as a flip changes the parity of both and leaves that of
      // their combination alone.
      look.Ground = ((f ^ r) & 1) == 0 ? DarkSquareColour : LightSquareColour;  // a1 is dark
      if (marked) look.Ground = MarkedGround(marks, square, App->Theme, look.Ground);
      // After the marks, so the hint works on a ground that may already be tinted.
      look.Ground = HintGround(hint, square, App->Theme, look.Ground);
      look.Selected = f == sf && r == sr;
      look.Theme = App->Theme;
      Ws().DrawSquare(device, ScreenSquareRect(f, r), look);
    }
  }
  if (marked) DrawCoordinates(device, App->Flipped, App->Theme);
  if (hint != NoMove) DrawHintArrow(device, hint, App->Flipped, App->Theme);
  // A game still unfinished by App->Result may have been loaded with a result, which then stands
  // in; DrawResultBand paints nothing when it yields no words.
  if (marked && App->ResultShown)
    DrawResultBand(device,
                   App->Result != ResultUnfinished ? App->Result : std::string(App->Controller->LoadedResult()));
  if (dragged != -1) {
    const uint8_t man = PieceAt(position, -1, dragged & 7, dragged >> 4);
    if (man != 0) DrawDraggedMan(device, man);
  }
  if (App->CursorVisible) DrawCursor(device);
}

void PaintBoard(DeviceHandle device) { RenderBoard(device, App->Controller->CurrentBoard()); }

void RedrawBoard(WindowHandle window) {
  ShowGameMenus(window);
  // A covering screen may show the board's look (theme, side, marks) too.
  if (BottomCovered()) return RepaintTopScreen(window);
  const DeviceHandle device = Ws().GetDC(window);
  PaintBoard(device);
  Ws().ReleaseDC(window, device);
}
