// Ending rules of the driver: pawnless endings, bishop-ending scale, and
// the few-piece correction towards a draw.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "eval/eval_context.h"

// No pawns on the board: kings to the edge, king distance, bishop and
// knight mating corner. Sets both accumulators to the same value.
void EvaluatePawnless(TEvalContext& context, const TChessBoard& position);

// 0 (no scaling) or a factor in 32nds for few-piece endings with a bishop;
// may add 15 to the endgame accumulator.
int32_t BishopEndingScale(TEvalContext& context, const TPawnInfo& info);

struct TImbalanceRow {
  uint32_t Key;       // (weaker side's piece value << 16) | stronger side's
  uint8_t Tenths[4];  // reductions / 10 with 3, 2, 1, 0 weaker pawns
};

constexpr uint32_t ImbalanceKey(uint32_t weaker, uint32_t stronger) { return (weaker << 16) | stronger; }

extern const TImbalanceRow ImbalanceTable[24];

// Pulls the score of a few-piece ending without the stronger side's pawns
// towards a draw; pieceTotal counts both sides' pieces.
int32_t FewPieceCorrection(int32_t score, const TChessBoard& position, int32_t pieceTotal);
