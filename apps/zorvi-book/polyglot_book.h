// Reading a Polyglot opening book: 16-byte big-endian entries of key, move,
// weight and learn word.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "book/input_file.h"
#include "core/types.h"

constexpr int PolyglotEntryBytes = 16;
// Far beyond the largest books in use; it bounds the memory a read takes.
constexpr int64_t PolyglotMaxBytes = int64_t(1) << 29;

struct TPolyglotEntry {
  uint64_t Key;
  uint16_t Move;
  uint16_t Weight;
};

// Reads every entry, sorted by key, in chunks. False with a message for a
// file that is not a regular file, cannot be read, is larger than
// PolyglotMaxBytes or does not hold whole entries.
bool ReadPolyglotBook(TInputFile& file, std::vector<TPolyglotEntry>& entries, std::string& error);
bool ReadPolyglotBook(const std::filesystem::path& path, std::vector<TPolyglotEntry>& entries, std::string& error);

// The entries of one key in a sorted entry list.
std::span<const TPolyglotEntry> PolyglotEntriesOf(const std::vector<TPolyglotEntry>& entries, uint64_t key);

// The move word of a Polyglot move in a position: castling (written as the
// king taking its own rook) becomes the king's two-square move, a promotion
// gets its piece. 0 for the empty move a1a1.
TMove PolyglotMoveWord(const TChessBoard& board, uint16_t move);
