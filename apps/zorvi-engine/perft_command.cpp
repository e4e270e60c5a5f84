/*
 * Counts the legal move paths to a given depth, split by root move so that a wrong count can be
 * traced to one branch. Each root move is made on a copy of the board and the paths below it are
 * counted one ply shallower.
 */
#include <charconv>
#include <cstdio>
#include <string>

#include "apps/zorvi-engine/commands.h"
#include "apps/zorvi-engine/options.h"
#include "core/attack.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/perft.h"

namespace {

constexpr int MaxPerftDepth = 20;

}  // namespace

// perft DEPTH [FEN]: the legal move paths of each root move, then the total.
int PerftCommand(int argc, char** argv) {
  if (argc < 2) return Usage();
  int depth = 0;
  const std::string_view d = argv[1];
  const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), depth);
  if (ec != std::errc() || end != d.data() + d.size() || depth < 0 || depth > MaxPerftDepth) {
    std::fprintf(stderr, "invalid depth: %s (0 to %d)\n", argv[1], MaxPerftDepth);
    return 2;
  }
  TChessBoard board;
  bool black = false;
  // Skips the command's name and the depth; what remains is the FEN.
  if (!PositionFromArgs(argc - 2, argv + 2, board, black)) return 2;

  // At depth 0 the position itself is the one path, so the total is 1 and no moves are listed.
  uint64_t total = 1;
  if (depth > 0) {
    total = 0;
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(board, SideOf(black), moves);
    for (int i = 0; i < n; ++i) {
      TChessBoard child = board;
      MakeMove(child, moves[i]);
      // The move has been made, so the other side is to play. At depth 1 the remaining depth is 0.
      const uint64_t count = Perft(child, !black, depth - 1);
      total += count;
      std::printf("%s: %llu\n", CoordMoveText(moves[i]).c_str(), static_cast<unsigned long long>(count));
    }
    std::printf("\n");
  }
  std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(total));
  return 0;
}
