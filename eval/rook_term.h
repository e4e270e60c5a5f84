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
inline constexpr int RookMobilityZero = 100;  // taken off RookMobilityValue
inline constexpr int RookAttackPhase = 15;
inline constexpr int RelativeThird = 2, RelativeSeventh = 6, RelativeEighth = 7;  // relative ranks

// On the seventh rank while the enemy king is on the eighth or enemy pawns
// are on the seventh; more with the king shut in behind own passers, and
// for a second rook joining the first there.
inline constexpr int RookOnSeventh = 28;
inline constexpr int RookOnSeventhWithPassers = 15;
inline constexpr int RooksDoubledOnSeventh = 20;

// On a file without own pawns: open, or half-open (enemy pawns on it);
// a quarter of it again in the middle game when the enemy king is on the file.
inline constexpr int RookOpenFile = 26;
inline constexpr int RookHalfOpenFile = 8;
inline constexpr int RookFileOnKingShift = 2;

// On a file with own pawns: ahead of an own pawn still at home (the rook
// off its first two ranks), and shut in the corner by its own king on the
// f-file with a pawn in front of it.
inline constexpr int RookAheadOfHomePawn = 4;
inline constexpr int RookShutInCorner = 25;

// Towards the enemy king: inside its zone, or a share of RookZoneRay for a
// rook line into it (KingZoneRay gives 16 for a free line).
inline constexpr int RookInKingZone = 10;
inline constexpr int RookZoneRay = 10;
inline constexpr int KingZoneRayShift = 4;
// A zone code's low four bits are its direction; 1..4 are the rook lines.
inline constexpr uint8_t ZoneDirectionBits = 15;
inline constexpr int LastRookDirection = 4;

// Hemmed in: men on both sides along the rank, and ahead or behind too.
inline constexpr int RookHemmedInSides = 10;
inline constexpr int RookHemmedInAhead = 4;
inline constexpr int RookHemmedInBehind = 6;

// Every rook after the first of its side.
inline constexpr int SecondRookPenalty = 25;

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
  int v = RookBase + RookMobilityValue[m] - RookMobilityZero;

  ctx.MgScore += Sign * RookPlacement[Index64(s)];

  const int enemyKingRank = CS::RelativeRank(RankOf(CS::EnemyKing(ctx)));
  if (r == RelativeSeventh && (enemyKingRank == RelativeEighth || EnemyPawnOnSeventh<C>(sq))) {
    v += RookOnSeventh;
    if (enemyKingRank == RelativeEighth && CS::OwnPassers(info) != 0) v += RookOnSeventhWithPassers;
    const int previous = CS::RookSq(ctx);
    if (enemyKingRank >= RelativeSeventh && previous != NoSlot && CS::RelativeRank(RankOf(previous)) == RelativeSeventh)
      v += RooksDoubledOnSeventh;
  }

  CS::Rook2Sq(ctx) = CS::RookSq(ctx);
  CS::RookSq(ctx) = s;

  if (((CS::OwnPawnFiles(info) >> f) & 1) == 0) {
    const int k = ((CS::EnemyPawnFiles(info) >> f) & 1) == 0 ? RookOpenFile : RookHalfOpenFile;
    if (FileOf(CS::EnemyKing(ctx)) == f) ctx.MgScore += Sign * (k >> RookFileOnKingShift);
    v += k;
  } else {
    constexpr int SecondRank = S::IsWhite ? A2 : A7;
    int k = 0;
    if (r >= RelativeThird && sq[SecondRank + f] == S::OwnPawn) k += RookAheadOfHomePawn;
    if (s == Corner && CS::OwnKing(ctx) == KingBeside &&
        (sq[Corner + U] == S::OwnPawn || sq[Corner + 2 * U] == S::OwnPawn))
      k -= RookShutInCorner;
    v += k;
  }

  if (ctx.Phase >= RookAttackPhase) {
    const uint8_t c = ZoneCode(CS::EnemyKing(ctx), s);
    if (c == InZone) CS::Attack(ctx) += RookInKingZone;
    else if (c != 0 && (c & ZoneDirectionBits) <= LastRookDirection)
      CS::Attack(ctx) += (KingZoneRay(sq, s, c) * RookZoneRay) >> KingZoneRayShift;
  }

  if (sq[s - 1] != Empty && sq[s + 1] != Empty) {
    v -= RookHemmedInSides;
    if (sq[s + U] != Empty) v -= RookHemmedInAhead;
    if (sq[s - U] != Empty) v -= RookHemmedInBehind;
  }

  if (CS::Rook2Sq(ctx) != NoSlot) v -= SecondRookPenalty;

  ctx.MgScore += Sign * v;
  ctx.EgScore += Sign * v;
}
