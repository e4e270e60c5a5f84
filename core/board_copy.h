// The copy of copy-make: one position record into the next slot.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/types.h"

// In 16-byte words: for a record this size the compiler's own copy is a
// string instruction whose start-up costs more than the copy itself. The
// words are laid from the end of the record, so that each piece list is
// one whole word: make-move reads a list back as one word right after the
// copy, which is quick only when one store wrote all of it. The first word
// overlaps the one after it.
inline void CopyBoard(TChessBoard& to, const TChessBoard& from) {
  static_assert(std::is_trivially_copyable_v<TChessBoard>);
  constexpr size_t Word = 16;
  static_assert(offsetof(TChessBoard, BlackPieces) == sizeof(TChessBoard) - Word);
  static_assert(offsetof(TChessBoard, WhitePieces) == sizeof(TChessBoard) - 2 * Word);
  unsigned char* t = reinterpret_cast<unsigned char*>(&to);
  const unsigned char* f = reinterpret_cast<const unsigned char*>(&from);
#pragma GCC unroll 32
  for (size_t k = sizeof(TChessBoard); k >= Word; k -= Word) std::memcpy(t + k - Word, f + k - Word, Word);
  std::memcpy(t, f, Word);
}
