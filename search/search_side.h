// The search passes the side to move as a byte; these pick the generator,
// test or capture generator of that colour.
#pragma once

#include "core/attack.h"
#include "core/captures.h"
#include "core/movegen.h"

inline int GenerateMovesFor(uint8_t side, TChessBoard& b, TMove* out, int check, bool testKingMoves) {
  return GenerateSideMoves(Colour(side), b, out, check, testKingMoves);
}

inline int GenerateCapturesFor(uint8_t side, const TChessBoard& b, TMove* out) {
  return side ? GenerateBlackCaptures(b, out) : GenerateWhiteCaptures(b, out);
}

inline bool TestMoveFor(uint8_t side, TChessBoard& b, TMove m, bool inCheck) {
  return side ? TestMoveBlack(b, m, inCheck) : TestMoveWhite(b, m, inCheck);
}

inline uint8_t OtherSide(uint8_t side) { return uint8_t(1 - side); }
