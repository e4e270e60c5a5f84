// Reading a move written by someone else: SAN as PGN writers give it, or
// the coordinate form.
#pragma once

#include <string_view>

#include "core/types.h"

// The legal move the text names in the position, else NoMove. Check and
// mate marks, annotation marks and "e.p." are ignored; "0-0" counts as
// "O-O"; a promotion may be written with or without "=".
TMove MoveOfText(const TChessBoard& board, bool blackToMove, std::string_view text);
