// The queen term: king distances and pressure on the enemy king.
#pragma once

#include <cstdlib>

#include "eval/eval_context.h"
#include "eval/geometry.h"
#include "eval/king_zone.h"

inline constexpr uint8_t QueenPlacement[64] = {
    0, 2,  4,  5,  5,  4,  2,  0, 1, 4,  9,  10, 10, 9,  4,  1, 2, 6, 10, 12, 12, 10, 6, 2, 4, 9, 14, 16, 16, 14, 9, 4,
    6, 11, 16, 18, 18, 16, 11, 6, 6, 11, 16, 18, 18, 16, 11, 6, 4, 8, 11, 13, 13, 11, 8, 4, 2, 5, 7,  9,  9,  7,  5, 2,
};

inline constexpr int QueenBase = 1036;
inline constexpr int32_t QueenOnly = 1100;  // below it the queen is the side's only piece

template <Colour C>
inline void QueenTerm(TEvalContext& ctx, const TPawnInfo&) {
  using CS = ContextSide<C>;
  constexpr int Sign = CS::Sign;
  const uint8_t* sq = ctx.Squares;
  const int s = ctx.PieceSq;
  const int f = FileOf(s);
  const int enemyKing = CS::EnemyKing(ctx);

  // Kept for RookQueenFileTerm, which runs after all pieces; with several queens the last one
  // visited stays.
  CS::QueenSq(ctx) = s;
  // Only file distances count: a queen on d1 with kings on g1 and g8 gives 1036 - 3 - 3 = 1030.
  int v = QueenBase - std::abs(f - FileOf(enemyKing)) - std::abs(f - FileOf(CS::OwnKing(ctx)));
  if (CS::OwnMaterial(ctx) < QueenOnly) v -= 50;

  const int dk = KingDistance(enemyKing, s);
  if (dk > 2) {
    // A free line gives 16, so this adds 14, just under the flat 16 for a queen within two steps.
    CS::Attack(ctx) += (KingZoneRay(sq, s, ZoneCode(enemyKing, s)) * 14) >> 4;
  } else {
    CS::Attack(ctx) += 16;
    if (dk == 1) v += 25;
  }
  if (ZoneCode(CS::OwnKing(ctx), s) == InZone) CS::EnemyAttack(ctx) -= 5;

  const int q = QueenPlacement[CS::RelativeIndex(Index64(s))];
  // Placement weighs about four times as much in the endgame: q = 18 adds 9 here, 36 below.
  ctx.MgScore += Sign * (v + (q >> 1));
  ctx.EgScore += Sign * (v + 2 * q);
}
