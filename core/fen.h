// FEN set-up, the colour flip, and the checks applied to FEN text that comes
// from outside the program.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

extern const char* const StartFen;

// Sets up the board from FEN text. An empty or unusable text (shorter than
// 12 characters or without '/') gives the start position. False when the
// text breaks off before the en-passant field; the board is then unusable.
bool SetupFromFen(TChessBoard& board, std::string_view text, bool& whiteToMove);

// Replaces the position by its colour mirror image and recomputes it.
void FlipColours(TChessBoard& board);

// The 0x88 square named by a two-character text such as "e3", else -1.
int ParseSquare(std::string_view text);

// Outside FEN text: refuses what the generators must never see, drops what
// is harmless. On success the board is set up and ready.
struct TFenCheck {
  bool Ok = false;
  std::string Reason;  // why the text was refused
  bool WhiteToMove = true;
  int HalfMoveClock = 0;  // as written in the text
  int FullMoveNumber = 1;
};
TFenCheck SetupFromOutsideFen(TChessBoard& board, std::string_view text);

// The FEN of a position (set-up fields, clock and move number as given).
std::string WriteFen(const TChessBoard& board, bool whiteToMove, int fullMoveNumber = 1);
