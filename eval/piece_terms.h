// The per-piece terms, which the driver's walk over the piece lists calls
// by piece type, and the file term the driver calls after all pieces. The
// terms are defined in their headers so that the walk inlines them.
#pragma once

#include "eval/bishop_term.h"
#include "eval/eval_context.h"
#include "eval/knight_term.h"
#include "eval/queen_term.h"
#include "eval/rook_term.h"

// Each term scores the piece on context.PieceSq for its colour.
using TTerm = void (*)(TEvalContext& context, const TPawnInfo& info);

inline void WhiteKnightTerm(TEvalContext& c, const TPawnInfo& p) { KnightTerm<White>(c, p); }
inline void BlackKnightTerm(TEvalContext& c, const TPawnInfo& p) { KnightTerm<Black>(c, p); }
inline void WhiteBishopTerm(TEvalContext& c, const TPawnInfo& p) { BishopTerm<White>(c, p); }
inline void BlackBishopTerm(TEvalContext& c, const TPawnInfo& p) { BishopTerm<Black>(c, p); }
inline void WhiteRookTerm(TEvalContext& c, const TPawnInfo& p) { RookTerm<White>(c, p); }
inline void BlackRookTerm(TEvalContext& c, const TPawnInfo& p) { RookTerm<Black>(c, p); }
inline void WhiteQueenTerm(TEvalContext& c, const TPawnInfo& p) { QueenTerm<White>(c, p); }
inline void BlackQueenTerm(TEvalContext& c, const TPawnInfo& p) { QueenTerm<Black>(c, p); }

// Rooks on the file of the enemy queen, when the file is not closed by
// pawns of both colours.
void RookQueenFileTerm(TEvalContext& context, const TPawnInfo& info);
