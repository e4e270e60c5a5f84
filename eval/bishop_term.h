// The bishop term: mobility, blockers and x-rays on its forward diagonals,
// rams on its colour, traps and pressure on the enemy king.
#pragma once

#include "eval/eval_context.h"
#include "eval/geometry.h"
#include "eval/king_zone.h"

inline constexpr uint8_t BishopPlacement[64] = {
    3,  1,  0,  1,  1,  0,  1,  3,  2,  10, 11, 11, 11, 11, 10, 2,  6,  11, 13, 14, 14, 13,
    11, 6,  8,  11, 14, 17, 17, 14, 11, 8,  8,  11, 14, 17, 17, 14, 11, 8,  6,  11, 13, 14,
    14, 13, 11, 6,  2,  10, 11, 11, 11, 11, 10, 2,  0,  1,  2,  3,  3,  2,  1,  0,
};

// Low 7 bits: penalty of a bishop shut in by an enemy pawn; bit 7 clear:
// the pawn is tested one step back towards the h-file (s - 15 for White),
// set: towards the a-file (s - 17).
inline constexpr uint8_t BishopTrap[64] = {
    0,  0,  0, 0, 0, 0, 0,   0,   0,  0,  0, 0, 0, 0, 0,   0,   0,  0,  0, 0, 0, 0, 0,   0,   0, 0, 0, 0, 0, 0, 0, 0,
    40, 30, 0, 0, 0, 0, 158, 168, 60, 50, 0, 0, 0, 0, 178, 188, 99, 70, 0, 0, 0, 0, 198, 227, 0, 0, 0, 0, 0, 0, 0, 0,
};
inline constexpr uint8_t TrapTowardsA = 0x80;
inline constexpr uint8_t TrapPenalty = 0x7F;

// By code AND 15 of the first man met on a forward diagonal.
inline constexpr uint8_t BishopBlockWhite[16] = {0, 0, 0, 0, 4, 0, 0, 4, 0, 0, 8, 4, 4, 4, 8, 8};
inline constexpr uint8_t BishopBlockBlack[16] = {0, 0, 8, 4, 4, 4, 8, 8, 0, 0, 0, 0, 4, 0, 0, 4};

// By type of the enemy man behind an enemy knight on a forward diagonal.
inline constexpr uint8_t BishopXray[8] = {0, 0, 9, 0, 0, 0, 4, 7};

// By empty squares on the four diagonals; 100 is taken off when used.
inline constexpr uint8_t BishopMobility[16] = {78,  84,  90,  95,  100, 104, 108, 111,
                                               114, 116, 118, 120, 121, 122, 123, 123};

inline constexpr int BishopBase = 316;
inline constexpr int BishopAttackPhase = 11;

// One forward diagonal: its empty squares are added to free; the result is
// what the first man on it adds (a blocker value, and the x-ray bonus when
// it is an enemy knight with an enemy man behind).
template <Colour C, int Step>
int ForwardDiagonal(const uint8_t* sq, int s, int& free) {
  using S = Side<C>;
  const uint8_t* block = S::IsWhite ? BishopBlockWhite : BishopBlockBlack;
  const int n = FreeSquares<Step>(sq, s);
  free += n;
  const int t = s + (n + 1) * Step;
  const uint8_t c = sq[t];
  int v = block[c & 15];
  if (c == S::EnemyKnight) {
    const int u = t + (FreeSquares<Step>(sq, t) + 1) * Step;
    if (sq[u] & S::EnemyMan) v += BishopXray[sq[u] & TypeMask];
  }
  return v;
}

template <Colour C>
inline void BishopTerm(TEvalContext& ctx, const TPawnInfo& info) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  constexpr int U = S::Up;
  constexpr int Sign = CS::Sign;
  const uint8_t* sq = ctx.Squares;
  const int s = ctx.PieceSq;
  const int x = CS::RelativeIndex(Index64(s));

  CS::BishopSq(ctx) = s;
  int v = BishopBase + BishopPlacement[x];

  // Forward diagonals s + 15 and s + 17 for White, then the backward ones.
  int free = 0;
  v += ForwardDiagonal<C, U - Sign>(sq, s, free) + ForwardDiagonal<C, U + Sign>(sq, s, free);
  free += FreeSquares<-U + Sign>(sq, s) + FreeSquares<-U - Sign>(sq, s);
  v += BishopMobility[free] - 100;

  // A blocked white pawn on a light square has its black pawn on a dark one.
  v -= 4 * (IsLight(s) == S::IsWhite ? info.LightRams : info.DarkRams);

  const int trap = BishopTrap[x];
  if (trap != 0) {
    const int back = (trap & TrapTowardsA) ? 17 : 15;
    if (sq[s - Sign * back] == S::EnemyPawn) v -= trap & TrapPenalty;
  }

  if (ctx.Phase >= BishopAttackPhase) {
    const uint8_t c = ZoneCode(CS::EnemyKing(ctx), s);
    if (c == InZone) CS::Attack(ctx) += 8;
    else if ((c & 15) > 4) CS::Attack(ctx) += KingZoneRay(sq, s, c) >> 1;
    if (ZoneCode(CS::OwnKing(ctx), s) == InZone) CS::EnemyAttack(ctx) -= 2;
  }

  ctx.MgScore += Sign * v;
  ctx.EgScore += Sign * v;
}
