// Steps of the evaluation driver that the tests also reach one by one.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "eval/eval_context.h"

// The game phase, 0..32, from the rooks, queens and half the material.
int32_t GamePhase(const TChessBoard& position);

// A fresh context for the position: phase, accumulators from the pawn
// summary, empty piece slots, copies of kings, material and rights.
void InitContext(TEvalContext& context, const TChessBoard& position, const TPawnInfo& info);

// Trade bonus and bishop pair, then every piece term of both lists.
void MaterialAndPieceTerms(TEvalContext& context, const TChessBoard& position, const TPawnInfo& info);

// The scale of few-piece endings with pawns (0 none, else 32nds): bishop
// endings and one rook each.
int32_t EndingScale(TEvalContext& context, const TChessBoard& position, const TPawnInfo& info);
