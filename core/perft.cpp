/*
 * Counts legal move paths by depth-first recursion, switching the colour template argument at each
 * ply.
 */
#include "core/perft.h"

#include "core/attack.h"
#include "core/board_copy.h"
#include "core/make_move.h"
#include "core/movegen.h"

namespace {

template <Colour C>
uint64_t PerftOf(TChessBoard& b, int checkInfo, int depth) {
  TMove moves[MaxMoves];
  const int n = GenerateMoves<C>(b, moves, checkInfo, true);
  // Mate and stalemate both come back negative and end the path short of the full depth.
  if (n < 0) return 0;
  // The last ply is counted from the list length without making its moves, which requires every
  // king move to have been tested.
  if (depth == 1) return uint64_t(n);
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    TChessBoard child;
    CopyBoard(child, b);
    MakeMove(child, moves[i]);
    total += PerftOf<Opponent(C)>(child, GivesCheck(child, moves[i]), depth - 1);
  }
  return total;
}

}  // namespace

uint64_t Perft(const TChessBoard& board, bool blackToMove, int depth) {
  if (depth <= 0) return 1;
  TChessBoard b = board;
  const int check = InCheck(b, blackToMove);
  return blackToMove ? PerftOf<Black>(b, check, depth) : PerftOf<White>(b, check, depth);
}
