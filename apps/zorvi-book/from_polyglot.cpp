#include <algorithm>
#include <queue>
#include <unordered_set>

#include "apps/zorvi-book/book_maker.h"
#include "apps/zorvi-book/polyglot_book.h"
#include "apps/zorvi-book/polyglot_key.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"

namespace {

struct TWalkNode {
  double Chance;   // product of the move chances on the way here
  uint64_t Order;  // earlier first among equal chances
  int Ply;
  bool BlackToMove;
  TChessBoard Board;
};

struct TMoreLikely {
  bool operator()(const TWalkNode& a, const TWalkNode& b) const {
    return a.Chance != b.Chance ? a.Chance < b.Chance : a.Order > b.Order;
  }
};

// The legal moves of a Polyglot position that a Zorvi book can hold, one per
// code. A probe plays a promotion as a queen, so under-promotions are left out.
std::vector<std::pair<TMove, uint32_t>> BookMovesOf(const std::vector<TPolyglotEntry>& entries,
                                                    const TChessBoard& board, bool black, uint32_t minWeight) {
  std::vector<std::pair<TMove, uint32_t>> moves;
  for (const TPolyglotEntry& e : PolyglotEntriesOf(entries, PolyglotKey(board, black))) {
    if (e.Weight < minWeight) continue;
    const TMove m = WithQueenPromotion(board, PolyglotMoveWord(board, e.Move));
    if (m == NoMove || IsUnderPromotion(m) || !IsLegalMove(board, m, black)) continue;
    bool seen = false;
    for (auto& [old, weight] : moves)
      if (SameMove(old, m)) {
        weight = std::max<uint32_t>(weight, e.Weight);
        seen = true;
      }
    if (!seen) moves.push_back({m, e.Weight});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (moves.size() > size_t(BookMaxCandidates)) moves.resize(BookMaxCandidates);
  return moves;
}

}  // namespace

// Most likely positions first: the chance of a line is the product of the
// chances its moves have in the book.
bool PositionsFromPolyglot(const std::vector<TPolyglotEntry>& entries, const TBuildOptions& options,
                           std::vector<TBookPosition>& positions, std::string& error) {
  positions.clear();
  std::priority_queue<TWalkNode, std::vector<TWalkNode>, TMoreLikely> queue;
  std::unordered_set<uint64_t> seen;
  uint64_t order = 0;
  TWalkNode start{1.0, order++, 0, false, {}};
  bool white = true;
  SetupFromFen(start.Board, "", white);
  queue.push(start);

  while (!queue.empty()) {
    const TWalkNode node = queue.top();
    queue.pop();
    const TBookKey key = BookKeyOf(node.Board, node.BlackToMove);
    if (!seen.insert(key.Packed()).second) continue;
    const auto moves = BookMovesOf(entries, node.Board, node.BlackToMove, options.MinWeight);
    if (moves.empty()) continue;

    TBookPosition p{key, node.Ply, node.Chance, {}};
    uint64_t total = 0;
    for (const auto& [m, weight] : moves) {
      p.Moves.push_back({BookCodeOf(m, node.BlackToMove), weight});
      total += weight;
    }
    positions.push_back(std::move(p));
    if (node.Ply + 1 >= options.Plies) continue;
    for (const auto& [m, weight] : moves) {
      TWalkNode child{node.Chance * (total ? double(weight) / double(total) : 1.0 / double(moves.size())), order++,
                      node.Ply + 1, !node.BlackToMove, node.Board};
      MakeMove(child.Board, m);
      queue.push(child);
    }
  }
  if (positions.empty()) {
    error = "the Polyglot book has no usable move for the start position";
    return false;
  }
  return true;
}
