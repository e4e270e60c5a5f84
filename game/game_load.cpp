// Going on with a game from elsewhere: a PGN text replayed into the controller.
#include <string>

#include "core/notation.h"
#include "game/move_input.h"
#include "game/pgn_input.h"
#include "game/zorvi.h"

TZorvi::TGameLoad TZorvi::LoadPgn(std::string_view text) {
  TGameLoad load;
  const TPgnGame pgn = ReadFirstPgnGame(text);
  if (!pgn.Found) {
    load.Problem = "The text holds no game.";
    return load;
  }
  // Text whose first move does not fit the start position is no game: the
  // game on the board stays as it was.
  if (!pgn.HasFen && !pgn.Moves.empty()) {
    TChessBoard start;
    bool whiteToMove = true;
    SetupFromFen(start, {}, whiteToMove);
    if (MoveOfText(start, false, pgn.Moves.front()) == NoMove) {
      load.Problem = "The text holds no game: its first move " + pgn.Moves.front() + " cannot be played.";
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
    const TMove move = MoveOfText(CurrentBoard(), BlackToMove, token);
    if (move == NoMove || !PlayMove(CoordMoveText(move))) {
      load.Problem = "Move " + std::to_string(MoveNumberOfPly(ply)) + (BlackPly(ply) ? "... " : ". ") + token +
                     " cannot be played; the game is kept up to the move before it.";
      break;
    }
  }
  return load;
}
