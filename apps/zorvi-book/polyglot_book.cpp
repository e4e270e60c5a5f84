#include "apps/zorvi-book/polyglot_book.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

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

bool ReadPolyglotBook(const std::filesystem::path& path, std::vector<TPolyglotEntry>& entries,
                      std::string& error) {
  entries.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path.string() + ": read error";
    return false;
  }
  if (bytes.size() % PolyglotEntryBytes != 0) {
    error = path.string() + ": truncated Polyglot book (" + std::to_string(bytes.size()) +
            " bytes is not a whole number of 16-byte entries)";
    return false;
  }
  entries.reserve(bytes.size() / PolyglotEntryBytes);
  for (size_t at = 0; at < bytes.size(); at += PolyglotEntryBytes) {
    const uint8_t* p = bytes.data() + at;
    entries.push_back({ReadBigEndian(p, 8), uint16_t(ReadBigEndian(p + 8, 2)), uint16_t(ReadBigEndian(p + 10, 2))});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TPolyglotEntry& a, const TPolyglotEntry& b) { return a.Key < b.Key; });
  return true;
}

std::span<const TPolyglotEntry> PolyglotEntriesOf(const std::vector<TPolyglotEntry>& entries, uint64_t key) {
  const auto lo = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const TPolyglotEntry& e, uint64_t k) { return e.Key < k; });
  auto hi = lo;
  while (hi != entries.end() && hi->Key == key) ++hi;
  return {lo, hi};
}

TMove PolyglotMoveWord(const TChessBoard& board, uint16_t move) {
  if (move == 0) return NoMove;
  const int to = Square88(move & 7, (move >> 3) & 7);
  const int from = Square88((move >> 6) & 7, (move >> 9) & 7);
  int target = to;
  const uint8_t mover = board.At(from);
  const bool castles = (mover == WhiteKing && from == E1 && (to == H1 || to == A1) && board.At(to) == WhiteRook) ||
                       (mover == BlackKing && from == E8 && (to == H8 || to == A8) && board.At(to) == BlackRook);
  if (castles) target = FileOf(to) == 7 ? to - 1 : to + 2;
  const int promotion = (move >> 12) & 7;
  if (promotion > 4) return NoMove;
  return TMove(from) * 128 + TMove(target) + PromotionBits[promotion];
}
