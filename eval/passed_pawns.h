// Passed-pawn terms that depend on the kings and pieces, so cannot be cached.
#pragma once

#include <cstdint>

#include "eval/eval_context.h"

// Blockers, rooks behind, a lone enemy knight, and the kings' distances to
// each passer's stop square; adds to both accumulators.
void PassedPawnTerms(TEvalContext& context, const TPawnInfo& info);

// Pawn endings only: +600 when a white passer cannot be caught, -600 for a
// black one, both possible; side is the side to move.
int32_t PawnRace(const TEvalContext& context, Colour side, int32_t whiteList, int32_t blackList);
