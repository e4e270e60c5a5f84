// Square geometry the evaluation terms share: king-step distance and the
// light/dark colour of a square.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"
#include "core/types.h"

constexpr std::array<uint8_t, 240> MakeDistanceTable() {
  std::array<uint8_t, 240> t{};
  for (int dr = -7; dr <= 7; ++dr)
    for (int df = -7; df <= 7; ++df) {
      const int ar = dr < 0 ? -dr : dr, af = df < 0 ? -df : df;
      t[dr * 16 + df + 120] = uint8_t(ar > af ? ar : af);
    }
  return t;
}

// King-step distance by 0x88 difference + 120.
inline constexpr std::array<uint8_t, 240> DistanceByDelta = MakeDistanceTable();

constexpr int KingDistance(int a, int b) { return DistanceByDelta[a - b + 120]; }

// 1 for a light square, indexed by (0x88 square AND 31): light when file +
// rank is odd (a1 dark, b1 light).
inline constexpr uint8_t LightSquare[32] = {
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
};

constexpr bool IsLight(int sq) { return LightSquare[sq & 31] != 0; }

constexpr int Index64(int sq) { return (RankOf(sq) << 3) | FileOf(sq); }

// Empty squares from s along Step up to the first man or the border; the
// step a constant, so that each line's walk is a loop of its own.
template <int Step>
int FreeSquares(const uint8_t* squares, int s) {
  int n = 0;
  for (int t = s + Step; squares[t] == Empty; t += Step) ++n;
  return n;
}
