// Move generation and perft speed.
#include <benchmark/benchmark.h>

#include "core/attack.h"
#include "core/captures.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/perft.h"

namespace {

// The benchmarks pick positions by index, so the order matters: entry 0 must stay the start
// position for PerftStart and entry 1 the one PerftKiwipete counts.
const char* const BenchFens[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};

struct TBenchPosition {
  TChessBoard Board;
  bool Black;
};

TBenchPosition Load(const char* fen) {
  TBenchPosition p{};
  const TFenCheck r = SetupFromOutsideFen(p.Board, fen);
  p.Black = !r.WhiteToMove;
  return p;
}

void GenerateLegal(benchmark::State& state) {
  TBenchPosition p = Load(BenchFens[state.range(0)]);
  TMove moves[MaxMoves];
  // Found once, before the timed loop, so the figure covers move generation without the check
  // test.
  const int check = InCheck(p.Board, p.Black);
  for (auto _ : state) {
    const int n = GenerateSideMoves(SideOf(p.Black), p.Board, moves, check, true);
    benchmark::DoNotOptimize(n);
  }
}
// Runs once for each index from 0 to 3; the range must follow the size of BenchFens.
BENCHMARK(GenerateLegal)->DenseRange(0, 3);

void GenerateCapturesOnly(benchmark::State& state) {
  const TBenchPosition p = Load(BenchFens[state.range(0)]);
  TMove moves[MaxMoves];
  for (auto _ : state) {
    const int n = p.Black ? GenerateBlackCaptures(p.Board, moves) : GenerateWhiteCaptures(p.Board, moves);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(GenerateCapturesOnly)->DenseRange(0, 3);

void PerftStart(benchmark::State& state) {
  const TBenchPosition p = Load(BenchFens[0]);
  uint64_t nodes = 0;
  // Summed over all iterations; the rate counter divides the total by the measured time, so the
  // number of iterations does not affect the result.
  for (auto _ : state) nodes += Perft(p.Board, p.Black, int(state.range(0)));
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(PerftStart)->Arg(5)->Unit(benchmark::kMillisecond);

void PerftKiwipete(benchmark::State& state) {
  const TBenchPosition p = Load(BenchFens[1]);
  uint64_t nodes = 0;
  for (auto _ : state) nodes += Perft(p.Board, p.Black, int(state.range(0)));
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
// This position has 48 legal moves against 20 at the start, so depth 4 already gives a tree of
// similar size: about 4.1 million paths against 4.9 million at depth 5 from the start.
BENCHMARK(PerftKiwipete)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
