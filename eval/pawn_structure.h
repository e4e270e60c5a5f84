// The pawn structure: scores and facts about the pawns alone, cached by the
// position's pawn key.
#pragma once

#include "core/piece_counts.h"
#include "core/types.h"
#include "eval/eval_context.h"
#include "eval/pawn_cache.h"

// The summary of a position without pawns, or one the cache does not hold:
// computed and stored in cache.
void EvaluatePawnsUncached(TPawnCache& cache, const TChessBoard& position, TPawnInfo& info);

// Fills info from the pawn cache, or computes it and stores it. The probe
// is inline: most calls end with it.
inline void EvaluatePawns(TPawnCache& cache, const TChessBoard& position, TPawnInfo& info) {
  const bool pawns = PawnCount(position.WhiteMaterial | position.BlackMaterial) != 0;
  if (pawns && cache.Probe(position.PawnHashA, position.PawnHashB, info)) return;
  EvaluatePawnsUncached(cache, position, info);
}

// Computes the summary without looking at the cache.
void ComputePawnInfo(const TChessBoard& position, TPawnInfo& info);
