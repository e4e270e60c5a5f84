// "go perft": the move-path count of the perft tool, run on the think
// thread like a think, so that isready is answered and stop or quit end it.
#include <cstdint>
#include <string>

#include "apps/zorvi-engine/uci_session.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/perft.h"

namespace {

// Below this depth a subtree is counted in one call: a few milliseconds at
// most, which is how late a stop may be seen.
constexpr int UncheckedDepth = 3;

// The count, or false once stop is set (the count is then incomplete).
bool CountPaths(const TChessBoard& board, bool blackToMove, int depth, const std::atomic<bool>& stop, uint64_t& count) {
  if (stop.load(std::memory_order_relaxed)) return false;
  if (depth <= UncheckedDepth) {
    count += Perft(board, blackToMove, depth);
    return true;
  }
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
  for (int i = 0; i < n; ++i) {
    TChessBoard child = board;
    MakeMove(child, moves[i]);
    if (!CountPaths(child, !blackToMove, depth - 1, stop, count)) return false;
  }
  return true;
}

}  // namespace

void TUciSession::PerftExtra(int depth) {
  if (!Position->Valid) {
    Output.Info("go perft without a valid position: send position first");
    return;
  }
  StopFlag.store(false);
  Searcher = std::thread(&TUciSession::RunPerft, this, Position->Current(), Position->BlackToMove, depth);
}

// The lines of the perft tool: "<move>: <count>" per root move in
// generation order, an empty line, "Nodes searched: <total>". A stopped
// count prints no total.
void TUciSession::RunPerft(TChessBoard root, bool blackToMove, int depth) {
  uint64_t total = 1;
  if (depth > 0) {
    total = 0;
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(root, SideOf(blackToMove), moves);
    for (int i = 0; i < n; ++i) {
      TChessBoard child = root;
      MakeMove(child, moves[i]);
      uint64_t count = 0;
      if (!CountPaths(child, !blackToMove, depth - 1, StopFlag, count)) {
        Output.Info("perft stopped");
        return;
      }
      total += count;
      Output.Line(CoordMoveText(moves[i]) + ": " + std::to_string(count));
    }
    Output.Line("");
  }
  Output.Line("Nodes searched: " + std::to_string(total));
}
