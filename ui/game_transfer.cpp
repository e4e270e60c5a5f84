#include "ui/game_transfer.h"

#include <string_view>

#include "core/fen.h"
#include "core/notation.h"
#include "game/results.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/status_line.h"

namespace {

constexpr const char* PositionCaption = "Set up position";
constexpr const char* GameCaption = "Read game";
constexpr int FenSlashes = 7;

std::string StartText;

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A FEN is one line whose first field holds the eight ranks.
bool LooksLikeFen(std::string_view text) {
  if (text.empty() || text.front() == '[' || text.find('\n') != std::string_view::npos) return false;
  const std::string_view placement = text.substr(0, text.find(' '));
  size_t slashes = 0;
  for (const char c : placement) slashes += c == '/';
  return slashes == FenSlashes;
}

void Reset(WindowHandle window, const std::string& lastMove) {
  ResetInterface();
  App->LastMoveText = lastMove;
  StopClock(window);
  RedrawAll(window);
  // A game that arrives mated or stalemated is over at once.
  const std::string result = App->Controller->GameResult();
  if (result == ResultWhiteMates || result == ResultBlackMates || result == ResultStalemate) {
    App->Result = result;
    ShowResult(window);
  }
}

}  // namespace

void CopyGame(WindowHandle) {
  Ws().SetClipboardText(App->Controller->GameRecordText(App->WhiteName, App->BlackName, App->Result));
}

void CopyPosition(WindowHandle) { Ws().SetClipboardText(App->Controller->CurrentFen()); }

void PasteGame(WindowHandle window) { TakeGameText(window, Ws().GetClipboardText()); }

void TakeGameText(WindowHandle window, const std::string& text) {
  const std::string_view body = Trimmed(text);
  TZorvi& game = *App->Controller;
  if (body.empty()) {
    ShowNotice(window, GameCaption, "There is no position (FEN) or game (PGN) to read.");
    return;
  }
  if (LooksLikeFen(body)) {
    const TFenCheck check = game.SetUpFromFen(body);
    if (!check.Ok) {
      ShowNotice(window, PositionCaption, "The position cannot be set up:\r\n" + check.Reason + ".");
      return;
    }
    Reset(window, "Ready");
    return;
  }
  const TZorvi::TGameLoad load = game.LoadPgn(body);
  if (load.Ok) {
    // The move field shows the game's last move, as after playing it.
    std::string last;
    if (game.Boards->Count > 0) {
      const TMove move = game.GameMoves[game.Boards->Count - 1];
      game.TakeBack();
      last = game.NumberedSan(move);
      game.PlayMove(CoordMoveText(move));
    }
    Reset(window, last.empty() ? "Ready" : last);
  }
  if (!load.Problem.empty()) ShowNotice(window, GameCaption, load.Problem);
}

void SetStartGameText(const std::string& text) { StartText = text; }

void TakeStartGameText(WindowHandle window) {
  if (StartText.empty()) return;
  const std::string text = std::move(StartText);
  StartText.clear();
  TakeGameText(window, text);
}

bool HandStartGameText(WindowHandle running) {
  if (StartText.empty()) return true;
  const std::string text = std::move(StartText);
  StartText.clear();
  return Ws().SendText(running, text);
}
