// The analyser over one engine, at full strength and without noise or book.
// Each game starts from a cleared table of a fixed size, so that a game's
// review is the same whatever was reviewed before it and on any machine.
#include <mutex>

#include "core/invariant.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "review/position_analyser.h"
#include "search/engine.h"

namespace {

constexpr int32_t ReviewTableMB = 16;
constexpr uint32_t ReviewSeed = 1;

// The evaluation caches are still the process's own: one analysis at a
// time, each from cleared tables, so that analyses on several threads give
// what they give alone.
std::mutex& SharedTablesLock() {
  static std::mutex lock;
  return lock;
}

class TEngineAnalyser final : public TPositionAnalyser {
 public:
  TEngineAnalyser() {
    std::lock_guard<std::mutex> guard(SharedTablesLock());
    static std::once_flag started;
    std::call_once(started, [] {
      UnpackBitbases();
      EvalStartup();
    });
    Engine = TEngine::Create(ReviewTableMB);
    Stack = TChessBoardList::Create();
  }

  void NewGame() override {}

  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop) override {
    std::lock_guard<std::mutex> guard(SharedTablesLock());
    Engine->ClearTable();
    EvalStartup();
    Engine->Random().Seed(ReviewSeed);
    ZORVI_ASSERT(plies <= GameLimit);
    Stack->Load(&game.Start, 1);
    for (int i = 0; i < plies; ++i) Stack->Push(game.Moves[size_t(i)]);
    const bool black = game.BlackStarts != (plies % 2 == 1);
    TThinkLimits limits;
    limits.NodeLimit = nodes;
    limits.Stop = stop;
    const TThinkResult r = Engine->Think(*Stack, SideOf(black), limits);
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
  std::unique_ptr<TChessBoardList> Stack;
};

}  // namespace

std::unique_ptr<TPositionAnalyser> CreateEngineAnalyser() { return std::make_unique<TEngineAnalyser>(); }
