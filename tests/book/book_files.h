// Book files written byte by byte for the tests, and a scratch folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "book/book.h"
#include "core/board.h"
#include "core/fen.h"

struct TRawRecord {
  uint32_t PawnHashA, HashA, Word2;
};

inline void PutWord(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A book file with the given count word (the true count unless told).
inline std::vector<uint8_t> BookBytes(const std::vector<TRawRecord>& records, int64_t countWord = -1) {
  std::vector<uint8_t> bytes;
  PutWord(bytes, countWord < 0 ? uint32_t(records.size()) : uint32_t(countWord));
  for (const TRawRecord& r : records) {
    PutWord(bytes, r.PawnHashA);
    PutWord(bytes, r.HashA);
    PutWord(bytes, r.Word2);
  }
  return bytes;
}

inline TChessBoard BoardOf(const std::string& fen, bool& whiteToMove) {
  TChessBoard b;
  SetupFromFen(b, fen, whiteToMove);
  return b;
}

// 64-index of a square name such as "e2".
inline uint32_t Index64(const char* name) { return uint32_t((name[1] - '1') * 8 + (name[0] - 'a')); }

inline uint32_t Code(const char* from, const char* to) { return Index64(from) * 64 + Index64(to); }

// A record for a White-to-move image with a move code and weight.
inline TRawRecord RecordFor(const TChessBoard& whiteImage, uint32_t code, uint32_t weight) {
  TChessBoard copy = whiteImage;
  Recompute(copy);
  return {copy.PawnHashA, copy.HashA, code | weight << 12};
}

class TScratch {
 public:
  explicit TScratch(const std::string& name)
      : Folder(std::filesystem::temp_directory_path() / ("zorvi-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
  }
  ~TScratch() { std::filesystem::remove_all(Folder); }
  std::filesystem::path operator/(const std::string& file) const { return Folder / file; }
  std::filesystem::path Folder;
};
