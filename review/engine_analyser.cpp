// The analyser over the engine's position stack, at full strength and
// without noise. Each game starts from cleared tables of a fixed size, so
// that a game's review is the same whatever was reviewed before it.
#include <mutex>

#include "core/make_move.h"
#include "core/movegen.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "review/position_analyser.h"
#include "search/board_list.h"
#include "search/hash_table.h"

namespace {

constexpr int32_t ReviewTableMB = 16;
constexpr uint32_t ReviewSeed = 1;

// The engine's tables are the process's own: one analysis at a time.
std::mutex& EngineLock() {
  static std::mutex lock;
  return lock;
}

class TEngineAnalyser final : public TPositionAnalyser {
 public:
  TEngineAnalyser() : Boards(TChessBoardList::Create()) {
    std::lock_guard<std::mutex> guard(EngineLock());
    static const bool started = [] {
      UnpackBitbases();
      EvalStartup(ReviewSeed);
      HashTable.Resize(ReviewTableMB);
      return true;
    }();
    (void)started;
  }

  void NewGame() override {}

  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop) override {
    std::lock_guard<std::mutex> guard(EngineLock());
    // The tables are cleared for every position: another analyser may have
    // used them in between.
    HashTable.Clear();
    HashTable.ClearHistory();
    EvalStartup(ReviewSeed);
    TChessBoardList& b = *Boards;
    b.Count = 0;
    b.Current = b.Slots[0];
    *b.Current = game.Start;
    for (int i = 0; i < plies; ++i) b.Push(game.Moves[size_t(i)]);
    const bool black = game.BlackStarts != (plies % 2 == 1);
    b.StopSignal = const_cast<std::atomic<bool>*>(stop);
    b.NodeLimit = nodes;
    const int32_t score = b.Think(-1, 0, 0, black ? 1 : 0, false);
    b.StopSignal = nullptr;
    b.NodeLimit = NoNodeLimit;
    TAnalysis a;
    a.Score = ScoreOfEngine(score, SideOf(black));
    a.Nodes = b.Nodes;
    a.Depth = b.IterDepth;
    a.Stopped = stop && stop->load();
    // The line is kept only as far as it is legal.
    TChessBoard board = *b.Slots[plies];
    bool side = black;
    for (int k = 0; k < b.PrincipalVar.Length(); ++k) {
      const TMove m = b.PrincipalVar.MoveAt(k);
      if (!IsLegalMove(board, m, side)) break;
      a.Line.push_back(m);
      MakeMove(board, m);
      side = !side;
    }
    return a;
  }

 private:
  std::unique_ptr<TChessBoardList> Boards;
};

}  // namespace

std::unique_ptr<TPositionAnalyser> CreateEngineAnalyser() { return std::make_unique<TEngineAnalyser>(); }
