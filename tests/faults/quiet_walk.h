// Long games that nothing ends: quiet moves into positions the game has not
// seen (no mate, stalemate or repetition), with a pawn move once the
// half-move clock nears the fifty-move limit. A capture only when nothing
// else will do (a check that only a capture answers).
#pragma once

#include "core/attack.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "game/zorvi.h"
#include "tools/soak/referee.h"

constexpr int QuietClockLimit = 90;  // a pawn move is due from here
constexpr int NoClockLimit = 1 << 30;

inline bool IsPawnMove(const TChessBoard& b, TMove m) { return TypeOf(b.At(MoveOrigin(m))) == Pawn; }
inline bool IsCapture(const TChessBoard& b, TMove m) {
  return b.At(MoveTarget(m)) != Empty || (IsPawnMove(b, m) && FileOf(MoveOrigin(m)) != FileOf(MoveTarget(m)));
}

// Plays one move that keeps the game going; false when there is none.
inline bool QuietStep(TZorvi& z, int clockLimit) {
  TChessBoard b = z.CurrentBoard();
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(b, z.BlackToMove ? Black : White, moves);
  const bool pawnDue = b.HalfMoveClock >= clockLimit;
  // Vary the starting point so that the men wander rather than shuttle.
  const int first = n > 0 ? (z.Boards->Count() * 7) % n : 0;
  for (int pass = 0; pass < 3; ++pass) {
    for (int k = 0; k < n; ++k) {
      const TMove m = moves[(first + k) % n];
      if (pass < 2 && IsCapture(b, m)) continue;
      if (pass == 0 && IsPawnMove(b, m) != pawnDue) continue;
      if (!z.PlayMove(CoordMoveText(m))) continue;
      if (z.GameResult().empty() && RefereeRepeats(*z.Boards) == 0) return true;
      z.TakeBack();
    }
  }
  return false;
}

inline int QuietWalk(TZorvi& z, int plies, int clockLimit = QuietClockLimit) {
  int played = 0;
  while (played < plies && QuietStep(z, clockLimit)) ++played;
  return played;
}
