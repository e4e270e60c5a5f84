#pragma once

#include <cstdint>

#include "core/types.h"

// Legal move paths of the given length from the position.
uint64_t Perft(const TChessBoard& board, bool blackToMove, int depth);
