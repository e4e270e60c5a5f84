#include "eval/piece_terms.h"

namespace {

constexpr int RookOnQueenFile = 8;

// Our rook slots on the file of the enemy queen, unless pawns of both
// colours close that file.
template <Colour C>
int RooksOnQueenFile(const TEvalContext& ctx, const TPawnInfo& info) {
  using CS = ContextSide<C>;
  const int queen = ContextSide<Opponent(C)>::QueenSq(ctx);
  if (queen == NoSlot) return 0;
  const int f = FileOf(queen);
  if (((info.WhitePawnFiles & info.BlackPawnFiles) >> f) & 1) return 0;
  // A slot's low four bits are its file; the empty slot (255) matches none.
  int k = 0;
  if ((CS::RookSq(ctx) & 15) == f) k += RookOnQueenFile;
  if ((CS::Rook2Sq(ctx) & 15) == f) k += RookOnQueenFile;
  return k;
}

}  // namespace

void RookQueenFileTerm(TEvalContext& context, const TPawnInfo& info) {
  context.MgScore += RooksOnQueenFile<White>(context, info) - RooksOnQueenFile<Black>(context, info);
}
