// The knight term: mobility, placement, outposts and king proximity.
#pragma once

#include "eval/eval_context.h"
#include "eval/geometry.h"

// By 64-index, White's view (Black reads 63 - x).
inline constexpr uint8_t KnightPlacement[64] = {
    0,  10, 17, 23, 23, 17, 10, 0,  14, 20, 28, 34, 34, 28, 20, 14, 20, 31, 40, 46, 46, 40,
    31, 20, 28, 39, 49, 55, 55, 49, 39, 28, 33, 44, 54, 61, 61, 54, 44, 33, 30, 42, 53, 61,
    61, 53, 42, 30, 23, 36, 47, 53, 53, 47, 36, 23, 0,  16, 24, 30, 30, 24, 16, 0,
};

// Middle-game bonus of a knight defended by an own pawn.
inline constexpr uint8_t KnightOutpost[64] = {
    0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0,
    0, 0, 6, 10, 10, 6, 0, 0, 0, 0, 8, 12, 12, 8, 0, 0, 0, 0, 4, 7, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Knights like a closed centre.
inline constexpr uint8_t KnightClosedBonus[8] = {94, 100, 106, 112, 120, 125, 125, 125};

// By king-step distance.
inline constexpr uint8_t KnightNearEnemyKing[8] = {8, 8, 8, 6, 1, 0, 0, 0};
inline constexpr uint8_t KnightNearOwnKing[8] = {3, 3, 2, 1, 0, 0, 0, 0};

// By target code AND 15: empty squares and enemy men count, own men and
// the border do not.
inline constexpr uint8_t KnightMobilityWhite[16] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 2, 4, 6, 8, 10};
inline constexpr uint8_t KnightMobilityBlack[16] = {4, 0, 10, 2, 4, 6, 8, 10, 0, 0, 0, 0, 0, 0, 0, 0};

// The mobility table's sum over the targets; the steps are constants, so
// the eight reads need no loop.
template <int... Steps>
inline int KnightTargets(const uint8_t* sq, int s, const uint8_t* mobility) {
  return (mobility[sq[s + Steps] & 15] + ...);
}
inline constexpr int KnightBase = 173;
inline constexpr int NarrowSpanBonus = 12;

template <Colour C>
inline void KnightTerm(TEvalContext& ctx, const TPawnInfo& info) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  constexpr int U = S::Up;
  const uint8_t* sq = ctx.Squares;
  const int s = ctx.PieceSq;
  const int x = CS::RelativeIndex(Index64(s));
  const uint8_t* mobility = S::IsWhite ? KnightMobilityWhite : KnightMobilityBlack;

  int v = KnightBase + KnightClosedBonus[info.Closedness];
  v += KnightTargets<14, -14, 18, -18, 31, -31, 33, -33>(sq, s, mobility);

  CS::Attack(ctx) += KnightNearEnemyKing[KingDistance(CS::EnemyKing(ctx), s)];
  CS::EnemyAttack(ctx) -= KnightNearOwnKing[KingDistance(CS::OwnKing(ctx), s)];

  int d = KnightPlacement[x];
  if (sq[s + U - 1] == S::EnemyPawn || sq[s + U + 1] == S::EnemyPawn) d -= d >> 2;
  else if (sq[s - U - 1] == S::OwnPawn || sq[s - U + 1] == S::OwnPawn) ctx.MgScore += CS::Sign * KnightOutpost[x];
  if (info.SpanFlags & NarrowSpan) d += NarrowSpanBonus;

  v += d;
  ctx.EgScore += CS::Sign * v;
  ctx.MgScore += CS::Sign * v;
}
