/*
 * Times the unpacking of the bitbases and probes into them, direct or through EndgameProbe. The
 * probing benchmarks unpack before their timed loop, which keeps that cost out of their figures.
 */
#include <benchmark/benchmark.h>

#include "core/fen.h"
#include "endgame/bitbases.h"
#include "endgame/recognisers.h"

namespace {

// Start-up cost: unpacking every stored stream into its table.
void BM_UnpackBitbases(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(UnpackBitbases());
}
BENCHMARK(BM_UnpackBitbases)->Unit(benchmark::kMicrosecond);

void BM_KpkProbe(benchmark::State& state) {
  UnpackBitbases();
  int i = 0;
  for (auto _ : state) {
    // Bit fields of the counter vary the squares cheaply: i = 33 gives pawn 9, strong 1 and weak
    // 244 & 63 = 52. The pawn stays within 8 to 39.
    const int pawn = 8 + (i & 31), strong = (i >> 5) & 63, weak = (i * 7 + 13) & 63;
    benchmark::DoNotOptimize(KpkProbe(strong, pawn, weak, i & 1));
    ++i;
  }
}
BENCHMARK(BM_KpkProbe);

void BM_KqkpProbe(benchmark::State& state) {
  UnpackBitbases();
  constexpr int Pawns[4] = {8, 10, 13, 15};
  int i = 0;
  for (auto _ : state) {
    // The pawn index uses bits 12 and 13, so it changes every 4096 probes.
    benchmark::DoNotOptimize(KqkpProbe(i & 63, (i >> 6) & 63, (i * 11 + 5) & 63, Pawns[(i >> 12) & 3]));
    ++i;
  }
}
BENCHMARK(BM_KqkpProbe);

// What the search pays at a node with king and pawn against king.
void BM_EndgameProbeKpk(benchmark::State& state) {
  UnpackBitbases();
  TChessBoard board{};
  bool whiteToMove = true;
  SetupFromFen(board, "8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", whiteToMove);
  uint8_t noVerdict = 0;
  for (auto _ : state) benchmark::DoNotOptimize(EndgameProbe(board, 0, noVerdict));
}
BENCHMARK(BM_EndgameProbeKpk);

}  // namespace
