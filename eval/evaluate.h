// The static evaluation: score of a position in hundredths of a pawn from
// the point of view of the side to move.
#pragma once

#include <cstdint>

#include "core/types.h"

// Static score of the position. beta is the caller's bound for the lazy
// exit; side is the side to move (0 White, 1 Black); side2 is the side
// whose bound beta is.
int32_t Evaluate(const TChessBoard& position, int32_t beta, uint8_t side, uint8_t side2);

// Start-up: per-type term tables, the pawn cache (created empty), the
// knight placement table, and the seed of the program's random generator.
void EvalStartup(uint32_t seed);
