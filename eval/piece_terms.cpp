/*
 * Fills one table of term functions per colour, indexed by piece type; types 0 to 3 get a term
 * that does nothing.
 */
#include "eval/piece_terms.h"

namespace {

void NoTerm(TEvalContext&, const TPawnInfo&) {}

}  // namespace

const TTerm WhiteTerms[8] = {NoTerm,          NoTerm,          NoTerm, NoTerm, KnightTerm<White>, BishopTerm<White>,
                             RookTerm<White>, QueenTerm<White>};
const TTerm BlackTerms[8] = {NoTerm,          NoTerm,          NoTerm, NoTerm, KnightTerm<Black>, BishopTerm<Black>,
                             RookTerm<Black>, QueenTerm<Black>};
