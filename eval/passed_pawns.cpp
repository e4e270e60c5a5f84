#include "eval/passed_pawns.h"

#include "core/board.h"
#include "core/piece_counts.h"
#include "eval/geometry.h"
#include "eval/passed_bonus.h"

namespace {

// By relative rank * 8 + king-step distance to the stop square.
constexpr uint8_t PasserKingDistance[64] = {
    0,  0,  0,  0, 0, 0, 0, 0, 0,  0,  0,  0,  0, 0, 0, 0, 0,  0,  0,  0,  0, 0, 0, 0, 12, 14, 9, 4, 1, 0, 0, 0,
    19, 22, 14, 6, 2, 0, 0, 0, 33, 38, 25, 10, 4, 1, 0, 0, 44, 52, 33, 14, 8, 3, 1, 0, 0,  0,  0, 0, 0, 0, 0, 0,
};

constexpr int LoneKnight = 320;
// A passer's endgame value: an eighth of its passer bonus, less a quarter of
// it when the stop square is taken (and BlockedByKnight more for a knight),
// RookBehind per own rook behind it on its file, RookPawnAgainstKnight for a
// rook pawn against a lone knight, and the kings' distances to its stop.
constexpr int BlockedByKnight = 15;
constexpr int RookBehind = 18;
constexpr int RookPawnAgainstKnight = 20;
constexpr int32_t RaceWon = 600;  // a passer the enemy king cannot stop

template <Colour C>
int PasserTerm(const TEvalContext& ctx, int x) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  const uint8_t* sq = ctx.Squares;
  const int s = Sq64To88[x];
  const int stop = s + S::Up;
  const int rx = CS::RelativeIndex(x);
  const int p = PassedBonus[rx];
  int w = p >> 3;
  if (sq[stop] != Empty) {
    w -= p >> 2;
    if (sq[stop] == S::EnemyKnight) w -= BlockedByKnight;
  }
  const int rooks[2] = {CS::RookSq(ctx), CS::Rook2Sq(ctx)};
  for (const int slot : rooks) {
    const bool behind = S::IsWhite ? slot < s : slot > s;
    // slot & 15 is the file of a square and 15 for NoSlot, which matches none.
    if ((slot & 15) == FileOf(s) && behind) w += RookBehind;
  }
  if (PieceValue(CS::EnemyMaterial(ctx)) == LoneKnight && (FileOf(s) == 0 || FileOf(s) == 7))
    w += RookPawnAgainstKnight;
  const int row = rx & 56;
  w += PasserKingDistance[row + KingDistance(CS::OwnKing(ctx), stop)] -
       PasserKingDistance[row + KingDistance(CS::EnemyKing(ctx), stop)];
  return w;
}

template <Colour C>
int PassersTerm(const TEvalContext& ctx, uint32_t list) {
  int sum = 0;
  for (; list != 0; list >>= 6) sum += PasserTerm<C>(ctx, int(list & 63));
  return sum;
}

// A passer that the enemy king cannot catch, or that its own king escorts
// in: true for the first such passer of the list.
template <Colour C>
bool WinsRace(const TEvalContext& ctx, uint32_t list, int tempo) {
  using CS = ContextSide<C>;
  for (; list != 0; list >>= 6) {
    const int s = Sq64To88[list & 63];
    const int togo = 7 - CS::RelativeRank(RankOf(s));
    const int queening = C == White ? s | 0x70 : s & 7;
    if (togo < KingDistance(CS::EnemyKing(ctx), queening) - tempo ||
        (KingDistance(CS::OwnKing(ctx), queening) == 1 && togo <= 2))
      return true;
  }
  return false;
}

}  // namespace

void PassedPawnTerms(TEvalContext& context, const TPawnInfo& info) {
  const int w = PassersTerm<White>(context, uint32_t(info.WhitePassers));
  const int b = PassersTerm<Black>(context, uint32_t(info.BlackPassers));
  context.MgScore += (w - b) / 2;
  context.EgScore += w - b;
}

int32_t PawnRace(const TEvalContext& context, Colour side, int32_t whiteList, int32_t blackList) {
  int32_t sum = 0;
  if (WinsRace<White>(context, uint32_t(whiteList), side != White ? 1 : 0)) sum += RaceWon;
  if (WinsRace<Black>(context, uint32_t(blackList), side == White ? 1 : 0)) sum -= RaceWon;
  return sum;
}
