// The opening book: reading the shipped file and one probe, which scans
// every record.
#include <benchmark/benchmark.h>

#include <memory>

#include "book/book.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/random.h"

namespace {

void BM_LoadBook(benchmark::State& state) {
  auto book = std::make_unique<TChessBook>();
  for (auto _ : state) {
    book->LoadBook();
    benchmark::DoNotOptimize(book->RecordCount);
  }
  if (book->RecordCount == 0) state.SkipWithError("no Zorvi.bok beside the program");
}
BENCHMARK(BM_LoadBook);

// A position the book holds (after 1. e4, Black to move: flipped first) and
// one it does not: both scan all records.
void BM_ProbeBook(benchmark::State& state) {
  auto book = std::make_unique<TChessBook>();
  book->LoadBook();
  if (book->RecordCount == 0) {
    state.SkipWithError("no Zorvi.bok beside the program");
    return;
  }
  TChessBoard board;
  bool white = true;
  SetupFromFen(board, "", white);
  const bool known = state.range(0) != 0;
  if (known) MakeMove(board, E2 * 128 + E4);
  else SetupFromFen(board, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", white);
  TRandom random(1);
  for (auto _ : state) benchmark::DoNotOptimize(book->ProbeBook(board, 1, 1800, known ? Black : White, random));
  state.counters["records"] = book->RecordCount;
}
BENCHMARK(BM_ProbeBook)->Arg(1)->Arg(0)->ArgName("known");

}  // namespace
