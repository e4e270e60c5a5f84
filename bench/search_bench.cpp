// Think time per level: the median time of one think over the bench
// positions (and the longest), at the low, the start and the top level.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/bench_positions.h"
#include "search/board_list.h"
#include "search/engine.h"

namespace {

constexpr uint32_t Seed = 20240601;
constexpr int32_t TableMB = 4;  // the trainer's own size

// The benchmark function is entered anew for each level, so the flag keeps the unpacking to the
// first entry.
void Startup() {
  static bool done = false;
  if (done) return;
  UnpackBitbases();
  done = true;
}

void ThinkAtLevel(benchmark::State& state) {
  Startup();
  const int32_t level = int32_t(state.range(0));
  auto engine = TEngine::Create(TableMB);
  auto list = TChessBoardList::Create();
  TThinkLimits limits;
  limits.Level = level;
  std::vector<double> ms(BenchPositionCount);
  double median = 0, longest = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    // Starting again at 0 for each pass keeps the sum to one think per position, which the
    // division by BenchPositionCount after the loop relies on.
    nodes = 0;
    for (int k = 0; k < BenchPositionCount; ++k) {
      Colour side;
      list->SetPosition(BenchPositions[k], side);
      // An emptied table and the same seed give each think the same start, so nothing stored for
      // one position speeds up the next. Both calls stay outside the timed span.
      engine->ClearTable();
      engine->Random().Seed(Seed);
      const auto start = std::chrono::steady_clock::now();
      const TThinkResult r = engine->Think(*list, side, limits);
      const auto end = std::chrono::steady_clock::now();
      ms[k] = std::chrono::duration<double, std::milli>(end - start).count();
      nodes += r.Nodes;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // The mean of the two middle times: with 10 positions, sorted[4] and sorted[5].
    median = (sorted[BenchPositionCount / 2 - 1] + sorted[BenchPositionCount / 2]) / 2;
    longest = sorted.back();
  }
  state.counters["median_ms"] = median;
  state.counters["max_ms"] = longest;
  state.counters["nodes_per_think"] = double(nodes) / BenchPositionCount;
}

BENCHMARK(ThinkAtLevel)->Arg(1000)->Arg(1800)->Arg(2300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
