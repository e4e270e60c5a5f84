#include <cstdlib>

#include "core/board.h"
#include "core/piece_counts.h"
#include "eval/endings.h"
#include "eval/geometry.h"

namespace {

// By 64-index: grows towards the edges and corners.
constexpr uint8_t KingEdge[64] = {
    41, 36, 32, 31, 31, 32, 36, 41, 36, 26, 21, 20, 20, 21, 26, 36, 32, 21, 4,  2,  2, 4,
    21, 32, 31, 20, 2,  0,  0,  2,  20, 31, 31, 20, 2,  0,  0,  2,  20, 31, 32, 21, 4, 2,
    2,  4,  21, 32, 36, 26, 21, 20, 20, 21, 26, 36, 41, 36, 32, 31, 31, 32, 36, 41,
};

// By 64-index: high in the dark corners a1 and h8.
constexpr uint8_t KbnCorner[64] = {
    56, 48, 40, 32, 24, 16, 10, 2,  48, 40, 32, 24, 16, 9,  1,  10, 40, 32, 24, 15, 8, 0,
    9,  16, 32, 24, 15, 7,  0,  8,  16, 24, 24, 16, 8,  0,  7,  15, 24, 32, 16, 9,  0, 8,
    15, 24, 32, 40, 10, 1,  9,  16, 24, 32, 40, 48, 2,  10, 16, 24, 32, 40, 48, 56,
};

constexpr int32_t BishopAndKnight = 656;
constexpr int KbnBase = 620;
constexpr int KbnCornerWeight = 3;
// Two pieces against two with material this close: the score is cut to a quarter.
constexpr int EvenMaterial = 350;
constexpr int EvenPieces = 2;
constexpr int EvenDivisor = 4;
constexpr int KingApproach = 2;  // the side ahead wants the kings close: per step of their distance

// The bare king's corner index, mirrored when the bishop runs on light squares.
int KbnIndex(int bareKing, int bishopSq) {
  const int i = Index64(bareKing);
  return IsLight(bishopSq) ? MirrorIndex(i) : i;
}

}  // namespace

void EvaluatePawnless(TEvalContext& ctx, const TChessBoard& position) {
  const int32_t wm = ctx.WhiteMaterial, bm = ctx.BlackMaterial;
  int v = ctx.EgScore + KingEdge[Index64(ctx.BlackKingSq)] - KingEdge[Index64(ctx.WhiteKingSq)];
  const int dk = KingDistance(ctx.WhiteKingSq, ctx.BlackKingSq);
  if (wm > bm) v -= KingApproach * dk;
  else if (wm < bm) v += KingApproach * dk;

  if (PieceCount(position.WhiteCounts) == EvenPieces && PieceCount(position.BlackCounts) == EvenPieces &&
      std::abs(wm - bm) < EvenMaterial)
    v /= EvenDivisor;

  if (wm == BishopAndKnight && bm == 0)
    v = KbnBase + KbnCornerWeight * KbnCorner[KbnIndex(ctx.BlackKingSq, ctx.WhiteBishopSq)];
  else if (bm == BishopAndKnight && wm == 0)
    v = -KbnBase - KbnCornerWeight * KbnCorner[KbnIndex(ctx.WhiteKingSq, ctx.BlackBishopSq)];

  ctx.EgScore = v;
  ctx.MgScore = v;
}
