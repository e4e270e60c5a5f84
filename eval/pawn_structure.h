// The pawn structure: scores and facts about the pawns alone, cached by the
// position's pawn key.
#pragma once

#include "core/types.h"
#include "eval/eval_context.h"

// Fills info from the pawn cache, or computes it and stores it.
void EvaluatePawns(const TChessBoard& position, TPawnInfo& info);

// Computes the summary without looking at the cache.
void ComputePawnInfo(const TChessBoard& position, TPawnInfo& info);
