// The copy of copy-make: one position record into the next slot.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/types.h"

// In 16-byte words: for a record this size the compiler's own copy is a
// string instruction whose start-up costs more than the copy itself. The
// last word overlaps the one before it.
inline void CopyBoard(TChessBoard& to, const TChessBoard& from) {
  static_assert(std::is_trivially_copyable_v<TChessBoard>);
  constexpr size_t Word = 16;
  static_assert(sizeof(TChessBoard) >= Word);
  unsigned char* t = reinterpret_cast<unsigned char*>(&to);
  const unsigned char* f = reinterpret_cast<const unsigned char*>(&from);
#pragma GCC unroll 32
  for (size_t k = 0; k + Word <= sizeof(TChessBoard); k += Word) std::memcpy(t + k, f + k, Word);
  std::memcpy(t + sizeof(TChessBoard) - Word, f + sizeof(TChessBoard) - Word, Word);
}
