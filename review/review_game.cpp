/*
 * Replays a prefix of a game's moves on a copy of its start position and tells who moves next.
 */
#include "review/review_game.h"

#include "core/invariant.h"
#include "core/make_move.h"

TChessBoard PositionAfter(const TReviewGame& game, int plies, bool& blackToMove) {
  ZORVI_ASSERT(plies >= 0 && size_t(plies) <= game.Moves.size());
  TChessBoard board = game.Start;
  for (int i = 0; i < plies; ++i) MakeMove(board, game.Moves[size_t(i)]);
  // An odd count flips the starter: White start, 3 plies, false != true, so Black moves.
  blackToMove = game.BlackStarts != (plies % 2 == 1);
  return board;
}
