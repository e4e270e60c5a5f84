#include "endgame/bitbases.h"

#include <zlib.h>

#include <cstring>

#include "endgame/bitbase_streams.h"

uint8_t KpkTable[24576];
uint8_t KqkpTable[32768];
uint8_t KqkpHighTable[32768];

namespace {

constexpr uint8_t NoPawnIndex = 99;

// The pawn's square (files a-d, ranks 2-7) to its block of 4096 bits:
// d2 = 0, c2 = 1, b2 = 2, a2 = 3, d3 = 4, ..., a7 = 23.
constexpr uint8_t KpkPawnIndex[64] = {
    99, 99, 99, 99, 99, 99, 99, 99, 3,  2,  1,  0,  99, 99, 99, 99, 7,  6,  5,  4,  99, 99,
    99, 99, 11, 10, 9,  8,  99, 99, 99, 99, 15, 14, 13, 12, 99, 99, 99, 99, 19, 18, 17, 16,
    99, 99, 99, 99, 23, 22, 21, 20, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};

// The defending pawn one step from promotion: a2 selects half 1, c2 half 0.
constexpr uint8_t KqkpPawnIndex[64] = {
    99, 99, 99, 99, 99, 99, 99, 99, 1,  99, 0,  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};

constexpr size_t KpkHalfBytes = 12288;
constexpr int KqkpBits = 262144;
// From a5 on the weak-king field would run into the queen's: those kings
// count from a5 and their bits lie in KqkpHighTable.
constexpr int KqkpFirstHighKing = 32;

constexpr int FileMirror(int s) { return (s & 0xF8) + 7 - (s & 7); }

bool TestBit(const uint8_t* table, int bit) { return (table[bit >> 3] >> (bit & 7)) & 1; }

}  // namespace

int KpkIndex(int strongKing, int pawn, int weakKing) {
  if ((pawn & 7) >= 4) {
    strongKing = FileMirror(strongKing);
    pawn = FileMirror(pawn);
    weakKing = FileMirror(weakKing);
  }
  return strongKing + 64 * weakKing + 4096 * KpkPawnIndex[pawn];
}

bool KpkProbe(int strongKing, int pawn, int weakKing, int side) {
  // A pawn cannot stand on its first or last rank; such a square has no bits.
  if (KpkPawnIndex[(pawn & 7) >= 4 ? FileMirror(pawn) : pawn] == NoPawnIndex) return false;
  const int b = KpkIndex(strongKing, pawn, weakKing);
  const uint8_t* half = KpkTable + (side ? KpkHalfBytes : 0);
  return TestBit(half, b);
}

int KqkpIndex(int strongKing, int queen, int weakKing, int pawn) {
  if ((pawn & 7) >= 4) {
    strongKing = FileMirror(strongKing);
    queen = FileMirror(queen);
    weakKing = FileMirror(weakKing);
    pawn = FileMirror(pawn);
  }
  const int h = KqkpPawnIndex[pawn];
  if (h > 1) return -1;
  const int high = weakKing >= KqkpFirstHighKing;
  return strongKing + 64 * (weakKing - high * KqkpFirstHighKing) + 2048 * queen + 131072 * h + KqkpBits * high;
}

bool KqkpProbe(int strongKing, int queen, int weakKing, int pawn) {
  const int b = KqkpIndex(strongKing, queen, weakKing, pawn);
  if (b < 0 || b >= 2 * KqkpBits) return false;
  return b < KqkpBits ? TestBit(KqkpTable, b) : TestBit(KqkpHighTable, b - KqkpBits);
}

bool UnpackBitbase(uint8_t* table, size_t capacity, const uint8_t* stream, size_t length) {
  if (!table) return false;
  // What a failed stream leaves unwritten reads as empty, whatever the
  // table held before.
  std::memset(table, 0, capacity);
  if (!stream || length == 0) return false;
  uLongf written = capacity;
  const int result = uncompress(table, &written, stream, uLong(length));
  return result == Z_OK && written == capacity;
}

TBitbaseStreams StoredBitbaseStreams() {
  return {KpkStream, KpkStreamLength, KqkpStream, KqkpStreamLength, KqkpHighStream, KqkpHighStreamLength};
}

bool UnpackBitbases(const TBitbaseStreams& s) {
  const bool kpk = UnpackBitbase(KpkTable, sizeof KpkTable, s.Kpk, s.KpkLength);
  const bool kqkp = UnpackBitbase(KqkpTable, sizeof KqkpTable, s.Kqkp, s.KqkpLength);
  const bool kqkpHigh = UnpackBitbase(KqkpHighTable, sizeof KqkpHighTable, s.KqkpHigh, s.KqkpHighLength);
  return kpk && kqkp && kqkpHigh;
}

bool UnpackBitbases() { return UnpackBitbases(StoredBitbaseStreams()); }
