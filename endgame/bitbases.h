// The two packed endgame bitbases: king and pawn against king (won or not)
// and king and queen against king and a far-advanced pawn (drawn or not).
// Squares are 64-indices; the stronger side has been normalised to White.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t KpkBytes = 24576;
constexpr size_t KqkpBytes = 32768;

extern uint8_t KpkTable[24576];
extern uint8_t KqkpTable[32768];
// The few draws whose defending king stands on ranks 5-8, in KqkpTable's
// layout with that king four ranks lower.
extern uint8_t KqkpHighTable[32768];

// Bit index within one half of KpkTable.
int KpkIndex(int strongKing, int pawn, int weakKing);
// side: 0 the pawn's side to move, non-zero the other side. True = a win.
bool KpkProbe(int strongKing, int pawn, int weakKing, int side);

// Bit index, -1 when the pawn square is not covered. Below 262144 it is a
// bit of KqkpTable (defending king on ranks 1-4); from 262144 on, that
// many bits less, a bit of KqkpHighTable. No two positions share a bit.
int KqkpIndex(int strongKing, int queen, int weakKing, int pawn);
// Queen's side to move. True = a draw.
bool KqkpProbe(int strongKing, int queen, int weakKing, int pawn);

// The zlib streams the tables are unpacked from.
struct TBitbaseStreams {
  const uint8_t* Kpk;
  size_t KpkLength;
  const uint8_t* Kqkp;
  size_t KqkpLength;
  const uint8_t* KqkpHigh;
  size_t KqkpHighLength;
};

// The streams stored in the program.
TBitbaseStreams StoredBitbaseStreams();

// Unpacks the stored streams into the three tables; false when any failed
// (the caller reports it once). Every table is tried; a failed one keeps
// what was written so far, zero elsewhere.
bool UnpackBitbases();
bool UnpackBitbases(const TBitbaseStreams& streams);

// Unpacks one zlib stream into table (capacity bytes); false on any failure,
// including a stream that does not fill the table exactly.
bool UnpackBitbase(uint8_t* table, size_t capacity, const uint8_t* stream, size_t length);
