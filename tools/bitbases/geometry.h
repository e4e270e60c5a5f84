// A plain board for the bitbase generator: squares are 64-indices, sets of
// squares are 64-bit masks. Built for being right, not for speed.
#pragma once

#include <cstdint>

using TSquareSet = uint64_t;

constexpr TSquareSet SquareBit(int s) { return TSquareSet(1) << s; }
constexpr int FileOf64(int s) { return s & 7; }
constexpr int RankOf64(int s) { return s >> 3; }
constexpr int FlipFile(int s) { return s ^ 7; }
constexpr int FlipRank(int s) { return s ^ 56; }

int KingStepDistance(int a, int b);
bool KingsTouch(int a, int b);

TSquareSet KingSteps(int s);
TSquareSet KnightJumps(int s);
// Squares a slider reaches from s; the first occupied square on each line
// is included.
TSquareSet RookLines(int s, TSquareSet occupied);
TSquareSet BishopLines(int s, TSquareSet occupied);
TSquareSet QueenLines(int s, TSquareSet occupied);

// The men a generator knows, by what they attack.
enum TManKind { KindKing, KindQueen, KindRook, KindBishop, KindKnight };
TSquareSet ManAttacks(TManKind kind, int s, TSquareSet occupied);

// Squares a pawn on s attacks, for a pawn moving up (white) or down (black).
TSquareSet WhitePawnAttacks(int s);
TSquareSet BlackPawnAttacks(int s);

// Calls f(square) for each member of the set.
template <class F>
void ForEachSquare(TSquareSet set, F&& f) {
  while (set) {
    const int s = __builtin_ctzll(set);
    set &= set - 1;
    f(s);
  }
}
