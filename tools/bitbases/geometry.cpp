/*
 * Computes attack sets for kings, knights, pawns and sliders on a 64-square board. Rays and step
 * sets are tabulated once during static initialisation, so static initialisers in other files must
 * not rely on them. A slider's attacks are its rays, each cut at the nearest blocker and then
 * joined; king steps and knight jumps are plain lookups. Squares passed in must be 0 to 63, as
 * they index the tables unchecked.
 */
#include "tools/bitbases/geometry.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// Indices into Directions, whose order matters: RayAttack takes 0-3 as the rising rays.
constexpr int RookDirections[4] = {0, 1, 4, 5};
constexpr int BishopDirections[4] = {2, 3, 6, 7};
constexpr int KnightOffsets[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// Squares from s to the board's edge in each of eight directions; the first
// four directions run towards higher squares.
constexpr int Directions[8][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}};

struct TRayTable {
  TSquareSet Ray[8][64];
};

// The origin is left out of its own rays, which RayAttack relies on to keep the blocker in its
// result.
TRayTable BuildRays() {
  TRayTable table{};
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 8; ++d) {
      int file = FileOf64(s) + Directions[d][0], rank = RankOf64(s) + Directions[d][1];
      while (OnBoard(file, rank)) {
        table.Ray[d][s] |= SquareBit(rank * 8 + file);
        file += Directions[d][0];
        rank += Directions[d][1];
      }
    }
  return table;
}

const TRayTable RayTable = BuildRays();

const TRayTable& Rays() { return RayTable; }

// The ray cut after its first occupied square.
TSquareSet RayAttack(const TRayTable& rays, int d, int s, TSquareSet occupied) {
  const TSquareSet ray = rays.Ray[d][s];
  const TSquareSet blockers = ray & occupied;
  // Also keeps zero away from the bit scans below, whose result would be undefined.
  if (!blockers) return ray;
  // The nearest blocker is the lowest bit on a rising ray and the highest on a falling one.
  const int first = d < 4 ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
  // Rook on a1, blocker on d1: b1-h1 without e1-h1 leaves b1-d1, blocker included.
  return ray ^ rays.Ray[d][first];
}

TSquareSet Lines(int s, TSquareSet occupied, const int (&directions)[4]) {
  const TRayTable& rays = Rays();
  TSquareSet set = 0;
  for (int d : directions) set |= RayAttack(rays, d, s, occupied);
  return set;
}

TSquareSet PawnAttacks(int s, int rankStep) {
  TSquareSet set = 0;
  const int rank = RankOf64(s) + rankStep;
  // The file test stops an attack from wrapping round the board's edge: a white pawn on a2 gives
  // b3 alone.
  for (int df : {-1, 1})
    if (OnBoard(FileOf64(s) + df, rank)) set |= SquareBit(rank * 8 + FileOf64(s) + df);
  return set;
}

struct TStepTable {
  TSquareSet Set[64];
};

TStepTable BuildKingSteps() {
  TStepTable table{};
  for (int s = 0; s < 64; ++s)
    for (int df = -1; df <= 1; ++df)
      for (int dr = -1; dr <= 1; ++dr)
        if ((df || dr) && OnBoard(FileOf64(s) + df, RankOf64(s) + dr)) table.Set[s] |= SquareBit(s + df + 8 * dr);
  return table;
}

TStepTable BuildKnightJumps() {
  TStepTable table{};
  for (int s = 0; s < 64; ++s)
    for (const auto& o : KnightOffsets)
      if (OnBoard(FileOf64(s) + o[0], RankOf64(s) + o[1])) table.Set[s] |= SquareBit(s + o[0] + 8 * o[1]);
  return table;
}

const TStepTable KingStepTable = BuildKingSteps();
const TStepTable KnightJumpTable = BuildKnightJumps();

}  // namespace

int KingStepDistance(int a, int b) {
  const int f = std::abs(FileOf64(a) - FileOf64(b)), r = std::abs(RankOf64(a) - RankOf64(b));
  return f > r ? f : r;
}

// The equal case is needed because KingSteps leaves out its own square; callers also use this to
// ask whether a king stands on or guards a square.
bool KingsTouch(int a, int b) { return a == b || (KingSteps(a) & SquareBit(b)); }

TSquareSet KingSteps(int s) { return KingStepTable.Set[s]; }

TSquareSet KnightJumps(int s) { return KnightJumpTable.Set[s]; }

TSquareSet RookLines(int s, TSquareSet occupied) { return Lines(s, occupied, RookDirections); }
TSquareSet BishopLines(int s, TSquareSet occupied) { return Lines(s, occupied, BishopDirections); }
TSquareSet QueenLines(int s, TSquareSet occupied) { return RookLines(s, occupied) | BishopLines(s, occupied); }

TSquareSet ManAttacks(TManKind kind, int s, TSquareSet occupied) {
  switch (kind) {
    case KindKing: return KingSteps(s);
    case KindQueen: return QueenLines(s, occupied);
    case KindRook: return RookLines(s, occupied);
    case KindBishop: return BishopLines(s, occupied);
    case KindKnight: return KnightJumps(s);
  }
  return 0;
}

TSquareSet WhitePawnAttacks(int s) { return PawnAttacks(s, 1); }
TSquareSet BlackPawnAttacks(int s) { return PawnAttacks(s, -1); }
