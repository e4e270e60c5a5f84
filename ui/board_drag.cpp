/*
 * Tracks a drag in App->DragFrom and App->Dragging. The press arms DragFrom, a move that leaves
 * the origin square raises Dragging, and the release clears both before HandleTap can redraw the
 * board, then plays the drop as a second tap.
 */
#include "ui/board_drag.h"

#include "core/board.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/board_input.h"
#include "ui/board_render.h"

void PressForDrag(WindowHandle, int selectedBefore) {
  App->DragFrom = -1;
  App->Dragging = false;
  if (selectedBefore != -1 || App->Selected == -1) return;
  const TZorvi& game = *App->Controller;
  const uint8_t man = PieceAt(game.CurrentBoard(), Sq88To64[App->Selected], 0, 0);
  if (man == 0 || ((man & BlackMan) != 0) != game.BlackToMove) return;
  App->DragFrom = App->Selected;
}

void MoveForDrag(WindowHandle window, int x, int y) {
  if (App->DragFrom == -1) return;
  if (!App->Dragging && SquareAtPoint(x, y) == App->DragFrom) return;
  App->Dragging = true;
  App->DragX = x;
  App->DragY = y;
  RedrawBoard(window);
}

void ReleaseForDrag(WindowHandle window, int x, int y) {
  const int from = App->DragFrom;
  const bool dragged = App->Dragging;
  App->DragFrom = -1;
  App->Dragging = false;
  if (from == -1 || !dragged) return;
  const int square = SquareAtPoint(x, y);
  // HandleTap takes App->Selected as the origin, so a selection that changed during the drag
  // cancels the drop.
  if (square == -1 || square == from || App->Selected != from) {
    App->Selected = -1;
    RedrawBoard(window);
    return;
  }
  HandleTap(window, x, y);
}
