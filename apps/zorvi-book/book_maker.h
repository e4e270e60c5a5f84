// Building Zorvi book files: positions with White to move (Black-to-move
// positions colour-flipped, their moves mirrored), chosen by priority within
// the record limit, written so that a failure never leaves a damaged book.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/input_file.h"
#include "core/types.h"

struct TBookKey {
  uint32_t PawnHashA;
  uint32_t HashA;
  uint64_t Packed() const { return uint64_t(PawnHashA) << 32 | HashA; }
};

struct TBookMove {
  uint32_t Code;    // origin 64-index * 64 + destination 64-index, White's view
  uint32_t Weight;  // 0 .. BookMaxWeight
};

struct TBookPosition {
  TBookKey Key;
  int Ply;          // plies from the start position where it was first met
  double Priority;  // how likely the position is to be reached; higher first
  std::vector<TBookMove> Moves;
};

struct TBookRecord {
  uint32_t Words[3];
};

// The book key of a position: that of its colour-flipped image when Black is
// to move.
TBookKey BookKeyOf(const TChessBoard& board, bool blackToMove);
// The 12-bit book code of a move, mirrored when Black is to move.
uint32_t BookCodeOf(TMove move, bool blackToMove);
// A pawn move to the last rank without a piece promotes to a queen, as the
// game does; a promotion to another piece cannot be stored in a book.
TMove WithQueenPromotion(const TChessBoard& board, TMove move);
bool IsUnderPromotion(TMove move);

struct TSelection {
  std::vector<TBookRecord> Records;
  int Positions = 0;
  int DeepestPly = -1;
  int Skipped = 0;  // moves left out for want of room
};

// The moves (at most the number a probe looks at per position) by the
// priority of the line they continue, the earlier one first among equals,
// as many as fit.
TSelection SelectRecords(std::vector<TBookPosition> positions, int maxRecords);

// Writes the book through a temporary file beside the target (see
// apps/output_file.h), renamed over it only when complete. False with a message
// otherwise, the target untouched. input, when given, is refused as output.
bool WriteBookFile(const std::filesystem::path& path, const std::vector<TBookRecord>& records, std::string& error,
                   const TFileId* input = nullptr);

struct TBuildOptions {
  int Plies = 60;  // positions after at most Plies - 1 moves
  int MaxRecords = BookMaxRecords;
  uint32_t MinWeight = 1;  // Polyglot moves below it are dropped
};

struct TPolyglotEntry;

// Walks a Polyglot book from the start position.
bool PositionsFromPolyglot(const std::vector<TPolyglotEntry>& entries, const TBuildOptions& options,
                           std::vector<TBookPosition>& positions, std::string& error);

// Reads games, one a line, in coordinate moves; tag lines, empty lines and
// result tokens are skipped. Weights count how often a move was played.
bool PositionsFromMoves(std::istream& in, const TBuildOptions& options, std::vector<TBookPosition>& positions,
                        std::string& error);
