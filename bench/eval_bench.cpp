// Nanoseconds per Evaluate over fixed middle-game and endgame positions,
// with the pawn cache warm (every pawn structure cached) and cold (the
// position's slot spoilt before each call, so the structure is computed).
// Both spoil the position's evaluation cache slot before each call, so that
// the evaluation runs; Cached times a hit in that cache.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/fen.h"
#include "endgame/bitbases.h"
#include "eval/eval_cache.h"
#include "eval/evaluate.h"
#include "eval/evaluator.h"
#include "eval/pawn_cache.h"

namespace {

constexpr int32_t NoBound = 999999999;

const char* const MiddleGames[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 5",
    "2kr3r/ppp2ppp/2n5/3q4/3P4/2P2N2/P4PPP/R2QR1K1 b - - 0 14",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 3 10",
};

const char* const Endgames[] = {
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "6k1/5ppp/8/3B4/8/8/5PPP/3b2K1 w - - 0 1",
    "8/5k2/8/2P5/5p2/8/4K3/8 w - - 0 1",         "3r2k1/5ppp/8/8/1P6/8/5PPP/3R2K1 w - - 0 1",
    "8/pp3k2/8/3P4/8/8/5K2/8 b - - 0 1",         "8/8/3k4/8/8/2NBK3/8/8 w - - 0 1",
    "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1",           "6k1/6p1/8/8/8/8/1Q4P1/6K1 w - - 0 1",
};

struct TBenchPosition {
  TChessBoard Board;
  uint8_t Side;
};

template <size_t N>
std::vector<TBenchPosition> Load(const char* const (&fens)[N]) {
  std::vector<TBenchPosition> out;
  for (const char* fen : fens) {
    TBenchPosition p{};
    const TFenCheck check = SetupFromOutsideFen(p.Board, fen);
    if (!check.Ok) continue;
    p.Side = check.WhiteToMove ? 0 : 1;
    out.push_back(p);
  }
  return out;
}

void Start() {
  static const bool unpacked = UnpackBitbases();
  (void)unpacked;
}

void SpoilEvalSlot(TEvaluator& evaluator, const TChessBoard& board) {
  evaluator.EvalCache.Slots[board.HashA & EvalSlotMask].KeyB ^= 0xFFFFFFFFu;
}

// What each call finds ready: the position's score (Cached), its pawn
// structure only (Warm), or neither (Cold).
enum class TReady { Cached, Warm, Cold };

void Run(benchmark::State& state, const std::vector<TBenchPosition>& positions, TReady ready) {
  Start();
  static TEvaluator evaluator;
  if (ready != TReady::Cold)
    for (const TBenchPosition& p : positions) Evaluate(evaluator, p.Board, NoBound, Colour(p.Side));
  size_t i = 0;
  for (auto _ : state) {
    const TBenchPosition& p = positions[i];
    if (ready == TReady::Cold) evaluator.PawnCache.Slots[p.Board.PawnHashA & PawnSlotMask].KeyB ^= 0xFFFFFFFFu;
    if (ready != TReady::Cached) SpoilEvalSlot(evaluator, p.Board);
    benchmark::DoNotOptimize(Evaluate(evaluator, p.Board, NoBound, Colour(p.Side)));
    if (++i == positions.size()) i = 0;
  }
}

void BM_EvaluateMiddleGameWarm(benchmark::State& state) { Run(state, Load(MiddleGames), TReady::Warm); }
void BM_EvaluateMiddleGameCold(benchmark::State& state) { Run(state, Load(MiddleGames), TReady::Cold); }
void BM_EvaluateEndgameWarm(benchmark::State& state) { Run(state, Load(Endgames), TReady::Warm); }
void BM_EvaluateEndgameCold(benchmark::State& state) { Run(state, Load(Endgames), TReady::Cold); }
void BM_EvaluateMiddleGameCached(benchmark::State& state) { Run(state, Load(MiddleGames), TReady::Cached); }

}  // namespace

BENCHMARK(BM_EvaluateMiddleGameWarm);
BENCHMARK(BM_EvaluateMiddleGameCold);
BENCHMARK(BM_EvaluateEndgameWarm);
BENCHMARK(BM_EvaluateEndgameCold);
BENCHMARK(BM_EvaluateMiddleGameCached);
