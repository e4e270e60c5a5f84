// Outside FEN text: the validator, then everything that reads what it
// accepts (set-up, generation, captures, notation, FEN writing).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/attack.h"
#include "core/captures.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/perft.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TChessBoard b;
  const TFenCheck r = SetupFromOutsideFen(b, text);
  if (!r.Ok) return 0;
  const bool black = !r.WhiteToMove;
  TMove moves[MaxMoves], caps[MaxCaptures];
  const int n = LegalMoveCount(b, black);
  TChessBoard work = b;
  const int m = black ? GenerateBlackMoves(work, moves, InCheck(b, black), true)
                      : GenerateWhiteMoves(work, moves, InCheck(b, black), true);
  if (m != n) __builtin_trap();
  black ? GenerateBlackCaptures(b, caps) : GenerateWhiteCaptures(b, caps);
  for (int i = 0; i < m; ++i) {
    if (SanOfMove(b, moves[i]).empty()) __builtin_trap();
    TChessBoard child = b;
    MakeMove(child, moves[i]);
    if (InCheck(child, black)) __builtin_trap();
    if ((GivesCheck(child, moves[i]) != 0) != (InCheck(child, !black) != 0)) __builtin_trap();
  }
  TChessBoard again;
  if (!SetupFromOutsideFen(again, WriteFen(b, r.WhiteToMove, r.FullMoveNumber)).Ok) __builtin_trap();
  Perft(b, black, 2);
  return 0;
}
