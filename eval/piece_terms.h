// The per-piece terms, reached by piece type through WhiteTerms and
// BlackTerms, and the file term the driver calls after all pieces.
#pragma once

#include "eval/eval_context.h"

using TTerm = void (*)(TEvalContext& context, const TPawnInfo& info);

// Each term scores the piece on context.PieceSq for its colour.
template <Colour C>
void KnightTerm(TEvalContext& context, const TPawnInfo& info);
template <Colour C>
void BishopTerm(TEvalContext& context, const TPawnInfo& info);
template <Colour C>
void RookTerm(TEvalContext& context, const TPawnInfo& info);
template <Colour C>
void QueenTerm(TEvalContext& context, const TPawnInfo& info);

inline void WhiteKnightTerm(TEvalContext& c, const TPawnInfo& p) { KnightTerm<White>(c, p); }
inline void BlackKnightTerm(TEvalContext& c, const TPawnInfo& p) { KnightTerm<Black>(c, p); }
inline void WhiteBishopTerm(TEvalContext& c, const TPawnInfo& p) { BishopTerm<White>(c, p); }
inline void BlackBishopTerm(TEvalContext& c, const TPawnInfo& p) { BishopTerm<Black>(c, p); }
inline void WhiteRookTerm(TEvalContext& c, const TPawnInfo& p) { RookTerm<White>(c, p); }
inline void BlackRookTerm(TEvalContext& c, const TPawnInfo& p) { RookTerm<Black>(c, p); }
inline void WhiteQueenTerm(TEvalContext& c, const TPawnInfo& p) { QueenTerm<White>(c, p); }
inline void BlackQueenTerm(TEvalContext& c, const TPawnInfo& p) { QueenTerm<Black>(c, p); }

// By piece type (code AND 7); entries 0..3 do nothing.
extern const TTerm WhiteTerms[8];
extern const TTerm BlackTerms[8];

// Rooks on the file of the enemy queen, when the file is not closed by
// pawns of both colours.
void RookQueenFileTerm(TEvalContext& context, const TPawnInfo& info);
