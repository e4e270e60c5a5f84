/*
 * Runs the engine's whole turn in one call: think with progress drawn in the window, announce a
 * finished game, offer a resignation, then play the move. The human's clock is stopped before the
 * think and started again only when the played move leaves the game going.
 */
#include "ui/engine_turn.h"

#include <string>

#include "core/notation.h"
#include "game/zorvi.h"
#include "search/engine.h"
#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/dialogs.h"
#include "ui/game_view.h"
#include "ui/result_notice.h"
#include "ui/status_line.h"

namespace {

// The opponent's think draws its progress in the window.
class TWindowProgress : public TThinkListener {
 public:
  void OnProgress(const TThinkProgress& progress, bool showInfo) override { ThinkProgress(progress, showInfo); }
};

}  // namespace

void PlayEngineMove(WindowHandle window) {
  TZorvi& game = *App->Controller;
  App->EngineInGame = true;
  game.SetLevel(App->ChosenLevel);
  App->InfoLines.clear();
  App->LastMoveText.clear();
  App->CursorVisible = false;
  // A game already over skips this redraw; its result is announced after the think.
  if (game.GameResult().empty()) RedrawMoveField(window);
  StopClock(window);
  TWindowProgress progress;
  const TThinkResult think = game.Think(&progress);
  DrawProgress(window, FullProgress);
  RedrawBoard(window);
  if (!App->InfoLines.empty()) {
    App->InfoLines += "\r\n" + std::to_string(uint32_t(think.ElapsedMs)) + LongLineText(think.Line.Ended());
    DrawInfoLines(window);
  }
  std::string result = game.GameResult();
  if (!result.empty()) return AnnounceResult(window, result);
  App->Result = "*";
  const std::string resigns = game.EngineResigns(think.Score);
  if (!resigns.empty()) {
    // The margin stays 0 when the human plays on; ResetInterface sets it from App->ResignMargin
    // again.
    game.SetResignMargin(0);
    if (AskOkCancel(window, "Resign", "I resign, you win.\r\nStop the game?"))
      return AcceptResignation(window, resigns);
  }
  const TMove move = think.Move;
  // The text is made before PlayMove because it is written from the position the move is played
  // in.
  App->LastMoveText = game.NumberedSan(move);
  game.PlayMove(CoordMoveText(move));
  if (App->InfoLines.empty()) RedrawAll(window);
  result = game.GameResult();
  if (!result.empty()) AnnounceResult(window, result);
  else StartClock(window);
}
