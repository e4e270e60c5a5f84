// Whether a move is one the book offers, as the engine at full strength
// plays from it.
#pragma once

#include "core/types.h"

class TChessBook;

// plies is the number of moves since the start position.
bool IsBookMove(const TChessBook& book, const TChessBoard& position, bool blackToMove, int plies, TMove move);
