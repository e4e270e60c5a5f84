// The opening book: an image of the book file, probed by two hash words of
// the position with White to move.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/board.h"
#include "core/random.h"
#include "core/types.h"

// Book file layout: a 32-bit record count, then records of three 32-bit
// little-endian words (PawnHashA, HashA, move code + weight << 12).
constexpr int BookImageBytes = 320004;
constexpr int BookRecordBytes = 12;
constexpr int BookMaxRecords = (BookImageBytes - 4) / BookRecordBytes;  // 26666
constexpr int BookMaxCandidates = 15;
constexpr uint32_t BookMaxWeight = 1048575;
constexpr int BookLeaveWeight = 3;  // chance of leaving the book after ply 4
constexpr int BookLeavePly = 4;
constexpr int BookFullLength = 30;  // moves per side at level 0
constexpr const char* BookFileName = "Zorvi.bok";

enum class TBookLoad { Loaded, Missing, Unreadable };

struct TBookLoadResult {
  TBookLoad Status = TBookLoad::Missing;
  std::string Error;  // "<path>: <reason>" when the file could not be read
};

class TChessBook {
 public:
  // The file image; only the complete records that were read are scanned.
  uint8_t BookData[BookImageBytes] = {};
  int32_t RecordCount = 0;

  // Reads the book file beside the program.
  TBookLoadResult LoadBook();
  // Reads the book file at path. A missing file leaves the book empty; a
  // file that exists but cannot be read does too and says why.
  TBookLoadResult LoadBook(const std::filesystem::path& path);

  // A legal book move for side in position, or 0. plies is the number of
  // moves played since the start position, level the Elo level (0 or
  // 1000..2300); the choice among the candidates draws from random.
  TMove ProbeBook(const TChessBoard& position, int plies, int level, Colour side, TRandom& random) const;
  // Whether the book has a record for position with side to move.
  bool Holds(const TChessBoard& position, Colour side) const;

  uint32_t Word(int record, int word) const;
};

// The move word of a 12-bit book code: origin * 128 + destination, no flags.
inline TMove DecodeBookMove(uint32_t code) { return TMove(Sq64To88[(code >> 6) & 63]) * 128 + Sq64To88[code & 63]; }

// The folder of the running program file, with no trailing separator; empty
// when it cannot be found.
std::filesystem::path ProgramFolder();
