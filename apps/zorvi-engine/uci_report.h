// What the engine writes about a think and a position: scores, lines, the
// info line and the board diagram of "d".
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

// "cp <x>", or "mate <n>" in moves (negative when the engine is mated) for
// a score beyond the mate bound; the score is the side to move's.
std::string ScoreText(int32_t score);

// The 0-ended moves in coordinate form, separated by spaces.
std::string CoordLine(const TMove* moves);

struct TThinkReport {
  int32_t Depth = 0;
  int32_t Score = 0;
  int64_t Nodes = 0;
  int64_t TimeMs = 0;
  const TMove* Line = nullptr;  // 0-ended
};

// "info depth .. score .. nodes .. nps .. time .. pv ..".
std::string InfoLine(const TThinkReport& report);

// The board as eight ranks of text, White at the bottom, then "Fen: ...".
std::string BoardDiagram(const TChessBoard& board, bool blackToMove, int32_t fullMoveNumber);
