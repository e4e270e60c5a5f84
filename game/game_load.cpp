// Going on with a game from elsewhere: a PGN text replayed into the controller.
#include <string>

#include "core/escaped_text.h"
#include "core/move_input.h"
#include "core/notation.h"
#include "game/pgn_input.h"
#include "game/pgn_writer.h"
#include "game/zorvi.h"

namespace {

// How much of a token a message quotes: a notice must stay short whatever
// the text holds.
constexpr size_t QuotedTokenBytes = 40;

std::string Quoted(std::string_view token) { return EscapedStart(token, QuotedTokenBytes); }

TMove MoveOfToken(const TChessBoard& board, bool blackToMove, std::string_view token) {
  if (token.size() > MaxMoveTokenBytes) return NoMove;
  return MoveOfText(board, blackToMove, token);
}

bool IsRosterTag(std::string_view name) {
  for (const char* roster : {"Event", "Site", "Date", "Round", "White", "Black", "Result"})
    if (name == roster) return true;
  return false;
}

bool IsFinalResult(std::string_view result) { return result == "1-0" || result == "0-1" || result == "1/2-1/2"; }

}  // namespace

TZorvi::TGameLoad TZorvi::LoadPgn(std::string_view text) {
  TGameLoad load;
  // One move more than the game holds tells that the text goes on.
  TPgnGame pgn = ReadFirstPgnGame(text, GameLimit);
  if (pgn.OpenTagLine > 0) {
    load.Problem = "The tag on line " + std::to_string(pgn.OpenTagLine) + " is not closed.";
    return load;
  }
  if (!pgn.HoldsGame()) {
    load.Problem = "The text holds no game.";
    return load;
  }
  // Text whose first move does not fit the start position is no game: the
  // game on the board stays as it was.
  if (!pgn.HasFen) {
    TChessBoard start;
    bool whiteToMove = true;
    SetupFromFen(start, {}, whiteToMove);
    if (MoveOfToken(start, false, pgn.Moves.front()) == NoMove) {
      load.Problem = "The text holds no game: its first move " + Quoted(pgn.Moves.front()) + " cannot be played.";
      return load;
    }
  }
  if (pgn.HasFen) {
    const TFenCheck check = SetUpFromFen(pgn.Fen);
    if (!check.Ok) {
      load.Problem = "The game's starting position cannot be set up: " + check.Reason + ".";
      return load;
    }
  } else {
    NewGame();
  }
  load.Ok = true;
  for (const std::string& token : pgn.Moves) {
    const int ply = Boards->Count();
    const TMove move = MoveOfToken(CurrentBoard(), BlackToMove, token);
    if (move == NoMove || !PlayMove(CoordMoveText(move))) {
      load.Problem = "Move " + std::to_string(MoveNumberOfPly(ply)) + (BlackPly(ply) ? "... " : ". ") + Quoted(token) +
                     " cannot be played; the game is kept up to the move before it.";
      break;
    }
  }
  if (load.Problem.empty() && pgn.MoreMoves)
    load.Problem = "The game is longer than the trainer keeps (" + std::to_string(GameLimit) + " plies); the first " +
                   std::to_string(GameLimit) + " are kept.";
  // The record keeps the game's tags; its result only while the game stands
  // where it ended.
  LoadedTags = std::move(pgn.Tags);
  for (auto& [name, value] : pgn.AllTags)
    if (IsPgnTagName(name) && !IsRosterTag(name) && name != "SetUp" && name != "FEN")
      LoadedOtherTags.emplace_back(std::move(name), std::move(value));
  if (!load.Problem.empty() || !IsFinalResult(LoadedTags.Result)) LoadedTags.Result.clear();
  if (!LoadedTags.Result.empty()) LoadedMoves.assign(GameMoves, GameMoves + Boards->Count());
  return load;
}
