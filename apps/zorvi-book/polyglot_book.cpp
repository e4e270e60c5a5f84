/*
 * Loads a Polyglot book into a list of entries sorted by key, finds the entries of one position in
 * it and turns their moves into move words. The lookup is a binary search, so it depends on the
 * order the reader leaves behind. A stored move is decoded together with the board, because
 * castling is recognised by the men on its two squares.
 */
#include "apps/zorvi-book/polyglot_book.h"

#include <algorithm>
#include <cstring>

#include "book/input_file.h"
#include "core/escaped_text.h"

namespace {

uint64_t ReadBigEndian(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// Promotion field 1..4 (knight .. queen) as the move word's piece bits.
constexpr TMove PromotionBits[5] = {0, 0x8000, 0x18000, 0x28000, 0x38000};

int Square88(int file, int rank) { return rank * 16 + file; }

}  // namespace

bool ReadPolyglotBook(const std::filesystem::path& path, std::vector<TPolyglotEntry>& entries, std::string& error) {
  entries.clear();
  TInputFile file;
  return file.Open(path, error) && ReadPolyglotBook(file, entries, error);
}

bool ReadPolyglotBook(TInputFile& file, std::vector<TPolyglotEntry>& entries, std::string& error) {
  entries.clear();
  const std::string name = EscapedText(file.Path().string());
  if (file.Size() > PolyglotMaxBytes) {
    error = name + ": " + std::to_string(file.Size()) + " bytes is more than the " + std::to_string(PolyglotMaxBytes) +
            " a Polyglot book may have here";
    return false;
  }
  entries.reserve(size_t(file.Size()) / PolyglotEntryBytes);
  // Read in chunks of whole entries; a file that grows while it is read is
  // still held to the bound.
  constexpr size_t ChunkEntries = 4096;
  std::vector<uint8_t> chunk(ChunkEntries * PolyglotEntryBytes);
  // At most 15 bytes stay held after a pass, so the next read never asks for zero bytes.
  size_t held = 0;  // bytes of chunk not yet made into entries
  uint64_t total = 0;
  for (;;) {
    const ptrdiff_t n = file.Read(chunk.data() + held, chunk.size() - held, error);
    if (n < 0) return false;
    if (n == 0) break;
    total += uint64_t(n);
    if (total > uint64_t(PolyglotMaxBytes)) {
      error = name + ": more than the " + std::to_string(PolyglotMaxBytes) + " bytes a Polyglot book may have here";
      return false;
    }
    held += size_t(n);
    // With 40 bytes held, whole is 32: two entries are made and the last 8 bytes move to the
    // front, to be completed by the next read.
    const size_t whole = held - held % PolyglotEntryBytes;
    for (size_t at = 0; at < whole; at += PolyglotEntryBytes) {
      const uint8_t* p = chunk.data() + at;
      entries.push_back({ReadBigEndian(p, 8), uint16_t(ReadBigEndian(p + 8, 2)), uint16_t(ReadBigEndian(p + 10, 2))});
    }
    std::memmove(chunk.data(), chunk.data() + whole, held - whole);
    held -= whole;
  }
  if (held != 0) {
    error = name + ": truncated Polyglot book (" + std::to_string(total) +
            " bytes is not a whole number of 16-byte entries)";
    return false;
  }
  // Compares keys only, so the stable sort leaves the entries of one key in file order.
  const auto byKey = [](const TPolyglotEntry& a, const TPolyglotEntry& b) { return a.Key < b.Key; };
  // A Polyglot book is sorted already; sorting it again would need a second copy.
  if (!std::is_sorted(entries.begin(), entries.end(), byKey)) std::stable_sort(entries.begin(), entries.end(), byKey);
  return true;
}

// The span points into entries and holds only until that vector changes. A key that is not in the
// list gives an empty span.
std::span<const TPolyglotEntry> PolyglotEntriesOf(const std::vector<TPolyglotEntry>& entries, uint64_t key) {
  const auto lo = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const TPolyglotEntry& e, uint64_t k) { return e.Key < k; });
  auto hi = lo;
  while (hi != entries.end() && hi->Key == key) ++hi;
  return {lo, hi};
}

TMove PolyglotMoveWord(const TChessBoard& board, uint16_t move) {
  if (move == 0) return NoMove;
  // The move e2e4 is stored as 796: to becomes square 52, from becomes square 20, and the word is
  // 20 * 128 + 52 = 2612.
  const int to = Square88(move & 7, (move >> 3) & 7);
  const int from = Square88((move >> 6) & 7, (move >> 9) & 7);
  int target = to;
  const uint8_t mover = board.At(from);
  const bool castles = (mover == WhiteKing && from == E1 && (to == H1 || to == A1) && board.At(to) == WhiteRook) ||
                       (mover == BlackKing && from == E8 && (to == H8 || to == A8) && board.At(to) == BlackRook);
  // From h1 the target becomes g1, one file down; from a1 it becomes c1, two files up.
  if (castles) target = FileOf(to) == 7 ? to - 1 : to + 2;
  const int promotion = (move >> 12) & 7;
  if (promotion > 4) return NoMove;
  return TMove(from) * 128 + TMove(target) + PromotionBits[promotion];
}
