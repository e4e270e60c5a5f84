// The static evaluation: score of a position in hundredths of a pawn from
// the point of view of the side to move.
#pragma once

#include <cstdint>

#include "core/types.h"

// Static score of the position. beta is the caller's upper bound, read only
// by the lazy exit; side is the side to move (0 White, 1 Black) and turns
// the White-view score to its view; side2 is the side to move again, as the
// endgame probe and the pawn race read it. Every caller passes the same
// side twice.
int32_t Evaluate(const TChessBoard& position, int32_t beta, uint8_t side, uint8_t side2);

// Start-up: creates the pawn cache empty and clears the noise term. The
// term tables are constants.
void EvalStartup();
