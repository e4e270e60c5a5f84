// The generator, test and capture generator of the side to move.
#pragma once

#include "core/attack.h"
#include "core/captures.h"
#include "core/movegen.h"

// Forwards a run-time colour to the move code, so a caller writes one call for both sides. In the
// capture and test wrappers a value other than Black takes the White function.
inline int GenerateMovesFor(Colour side, TChessBoard& b, TMove* out, int check, bool testKingMoves) {
  return GenerateSideMoves(side, b, out, check, testKingMoves);
}

inline int GenerateCapturesFor(Colour side, const TChessBoard& b, TMove* out) {
  return side == Black ? GenerateBlackCaptures(b, out) : GenerateWhiteCaptures(b, out);
}

inline bool TestMoveFor(Colour side, TChessBoard& b, TMove m, bool inCheck) {
  return side == Black ? TestMoveBlack(b, m, inCheck) : TestMoveWhite(b, m, inCheck);
}
