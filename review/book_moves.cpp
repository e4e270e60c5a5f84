#include "review/book_moves.h"

#include "book/book.h"
#include "core/board.h"
#include "core/fen.h"

bool IsBookMove(const TChessBook& book, const TChessBoard& position, bool blackToMove, int plies, TMove move) {
  if (plies >= 2 * BookFullLength) return false;
  // The book holds positions with White to move: Black's are looked up
  // with the colours swapped, their moves mirrored back.
  TChessBoard key = position;
  if (blackToMove) FlipColours(key);
  Recompute(key);
  int candidates = 0;
  for (int k = 0; k < book.RecordCount && candidates < BookMaxCandidates; ++k) {
    if (book.Word(k, 1) != key.HashA || book.Word(k, 0) != key.PawnHashA) continue;
    ++candidates;
    uint32_t code = book.Word(k, 2) & 4095;
    if (blackToMove) code = MirrorBookMove(code);
    if (SameMove(DecodeBookMove(code), move)) return true;
  }
  return false;
}
