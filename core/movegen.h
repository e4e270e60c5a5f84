// Legal move generation with the legality filter.
#pragma once

#include "core/types.h"

// True when the move does not leave the mover's king attacked. The board is
// changed during the test and restored before returning.
template <Colour C>
bool TestMove(TChessBoard& board, TMove move, bool inCheck);
inline bool TestMoveWhite(TChessBoard& b, TMove m, bool inCheck) { return TestMove<White>(b, m, inCheck); }
inline bool TestMoveBlack(TChessBoard& b, TMove m, bool inCheck) { return TestMove<Black>(b, m, inCheck); }

// Writes the legal moves; returns their number, -1 when there is none and
// checkInfo is non-zero, -2 when there is none and checkInfo is 0. out has
// room for MaxMoves words: pseudo-legal words are written there before the
// filter drops the illegal ones.
// testKingMoves false defers king moves: they carry MoveUntested.
// The board is only changed temporarily.
template <Colour C>
int GenerateMoves(TChessBoard& board, TMove* out, int checkInfo, bool testKingMoves);

// The same for a side held as a value: the one way to ask for the side's moves.
inline int GenerateSideMoves(Colour side, TChessBoard& b, TMove* out, int checkInfo, bool testKingMoves) {
  return side == Black ? GenerateMoves<Black>(b, out, checkInfo, testKingMoves)
                       : GenerateMoves<White>(b, out, checkInfo, testKingMoves);
}

// The side's legal moves in a position: its own check test, every king move
// tested, the board untouched. Returns as GenerateMoves does.
int GenerateLegalMoves(const TChessBoard& board, Colour side, TMove* out);

bool IsLegalMove(const TChessBoard& board, TMove move, bool blackToMove);
int LegalMoveCount(const TChessBoard& board, bool blackToMove);
