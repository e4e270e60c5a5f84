#include "ui/game_transfer.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "core/notation.h"
#include "game/game_text.h"
#include "game/pgn_input.h"
#include "game/results.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/dialogs.h"
#include "ui/game_reset.h"
#include "ui/game_view.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

namespace {

constexpr const char* PositionCaption = "Set up position";
constexpr const char* GameCaption = "Read game";

// A --fen handed to the running trainer starts with this byte, which no
// game or position text begins with, so that it is read there as a FEN too.
constexpr char FenHandOverMark = '\x01';

std::string StartText;
bool StartTextIsFen = false;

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
  } else if (!App->Controller->LoadedResult().empty()) {
    ShowResult(window);  // resigned, agreed or lost on time: the loaded result says so
  }
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Whether the text would replace the game, tried on a game of its own so
// that a text the trainer refuses only says why.
bool Replaces(const std::string& text, bool asFen) {
  const std::unique_ptr<TZorvi> trial = TZorvi::Create(std::filesystem::path{});
  return ReadGameText(*trial, text, asFen).Changed;
}

// A game in progress (one with a move) is given up only after the question
// New game asks, and never under another screen: a covering screen (the
// review) closes first.
bool MayReplaceGame(WindowHandle window, const std::string& text, bool asFen) {
  PopCoveringScreens(window);
  if (App->Controller->Ply() == 0 || Blank(text) || !Replaces(text, asFen)) return true;
  return AskOkCancel(window, ConfirmCaption, NewGameQuestion);
}

}  // namespace

void CopyGame(WindowHandle) {
  Ws().SetClipboardText(App->Controller->GameRecordText(App->WhiteName, App->BlackName, App->Result));
}

void CopyPosition(WindowHandle) { Ws().SetClipboardText(App->Controller->CurrentFen()); }

void PasteGame(WindowHandle window) {
  const TClipboardText pasted = Ws().GetClipboardText(MaxPgnTextBytes);
  if (pasted.TooLarge) {
    ShowNotice(window, GameCaption, TooLargeTextProblem());
    return;
  }
  if (MayReplaceGame(window, pasted.Text, false)) TakeGameText(window, pasted.Text);
}

void TakeGameText(WindowHandle window, const std::string& text, bool asFen) {
  TZorvi& game = *App->Controller;
  if (Blank(text)) {
    ShowNotice(window, GameCaption, "There is no position (FEN) or game (PGN) to read.");
    return;
  }
  const TGameText read = ReadGameText(game, text, asFen);
  if (read.Fen) {
    if (!read.Changed) ShowNotice(window, PositionCaption, "The position cannot be set up:\r\n" + read.Problem + ".");
    else Reset(window, "Ready");
    return;
  }
  if (read.Changed) {
    // The move field shows the game's last move, as after playing it.
    std::string last;
    if (game.Ply() > 0) {
      const TMove move = game.GameMoves[game.Ply() - 1];
      game.TakeBack();
      last = game.NumberedSan(move);
      game.PlayMove(CoordMoveText(move));
    }
    Reset(window, last.empty() ? "Ready" : last);
  }
  if (!read.Problem.empty()) ShowNotice(window, GameCaption, read.Problem);
}

void SetStartGameText(std::string text, bool isFen) {
  StartText = std::move(text);
  StartTextIsFen = isFen;
}

void TakeStartGameText(WindowHandle window) {
  if (StartText.empty()) return;
  const std::string text = std::move(StartText);
  StartText.clear();
  if (MayReplaceGame(window, text, StartTextIsFen)) TakeGameText(window, text, StartTextIsFen);
}

bool HandStartGameText(WindowHandle running) {
  if (StartText.empty()) return true;
  std::string text = std::move(StartText);
  StartText.clear();
  // A FEN travels as the mark plus its text, and SetHandedGameText drops that one byte again.
  if (StartTextIsFen) text.insert(text.begin(), FenHandOverMark);
  return Ws().SendText(running, text);
}

void SetHandedGameText(const std::string& text) {
  if (!text.empty() && text.front() == FenHandOverMark) SetStartGameText(text.substr(1), true);
  else SetStartGameText(text, false);
}
