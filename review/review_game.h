// A game to review: its start position and its moves.
#pragma once

#include <cstdint>
#include <vector>

#include "core/types.h"

struct TReviewGame {
  TChessBoard Start{};
  bool BlackStarts = false;
  int32_t FirstMoveNumber = 1;
  std::vector<TMove> Moves;  // legal, each from the position the ones before it leave
};

// The position after the first plies moves, and its side to move.
TChessBoard PositionAfter(const TReviewGame& game, int plies, bool& blackToMove);
