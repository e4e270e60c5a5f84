// The rook term: mobility, the seventh rank, open files, shut-in rooks
// and pressure on the enemy king.
#pragma once

#include "eval/eval_context.h"
#include "eval/geometry.h"
#include "eval/king_zone.h"

// By empty squares on the four lines; 100 is taken off when used.
inline constexpr uint8_t RookMobilityValue[16] = {85,  89,  93,  96,  99,  102, 104, 106,
                                                  108, 110, 112, 114, 116, 117, 118, 118};

// Middle game only; the same for both colours (ranks r and 9 - r agree).
inline constexpr uint8_t RookPlacement[64] = {
    0, 3, 5, 8, 8, 5, 3, 0, 0, 2, 4, 7, 7, 4, 2, 0, 0, 1, 3, 5, 5, 3, 1, 0, 0, 1, 3, 5, 5, 3, 1, 0,
    0, 1, 3, 5, 5, 3, 1, 0, 0, 1, 3, 5, 5, 3, 1, 0, 0, 2, 4, 7, 7, 4, 2, 0, 0, 3, 5, 8, 8, 5, 3, 0,
};

inline constexpr int RookBase = 508;
inline constexpr int RookAttackPhase = 15;
inline constexpr int RelativeSeventh = 6, RelativeEighth = 7;  // relative ranks

template <Colour C>
bool EnemyPawnOnSeventh(const uint8_t* sq) {
  constexpr int first = Side<C>::IsWhite ? A7 : A2;
  for (int s = first; s < first + 8; ++s)
    if (sq[s] == Side<C>::EnemyPawn) return true;
  return false;
}

template <Colour C>
inline void RookTerm(TEvalContext& ctx, const TPawnInfo& info) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  constexpr int U = S::Up;
  constexpr int Sign = CS::Sign;
  constexpr int Corner = S::IsWhite ? H1 : H8;
  constexpr int KingBeside = S::IsWhite ? F1 : F8;
  const uint8_t* sq = ctx.Squares;
  const int s = ctx.PieceSq;
  const int f = FileOf(s);
  const int r = CS::RelativeRank(RankOf(s));

  const int m =
      FreeSquares<North>(sq, s) + FreeSquares<South>(sq, s) + FreeSquares<East>(sq, s) + FreeSquares<West>(sq, s);
  int v = RookBase + RookMobilityValue[m] - 100;

  ctx.MgScore += Sign * RookPlacement[Index64(s)];

  const int enemyKingRank = CS::RelativeRank(RankOf(CS::EnemyKing(ctx)));
  if (r == RelativeSeventh && (enemyKingRank == RelativeEighth || EnemyPawnOnSeventh<C>(sq))) {
    v += 28;
    if (enemyKingRank == RelativeEighth && CS::OwnPassers(info) != 0) v += 15;
    const int previous = CS::RookSq(ctx);
    if (enemyKingRank >= RelativeSeventh && previous != NoSlot && CS::RelativeRank(RankOf(previous)) == RelativeSeventh)
      v += 20;
  }

  CS::Rook2Sq(ctx) = CS::RookSq(ctx);
  CS::RookSq(ctx) = s;

  if (((CS::OwnPawnFiles(info) >> f) & 1) == 0) {
    const int k = ((CS::EnemyPawnFiles(info) >> f) & 1) == 0 ? 26 : 8;
    if (FileOf(CS::EnemyKing(ctx)) == f) ctx.MgScore += Sign * (k >> 2);
    v += k;
  } else {
    constexpr int SecondRank = S::IsWhite ? A2 : A7;
    int k = 0;
    if (r >= 2 && sq[SecondRank + f] == S::OwnPawn) k += 4;
    if (s == Corner && CS::OwnKing(ctx) == KingBeside &&
        (sq[Corner + U] == S::OwnPawn || sq[Corner + 2 * U] == S::OwnPawn))
      k -= 25;
    v += k;
  }

  if (ctx.Phase >= RookAttackPhase) {
    const uint8_t c = ZoneCode(CS::EnemyKing(ctx), s);
    if (c == InZone) CS::Attack(ctx) += 10;
    else if (c != 0 && (c & 15) <= 4) CS::Attack(ctx) += (KingZoneRay(sq, s, c) * 10) >> 4;
  }

  if (sq[s - 1] != Empty && sq[s + 1] != Empty) {
    v -= 10;
    if (sq[s + U] != Empty) v -= 4;
    if (sq[s - U] != Empty) v -= 6;
  }

  if (CS::Rook2Sq(ctx) != NoSlot) v -= 25;

  ctx.MgScore += Sign * v;
  ctx.EgScore += Sign * v;
}
