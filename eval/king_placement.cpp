#include "eval/geometry.h"
#include "eval/king_terms.h"

namespace {

// Middle-game penalty by 64-index (Black reads 63 - x).
constexpr uint8_t KingPlacementMg[64] = {
    4,  0,  20, 42, 42, 20, 0,  4,  6,  6,  20, 36, 36, 20, 6,  6,  13, 28, 39, 46, 46, 39,
    28, 13, 22, 34, 48, 55, 55, 48, 34, 22, 22, 34, 48, 55, 55, 48, 34, 22, 13, 28, 39, 46,
    46, 39, 28, 13, 6,  6,  20, 36, 36, 20, 6,  6,  4,  0,  20, 42, 42, 20, 0,  4,
};

// By the king's rank from its own side.
constexpr uint8_t KingRankWeight[8] = {1, 3, 5, 7, 7, 6, 5, 3};

// Row: lowest + highest pawn file (0..14); column: the king's file.
constexpr uint8_t KingFileBySpan[15 * 8] = {
    8, 8, 7, 4, 2, 1, 0, 0, 8, 8, 7, 4, 2, 1, 0, 0, 7, 8, 8, 7, 4, 2, 1, 0, 7, 8, 8, 7, 4, 2,
    1, 0, 5, 7, 8, 8, 7, 5, 3, 1, 5, 7, 8, 8, 7, 5, 3, 1, 5, 6, 7, 8, 8, 7, 6, 5, 5, 6, 7, 8,
    8, 7, 6, 5, 5, 6, 7, 8, 8, 7, 6, 5, 1, 3, 5, 7, 8, 8, 7, 5, 1, 3, 5, 7, 8, 8, 7, 5, 0, 1,
    2, 4, 7, 8, 8, 7, 0, 1, 2, 4, 7, 8, 8, 7, 0, 0, 1, 2, 4, 7, 8, 8, 0, 0, 1, 2, 4, 7, 8, 8,
};

// Pull of a king towards the middle of the pawns, once the enemy queen is gone.
template <Colour C>
void KingTowardsPawns(TEvalContext& ctx, int row) {
  using CS = ContextSide<C>;
  if (ContextSide<Opponent(C)>::QueenSq(ctx) != NoSlot) return;
  const int k = CS::OwnKing(ctx);
  ctx.EgScore += CS::Sign * KingRankWeight[CS::RelativeRank(RankOf(k))] * KingFileBySpan[row + FileOf(k)];
}

// The middle-game penalty, less in a closed centre.
template <Colour C>
int KingExposure(const TEvalContext& ctx, const TPawnInfo& info) {
  using CS = ContextSide<C>;
  const int p = KingPlacementMg[CS::RelativeIndex(Index64(CS::OwnKing(ctx)))];
  return p - ((p * info.Closedness) >> 4);
}

}  // namespace

void KingPlacementTerm(TEvalContext& context, const TPawnInfo& info) {
  const int row = WingField(info.WingInfo, PawnFileSum) * 8;
  KingTowardsPawns<White>(context, row);
  KingTowardsPawns<Black>(context, row);
  const int pw = KingExposure<White>(context, info);
  const int pb = KingExposure<Black>(context, info);
  context.MgScore += pb - pw;
  context.BlackAttack += pw >> 5;
  context.WhiteAttack += pb >> 5;
}
