// Dedicated scores for king and pawn against king, king and queen against
// king and rook, and king and queen against king and pawn.
#pragma once

#include <cstdint>

#include "core/types.h"

// Black's material in the high half, White's in the low half.
constexpr int32_t MaterialSignature(const TChessBoard& position) {
  return (position.BlackMaterial << 16) + position.WhiteMaterial;
}

bool IsRecognisedEnding(int32_t signature);

// Score from White's point of view; side is the side to move (0 White).
// noVerdict = 1 when the ending has no verdict here (the score is then 0).
int32_t EndgameProbe(const TChessBoard& position, uint8_t side, uint8_t& noVerdict);

// squares: the 64 board bytes by 64-index. From White's point of view,
// 0 when the rook's side is to move.
int32_t KqkrScore(const uint8_t* squares, uint8_t side);
