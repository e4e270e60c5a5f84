// Moves as text: SAN, the long form and the coordinate form.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

std::string SquareName(int square);
// SAN of a legal move; applies the move to the board it is given.
std::string WriteSan(TChessBoard& board, TMove move, bool& moverIsBlack);
std::string SanOfMove(const TChessBoard& board, TMove move);
// At most 64 moves of a 0-ended array, each after a space, Black's followed by ".".
std::string SanLine(const TChessBoard& board, const TMove* moves);
std::string LongMoveText(TMove move);
std::string LongLineText(const TMove* moves);
std::string CoordMoveText(TMove move);
// The move word of a coordinate text, or -1.
int32_t ParseCoordMove(std::string_view text);
