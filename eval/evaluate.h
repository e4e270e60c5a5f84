// The static evaluation: score of a position in hundredths of a pawn from
// the point of view of the side to move.
#pragma once

#include <cstdint>

#include "core/types.h"

class TEvaluator;

// Static score of the position with the evaluator's caches and noise. beta
// is the caller's upper bound, read only by the lazy exit; side is the side
// to move: the score is from its view, and the endgame probe and the pawn
// race read it. The term tables are constants.
int32_t Evaluate(TEvaluator& evaluator, const TChessBoard& position, int32_t beta, Colour side);

// The score of the position alone, as the eval command shows it: no lazy
// exit, no noise, on a scratch evaluator, so that no engine's caches change.
int32_t StaticScore(const TChessBoard& position, Colour side);
