/*
 * Holds the square and piece tables, and rebuilds from the 0x88 board what a position record keeps
 * beside it. Recompute clears the derived fields, fills both piece lists, then sums hashes,
 * material and counters in one pass. It neither changes nor hashes the en-passant square, castling
 * rights and clock. PieceListsAgree tests the lists against board and counters.
 */
#include "core/board.h"

#include <cstring>

#include "core/piece_counts.h"
#include "core/zobrist.h"

// clang-format off
const uint8_t Sq64To88[64] = {
  0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
  0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
  0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
  0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
  0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
  0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57,
  0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,
  0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77,
};
// clang-format on

// clang-format off
const uint8_t Sq88To64[128] = {
   0,  1,  2,  3,  4,  5,  6,  7, 0, 0, 0, 0, 0, 0, 0, 0,
   8,  9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0, 0, 0, 0,
  16, 17, 18, 19, 20, 21, 22, 23, 0, 0, 0, 0, 0, 0, 0, 0,
  24, 25, 26, 27, 28, 29, 30, 31, 0, 0, 0, 0, 0, 0, 0, 0,
  32, 33, 34, 35, 36, 37, 38, 39, 0, 0, 0, 0, 0, 0, 0, 0,
  40, 41, 42, 43, 44, 45, 46, 47, 0, 0, 0, 0, 0, 0, 0, 0,
  48, 49, 50, 51, 52, 53, 54, 55, 0, 0, 0, 0, 0, 0, 0, 0,
  56, 57, 58, 59, 60, 61, 62, 63, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

const char PieceLetters[17] = " ?kpnbrq??kpnbrq";

// A pawn counts 1 and the pieces are multiples of 16, so the low four bits of a side's sum are its
// number of pawns, as long as there are at most 15.
const int32_t MaterialValue[8] = {0, 0, 0, 1, 320, 336, 512, 1008};

// The low byte counts all men, king included, and the top byte knights to queens. Between them
// each piece type has four bits: a king, a pawn and two rooks give 1 + 1 + 2 * 0x01010001 =
// 0x02020004.
const uint32_t CountStep[8] = {
    0, 0, 1, 1, 0x01000101, 0x01001001, 0x01010001, 0x01100001,
};

namespace {

// Four bits a line hold the at most 8 heavy men on it: index 63 adds 1 << 28 to both fields.
void AddHeavy(uint32_t& files, uint32_t& ranks, int index) {
  files += 1u << (4 * (index & 7));
  ranks += 1u << (4 * (index >> 3));
}

}  // namespace

TChessBoard& Recompute(TChessBoard& b) {
  b.HashA = b.HashB = b.PawnHashA = b.PawnHashB = 0;
  b.WhiteMaterial = b.BlackMaterial = 0;
  b.WhiteCounts = b.BlackCounts = 0;
  b.WhiteHeavyFiles = b.WhiteHeavyRanks = b.BlackHeavyFiles = b.BlackHeavyRanks = 0;
  std::memset(b.WhitePieces, OffBoard, sizeof b.WhitePieces);
  std::memset(b.BlackPieces, OffBoard, sizeof b.BlackPieces);

  int n = 0;
  for (int i = 0; i < 64; ++i) {
    const uint8_t c = b.At(Sq64To88[i]);
    // Stopping at 15 men keeps the last entry as the OffBoard end mark.
    if (c != WhiteKing && (c & WhiteMan) && n < 15) b.WhitePieces[n++] = Sq64To88[i];
  }
  n = 0;
  for (int i = 63; i >= 0; --i) {
    const uint8_t c = b.At(Sq64To88[i]);
    if (c != BlackKing && (c & BlackMan) && n < 15) b.BlackPieces[n++] = Sq64To88[i];
  }

  for (int i = 0; i < 64; ++i) {
    const int s = Sq64To88[i];
    const uint8_t c = b.At(s);
    if (c == Empty) continue;
    const bool black = c & BlackMan;
    if (c == WhiteKing) b.WhiteKingSq = s;
    if (c == BlackKing) b.BlackKingSq = s;
    if (c == WhiteRook || c == WhiteQueen) AddHeavy(b.WhiteHeavyFiles, b.WhiteHeavyRanks, i);
    if (c == BlackRook || c == BlackQueen) AddHeavy(b.BlackHeavyFiles, b.BlackHeavyRanks, i);
    (black ? b.BlackMaterial : b.WhiteMaterial) += MaterialValue[c & TypeMask];
    (black ? b.BlackCounts : b.WhiteCounts) += CountStep[c & TypeMask];
    // The second key lies two entries on, so square 63 with code bits 15 reads entry 1025, and the
    // table has to reach that far.
    const int k = i * 16 + (c & 15);
    b.HashA ^= ZobristKeys[k];
    b.HashB ^= ZobristKeys[k + 2];
    if (c & PawnBits) {
      b.PawnHashA ^= ZobristKeys[k];
      b.PawnHashB ^= ZobristKeys[k + 2];
    }
  }
  return b;
}

namespace {

bool ListAgrees(const TChessBoard& b, const uint8_t (&list)[16], uint8_t ownMan, uint8_t king, uint32_t counts,
                int kingSq) {
  if (!IsSquare(kingSq) || b.At(kingSq) != king) return false;
  uint32_t men = 1;
  int i = 0;
  for (; i < 16 && list[i] != OffBoard; ++i) {
    if (list[i] == ListHole) continue;
    if (!IsSquare(list[i])) return false;
    const uint8_t c = b.At(list[i]);
    if (!(c & ownMan) || c == king) return false;
    ++men;
  }
  if (i == 16) return false;  // no end mark
  for (; i < 16; ++i)
    if (list[i] != OffBoard) return false;
  return men == MenCount(counts);
}

}  // namespace

bool PieceListsAgree(const TChessBoard& b) {
  return ListAgrees(b, b.WhitePieces, WhiteMan, WhiteKing, b.WhiteCounts, b.WhiteKingSq) &&
         ListAgrees(b, b.BlackPieces, BlackMan, BlackKing, b.BlackCounts, b.BlackKingSq);
}

uint8_t PieceAt(const TChessBoard& b, int index, int file, int rank) {
  if (index < 0) index = file + rank * 8;
  if (index < 0 || index > 63) return 0;
  return b.At(Sq64To88[index]);
}

// King steps between two 64-indexes: 0 and 10 are 2 files and 1 rank apart, giving 2.
int SquareDistance(int i, int j) {
  const int df = (i & 7) - (j & 7), dr = (i >> 3) - (j >> 3);
  const int f = df < 0 ? -df : df, r = dr < 0 ? -dr : dr;
  return f > r ? f : r;
}

int IndexOfMax(const int* values, int count) {
  int best = 0;
  // The strict comparison keeps the first of equal values.
  for (int i = 1; i < count; ++i)
    if (values[i] > values[best]) best = i;
  return best;
}
