// Square encodings, piece tables and the operations that rebuild or read a
// position record.
#pragma once

#include "core/types.h"

extern const uint8_t Sq64To88[64];
extern const uint8_t Sq88To64[128];
extern const char PieceLetters[17];     // indexed by code & 15
extern const int32_t MaterialValue[8];  // by type
extern const uint32_t CountStep[8];     // by type

// Rebuilds every derived field (lists, king squares, hashes, material,
// counters, heavy-piece fields) from Board.
TChessBoard& Recompute(TChessBoard& board);

// True when each piece list ends, names only the side's own men (king
// excluded) or holes, agrees with the men count of the counters, and both
// king squares hold their kings. Read by the checked invariants.
bool PieceListsAgree(const TChessBoard& board);

// The code on a square given as a 64-index, or by file + rank * 8 when
// index is negative; 0 for an index above 63.
uint8_t PieceAt(const TChessBoard& board, int index, int file, int rank);

constexpr int MirrorIndex(int i) { return (i & 0xC7) | (56 - (i & 0x38)); }
constexpr uint32_t MirrorBookMove(uint32_t w) { return (w & 0x7FFFF1C7) + (0xE38 - (w & 0xE38)); }
int SquareDistance(int i, int j);
int IndexOfMax(const int* values, int count);
