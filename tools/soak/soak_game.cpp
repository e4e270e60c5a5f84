/*
 * Plays one game between two players on a single controller and checks each step. PlaySoakGame
 * takes the controller's result, has CheckGameEnd compare it with the referee's, and then lets
 * EngineMove think, test the move and play it. The loop ends at a result, at the ply cap or at the
 * first anomaly.
 */
#include "tools/soak/soak_game.h"

#include <cstring>

#include "core/attack.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "game/results.h"
#include "tools/soak/referee.h"

namespace {

// Holds references only, so the controller and the result must outlive it.
struct TGameState {
  TZorvi& Z;
  TSoakGameResult& Out;
  int Ply() const { return Z.Ply(); }
  void Anomaly(const std::string& what) {
    // The position is given as FEN so that it can be set up again; ply 5 is move 5 / 2 + 1 = 3
    // with Black to move.
    Out.Anomalies.push_back("ply " + std::to_string(Ply()) + " (" +
                            WriteFen(Z.CurrentBoard(), !Z.BlackToMove, Ply() / 2 + 1) + "): " + what);
  }
};

// A think may rebuild the derived fields of its root (piece lists come out
// compacted); the men, the keys and the set-up fields must stay.
bool SamePosition(const TChessBoard& a, const TChessBoard& b) {
  return std::memcmp(a.Board, b.Board, sizeof a.Board) == 0 && a.HashA == b.HashA && a.HashB == b.HashB &&
         a.EpSquare == b.EpSquare && a.CastleRights == b.CastleRights && a.HalfMoveClock == b.HalfMoveClock;
}

// Compares addresses: the current board must be the very entry at count, not an equal copy
// elsewhere.
bool StackIntact(const TChessBoardList& b, int count) { return b.Count() == count && &b.Current() == &b.At(count); }

bool AmongLegalMoves(const TChessBoard& board, TMove m, bool black) {
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(black), moves);
  for (int i = 0; i < n; ++i)
    if (SameMove(moves[i], m)) return true;
  return false;
}

// The engine's turn: level, book, search. Level 0 is cut by depth because
// its untimed think has no other end.
TThinkResult EngineThink(TZorvi& z, const TSoakPlayer& p) {
  z.SetLevel(p.Level);
  if (z.EloLevel != 0) return z.Think();
  // The book is asked first here, and the search with the depth limit runs only when it has no
  // move.
  const TThinkResult book = z.BookMove();
  if (book.Move != NoMove) return book;
  TThinkLimits limits;
  limits.MaxDepth = p.Depth;
  return z.Think(limits);
}

// The controller's verdict against the referee's, and the clock against
// the one counted from the board.
void CheckGameEnd(TGameState& s, const std::string& result) {
  const std::string expected = RefereeResult(s.Z.Stack(), s.Z.BlackToMove);
  if (result != expected) s.Anomaly("GameResult \"" + result + "\" but the rules give \"" + expected + "\"");
  const int clock = RefereeClock(s.Z.Stack());
  if (s.Z.CurrentBoard().HalfMoveClock != clock)
    s.Anomaly("HalfMoveClock " + std::to_string(s.Z.CurrentBoard().HalfMoveClock) + ", counted " +
              std::to_string(clock));
}

// One engine move; false when the game cannot go on.
bool EngineMove(TGameState& s, const TSoakPlayer& p, int (&resignCounts)[2], std::string& result) {
  TZorvi& z = s.Z;
  const int side = z.BlackToMove ? 1 : 0;
  const int count = s.Ply();
  // A copy, because a reference would follow any change the think makes.
  const TChessBoard before = z.CurrentBoard();
  // The controller keeps one resign count but plays both sides here, so the mover's count is put
  // in before the think and taken out after EngineResigns. Otherwise the two sides' counts would
  // mix.
  z.ResignCount = resignCounts[side];
  const TThinkResult think = EngineThink(z, p);
  if (!StackIntact(z.Stack(), count) || !SamePosition(before, z.CurrentBoard())) {
    s.Anomaly("the think left the stack or the position changed");
    return false;
  }
  result = z.EngineResigns(think.Score);
  resignCounts[side] = z.ResignCount;
  if (!result.empty()) return false;

  const TMove m = think.Move;
  const std::string text = CoordMoveText(m);
  if (m == NoMove) {
    s.Anomaly("no move from the think of a game that is not over");
    return false;
  }
  // Two tests, the single-move check and the full list of legal moves, must both accept the move.
  if (!IsLegalMove(before, m, z.BlackToMove) || !AmongLegalMoves(before, m, z.BlackToMove)) {
    s.Anomaly("illegal engine move " + text);
    return false;
  }
  // The move must stand at index count with NoMove right behind it: after the first move of a
  // game, GameMoves[0] is that move and GameMoves[1] is NoMove.
  if (!z.PlayMove(text) || !StackIntact(z.Stack(), count + 1) || !SameMove(z.GameMoves[count], m) ||
      z.GameMoves[count + 1] != NoMove) {
    s.Anomaly("PlayMove refused or misrecorded " + text);
    return false;
  }
  s.Out.Moves.push_back(text);
  return true;
}

}  // namespace

std::string PlayerName(const TSoakPlayer& p) {
  if (p.Level == 0) return "Zorvi 0 depth " + std::to_string(p.Depth);
  return "Zorvi " + std::to_string(p.Level);
}

TSoakGameResult PlaySoakGame(TZorvi& z, const TSoakPlayer& white, const TSoakPlayer& black, int maxPlies,
                             int resignPawns) {
  TSoakGameResult out;
  TGameState s{z, out};
  if (!z.NewGame()) s.Anomaly("NewGame failed");
  z.SetResignMargin(resignPawns);
  z.ResignCount = 0;
  int resignCounts[2] = {0, 0};
  std::string result;
  while (true) {
    result = z.GameResult();
    CheckGameEnd(s, result);
    if (!result.empty() || !out.Anomalies.empty()) break;
    // Tested after the result, so a game that ends exactly at the cap keeps its real result.
    if (s.Ply() >= maxPlies) break;
    if (!EngineMove(s, z.BlackToMove ? black : white, resignCounts, result)) break;
  }
  // After an anomaly in EngineMove the result text is empty, so such a game is recorded as
  // unfinished.
  out.Result = result.empty() ? ResultUnfinished : result;
  out.Plies = s.Ply();
  return out;
}
