/*
 * Turns taps and cursor keys into moves on the controller's game. A tap on the board becomes a
 * 0x88 square: with nothing selected it selects, otherwise it tries the move from App->Selected,
 * and both ways end in a redraw. The Enter key takes the same path, as a tap on the middle of the
 * cursor's square. A promotion asks through a modal dialog that leaves its answer in
 * App->PromotionChoice. Once a move is accepted in a running game, either the coach's check or the
 * engine's reply is set going.
 */
#include "ui/board_input.h"

#include "core/board.h"
#include "core/notation.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/game_view.h"
#include "ui/status_line.h"

namespace {

// Two by two buttons of 20 with gaps of 7: 7 + 20 + 7 + 20 + 7 = 61, the figure the template
// carries both ways.
constexpr TDialogControl PromotionControls[] = {
    {TControlKind::DefaultButton, "Q", PromoteQueenId, 7, 7, 20, 20, TextCentre},
    {TControlKind::PushButton, "R", PromoteRookId, 34, 7, 20, 20, TextCentre},
    {TControlKind::PushButton, "B", PromoteBishopId, 7, 34, 20, 20, TextCentre},
    {TControlKind::PushButton, "N", PromoteKnightId, 34, 34, 20, 20, TextCentre},
};

struct TPromotionButton {
  int Id;
  const char* Choice;
};
constexpr TPromotionButton PromotionButtons[] = {
    {PromoteQueenId, "q"}, {PromoteRookId, "r"}, {PromoteBishopId, "b"}, {PromoteKnightId, "n"}};

// Promotion piece bits by the choice's first letter; anything else is a queen.
struct TPromotionPiece {
  char Letter;
  uint32_t Bits;
};
// The bits start at bit 15, above both squares: the largest plain move word is 119 + 128 * 119 =
// 15351, less than 0x8000, so adding them disturbs neither origin nor target.
constexpr TPromotionPiece PromotionPieces[] = {{'n', 0x8000}, {'b', 0x18000}, {'r', 0x28000}};
constexpr uint32_t QueenBits = 0x38000;

// Level-field band under the board.
constexpr int LevelBandTop = 6;
constexpr int LevelBandBottom = 16;

void ClearSelection(WindowHandle window) {
  App->Selected = -1;
  RedrawBoard(window);
}

void SelectSquare(WindowHandle window, int square) {
  App->Selected = square;
  // Selections count, not the taps between them that drop the selection, and another square starts
  // again from 0. The switch comes at exactly the fifth: a sixth selection makes 6 and changes
  // nothing.
  App->SelectStreak = square == InfoSwitchSquare ? App->SelectStreak + 1 : 0;
  if (App->SelectStreak == InfoSwitchTaps) {
    Ws().MessageBeep(0);
    App->InfoMode = !App->InfoMode;
  }
  RedrawBoard(window);
}

void TryMove(WindowHandle window, int square) {
  TZorvi& game = *App->Controller;
  const int from = App->Selected;
  const uint8_t man = PieceAt(game.CurrentBoard(), Sq88To64[from], 0, 0);
  // Selecting accepts every square, so the side is first tested here: a man of the side not to
  // move is let go without trying a move.
  if (((man & BlackMan) != 0) != game.BlackToMove) {
    ClearSelection(window);
    return;
  }
  // The target is in the low seven bits, the origin above it: e2 to e4 is 0x14 to 0x34, so 52 +
  // 128 * 20 = 2612.
  TMove move = TMove(square + 128 * from);
  if (game.IsPromotion(move)) {
    Ws().DialogBox(window, PromotionTemplate, PromotionDialog);
    move += PromotionBits(App->PromotionChoice);
  }
  // The notation is made before the move is played, since it describes the move from the position
  // it starts in. A refused move clears the text again below.
  App->LastMoveText = game.NumberedSan(move);
  RedrawMoveField(window);
  if (game.PlayMove(CoordMoveText(move))) {
    // The halved ply is 39 at plies 78 and 79, one for a move of each side; at 77 it is still 38.
    // BonusPending keeps the bonus to a single grant.
    if (App->BonusPending && game.Ply() / 2 == BonusMoveNumber) {
      App->BonusPending = false;
      App->ClockSeconds += BonusSeconds;
    }
    // True means that a check has started, whose finish asks for the reply later; asking here as
    // well would request it twice.
    if (App->Playing && !CheckBeforeReply(window)) RequestEngineMove(window);
  } else {
    App->LastMoveText.clear();
    RedrawMoveField(window);
  }
  ClearSelection(window);
}

}  // namespace

const TDialogTemplate PromotionTemplate = {PromotionResource,
                                           "Promotion",
                                           61,
                                           61,
                                           "Tahoma",
                                           9,
                                           StylePopup | StyleCaption | StyleCentre | StyleModalFrame,
                                           0,
                                           PromotionControls,
                                           int32_t(std::size(PromotionControls))};

uint32_t PromotionBits(const std::string& choice) {
  const char letter = choice.empty() ? 'q' : choice[0];
  for (const TPromotionPiece& piece : PromotionPieces)
    if (piece.Letter == letter) return piece.Bits;
  return QueenBits;
}

int SquareAtPoint(int x, int y) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  int bx = x - App->BoardLeft, by = y - App->BoardTop;
  if (bx < 0 || bx >= App->BoardWidth || by < 0 || by >= App->BoardHeight) return -1;
  if (App->Flipped) {
    // Mirrored by pixel, so that the last one becomes 0: on a board 320 wide, 319 turns into 0.
    bx = App->BoardWidth - 1 - bx;
    by = App->BoardHeight - 1 - by;
  }
  // With squares of 40, a point 5 right of and 170 below the board's corner gives (7 - 4) * 16 + 0
  // = 0x30, a4.
  return (7 - by / sh) * 16 + bx / sw;
}

void HandleTap(WindowHandle window, int x, int y) {
  const int bx = x - App->BoardLeft, by = y - App->BoardTop;
  // Tested before the square, because the band lies below the board, where the tap would otherwise
  // just drop the selection.
  if (bx > (3 * App->BoardWidth) / 4 && by >= App->BoardHeight + LevelBandTop &&
      by <= App->BoardHeight + LevelBandBottom) {
    ChooseLevel(window);
    return;
  }
  const int square = SquareAtPoint(x, y);
  if (square == -1) {
    if (App->Selected != -1) ClearSelection(window);
    return;
  }
  if (App->Selected == -1) SelectSquare(window, square);
  else TryMove(window, square);
}

void HandleKey(WindowHandle window, uint32_t key) {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  switch (key) {
    case KeyUp:
      if (App->CursorRank < 7) ++App->CursorRank;
      break;
    case KeyDown:
      if (App->CursorRank > 0) --App->CursorRank;
      break;
    case KeyRight:
      if (App->CursorFile < 7) ++App->CursorFile;
      break;
    case KeyLeft:
      if (App->CursorFile > 0) --App->CursorFile;
      break;
    case KeyEnter:
      App->CursorVisible = true;
      // The cursor counts screen squares, so a flipped board needs nothing here: SquareAtPoint
      // turns the point. The tap redraws the board, hence the return.
      HandleTap(window, App->BoardLeft + App->CursorFile * sw + sw / 2,
                App->BoardTop + App->BoardHeight - (App->CursorRank * sh + sh / 2));
      return;
    default: return;
  }
  App->CursorVisible = true;
  RedrawBoard(window);
}

intptr_t PromotionDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t) {
  if (message == MsgInitDialog) {
    // Set at the start, so that a command with none of the four ids closes the dialog with a queen
    // chosen.
    App->PromotionChoice = "q";
    return true;
  }
  if (message != MsgCommand) return false;
  const int id = int(first & 0xFFFF);
  for (const TPromotionButton& button : PromotionButtons)
    if (button.Id == id) App->PromotionChoice = button.Choice;
  Ws().EndDialog(dialog, 0);
  return true;
}
