// Moves as text: SAN, the long form and the coordinate form.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

std::string SquareName(int square);
// SAN of a move that is legal for the side to move, else empty; applies the
// move to the board it is given. A stalemating move ends in "=".
std::string WriteSan(TChessBoard& board, TMove move, bool blackToMove);
std::string SanOfMove(const TChessBoard& board, TMove move, bool blackToMove);
// At most 64 moves of a 0-ended array, each after a space, Black's followed
// by "."; the first move is made by the man on its origin.
std::string SanLine(const TChessBoard& board, const TMove* moves);
std::string LongMoveText(TMove move);
std::string LongLineText(const TMove* moves);
std::string CoordMoveText(TMove move);
// The move word of a coordinate text, or -1.
int32_t ParseCoordMove(std::string_view text);
