/*
 * Judges and picks moves in positions set up by the engine's own command parser, and plays seeded
 * random games with the core move generator.
 */
#include "test_games.h"

#include <random>

#include "apps/zorvi-engine/uci_position.h"
#include "core/attack.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"

bool IsLegalAfter(const std::string& positionCommand, const std::string& move) {
  TUciPosition p;
  const std::vector<TToken> t = SplitTokens(positionCommand);
  // Token 0 is the word "position", so parsing starts at 1. A non-empty return is a refusal, and
  // no move is legal then.
  if (!SetUpPosition(p, t, 1).empty()) return false;
  std::string why;
  return FindLegalMove(p.Current(), p.BlackToMove, move, why) != NoMove;
}

std::string SomeLegalMove(const std::string& positionCommand, unsigned seed) {
  TUciPosition p;
  const std::vector<TToken> t = SplitTokens(positionCommand);
  if (!SetUpPosition(p, t, 1).empty()) return {};
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(p.Current(), p.BlackToMove ? Black : White, moves);
  return n > 0 ? CoordMoveText(moves[seed % unsigned(n)]) : std::string();
}

TRandomGame PlayRandomGame(unsigned seed, int maxPlies) {
  std::mt19937 random(seed);
  TRandomGame g;
  SetupFromFen(g.Board, StartFen, g.WhiteToMove);
  for (; g.Plies < maxPlies; ++g.Plies) {
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(g.Board, g.WhiteToMove ? White : Black, moves);
    // Only a lack of legal moves ends the game early; repetition and the clock are not looked at.
    if (n <= 0) break;
    const TMove m = moves[random() % unsigned(n)];
    g.Moves += " " + CoordMoveText(m);
    MakeMove(g.Board, m);
    g.WhiteToMove = !g.WhiteToMove;
  }
  return g;
}

TRandomGame LongRandomGame(int minPlies) {
  TRandomGame g;
  // Games may run to twice minPlies. If no seed up to 199 gets there, the last, shorter game is
  // returned.
  for (unsigned seed = 1; seed < 200 && g.Plies < minPlies; ++seed) g = PlayRandomGame(seed, 2 * minPlies);
  return g;
}
