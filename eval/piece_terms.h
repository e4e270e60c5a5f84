// The per-piece terms, which the driver's walk over the piece lists calls
// by piece type, and the file term the driver calls after all pieces. The
// terms are defined in their headers so that the walk inlines them.
#pragma once

#include "eval/bishop_term.h"
#include "eval/eval_context.h"
#include "eval/knight_term.h"
#include "eval/queen_term.h"
#include "eval/rook_term.h"

// Rooks on the file of the enemy queen, when the file is not closed by
// pawns of both colours.
void RookQueenFileTerm(TEvalContext& context, const TPawnInfo& info);
