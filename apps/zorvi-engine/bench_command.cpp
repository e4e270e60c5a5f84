// bench [DEPTH]: a fixed set of positions, each searched to a fixed number
// of iterations from a fresh table. The node total is the engine's
// signature: any change to the search or the evaluation that alters play
// alters it, and it is the same on every machine.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "apps/zorvi-engine/commands.h"
#include "core/fen.h"
#include "core/notation.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/bench_positions.h"
#include "search/board_list.h"
#include "search/engine.h"

int BenchCommand(int argc, char** argv);

namespace {

constexpr int DefaultBenchDepth = 8;
constexpr int MaxBenchDepth = 40;
// The seed and the table size are part of the signature: changing either can change the node
// total.
constexpr uint32_t BenchSeed = 20240601;
constexpr int32_t BenchTableMB = 16;

// Here argv[0] is the command's own name, so an argc of 2 means that one depth was given.
bool ParseDepth(int argc, char** argv, int& depth) {
  depth = DefaultBenchDepth;
  if (argc < 2) return true;
  if (argc > 2) {
    std::fprintf(stderr, "usage: bench [DEPTH]\n");
    return false;
  }
  const std::string_view d = argv[1];
  const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), depth);
  // All the tests are needed: for 99999999999 from_chars reads every digit and leaves depth at its
  // default, so only ec shows the overflow, while 8x parses as 8 and only the end pointer shows
  // the leftover x.
  if (ec != std::errc() || end != d.data() + d.size() || depth < 1 || depth > MaxBenchDepth) {
    std::fprintf(stderr, "invalid depth: %s (1 to %d)\n", argv[1], MaxBenchDepth);
    return false;
  }
  return true;
}

}  // namespace

int BenchCommand(int argc, char** argv) {
  int depth;
  if (!ParseDepth(argc, argv, depth)) return 2;
  // Failing to unpack is no reason to stop; the run goes on after the warning.
  if (!UnpackBitbases()) std::fputs("warning: the endgame bitbases could not be unpacked\n", stderr);
  auto engine = TEngine::Create(BenchTableMB);
  if (engine->TableBytes() < BenchTableMB << 20)
    std::fprintf(stderr, "warning: the table has less than %d MB; the node total differs\n", BenchTableMB);

  auto list = TChessBoardList::Create();
  TThinkLimits limits;
  limits.MaxDepth = depth;
  int64_t total = 0;
  std::chrono::steady_clock::duration thinking{};
  int index = 0;
  for (const char* fen : BenchPositions) {
    ++index;
    Colour side;
    // An unusable position ends the run before a total is printed, so a partial sum cannot be
    // taken for the signature.
    if (!list->SetPosition(fen, side)) {
      std::fprintf(stderr, "bench position %d is unusable: %s\n", index, fen);
      return 1;
    }
    // Table and generator are both reset for each position, so that neither carries anything over
    // from the one before.
    engine->ClearTable();
    engine->Random().Seed(BenchSeed);
    // The clock runs only around Think; clearing the table and printing do not count towards the
    // speed.
    const auto start = std::chrono::steady_clock::now();
    const TThinkResult r = engine->Think(*list, side, limits);
    thinking += std::chrono::steady_clock::now() - start;
    total += r.Nodes;
    std::printf("Position %2d: nodes %10lld bestmove %s\n", index, static_cast<long long>(r.Nodes),
                CoordMoveText(r.Move).c_str());
  }
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(thinking).count();
  std::printf("Nodes searched: %lld\n", static_cast<long long>(total));
  // A run shorter than a millisecond is counted as one, which avoids dividing by zero. For
  // example, 2000000 nodes in 500 ms give 4000000 a second.
  std::printf("Nodes/second: %lld\n", static_cast<long long>(total * 1000 / (ms > 0 ? ms : 1)));
  return 0;
}
