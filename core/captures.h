// Captures, en-passant captures and queen promotions for the capture search.
// No legality test: the caller filters. Room for MaxMoves words suffices.
#pragma once

#include "core/types.h"

template <Colour C>
int GenerateCaptures(const TChessBoard& board, TMove* out);
inline int GenerateWhiteCaptures(const TChessBoard& b, TMove* out) { return GenerateCaptures<White>(b, out); }
inline int GenerateBlackCaptures(const TChessBoard& b, TMove* out) { return GenerateCaptures<Black>(b, out); }
