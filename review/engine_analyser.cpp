// The analyser over one engine of its own, at full strength and without
// noise or book. Each position is analysed by a fresh engine with a table of
// a fixed size, so that its analysis is the same whatever was analysed
// before it, on whichever thread, and on any machine.
#include <mutex>

#include "core/invariant.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "endgame/bitbases.h"
#include "review/analyser_scale.h"
#include "review/position_analyser.h"
#include "review/review.h"
#include "search/engine.h"

namespace {

constexpr int32_t ReviewTableMB = 16;
constexpr uint32_t ReviewSeed = 1;
constexpr const char* BuiltInAnalyserName = "Zorvi";

// Hands the think's node count to a progress callback.
class TNodeListener final : public TThinkListener {
 public:
  explicit TNodeListener(const TNodeProgress& progress) : Progress(progress) {}
  void OnProgress(const TThinkProgress& progress, bool) override { Progress(progress.Nodes); }

 private:
  const TNodeProgress& Progress;
};

class TEngineAnalyser final : public TPositionAnalyser {
 public:
  TEngineAnalyser() {
    // The bitbases are the process's, written once and then only read.
    static std::once_flag unpacked;
    std::call_once(unpacked, [] { UnpackBitbases(); });
    Stack = TChessBoardList::Create();
    NewGame();
  }

  std::string Name() const override { return BuiltInAnalyserName; }
  // Its scores run flatter than stockfish's: measured by tools/analyser_scale.
  double ScoreScale() const override { return BuiltInScoreScale; }

  // The old engine goes before the new one is made: a worker holds one
  // table at a time. An engine that has not searched yet is as fresh as a
  // new one.
  void NewGame() override {
    if (Engine && !Searched) return;
    Searched = false;
    Engine.reset();
    Engine = TEngine::Create(ReviewTableMB);
    Engine->Random().Seed(ReviewSeed);
  }

  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                    const TNodeProgress& progress) override {
    ZORVI_ASSERT(plies <= GameLimit);
    Searched = true;
    Stack->Load(&game.Start, 1);
    for (int i = 0; i < plies; ++i) Stack->Push(game.Moves[size_t(i)]);
    const bool black = game.BlackStarts != (plies % 2 == 1);
    TThinkLimits limits;
    limits.NodeLimit = nodes;
    limits.Stop = stop;
    TNodeListener listener(progress);
    const TThinkResult r = Engine->Think(*Stack, SideOf(black), limits, progress ? &listener : nullptr);
    TAnalysis a;
    a.Score = ScoreOfEngine(r.Score, SideOf(black));
    a.Nodes = r.Nodes;
    a.Depth = r.Depth;
    a.Stopped = r.End == TThinkEnd::Stopped;
    // The line is kept as far as it is legal.
    TChessBoard board = Stack->Current();
    bool side = black;
    for (const TMove m : r.Line) {
      if (!IsLegalMove(board, m, side)) break;
      a.Line.push_back(m);
      MakeMove(board, m);
      side = !side;
    }
    return a;
  }

 private:
  std::unique_ptr<TEngine> Engine;
  bool Searched = false;  // since the engine was made
  std::unique_ptr<TChessBoardList> Stack;
};

}  // namespace

int64_t TPositionAnalyser::DefaultNodes() const { return DefaultReviewNodes; }

std::unique_ptr<TPositionAnalyser> CreateEngineAnalyser() { return std::make_unique<TEngineAnalyser>(); }
