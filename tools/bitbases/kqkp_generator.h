// King and queen against king and a rook's or bishop's pawn on its seventh
// rank (a2 or c2, the pawn moving down), queen's side to move: which
// positions it cannot win.
#pragma once

#include <cstdint>

struct TKqkpCounts {
  int Legal[2] = {0, 0};          // by half: 0 the c2 pawn, 1 the a2 pawn
  int Draws[2] = {0, 0};          // every legal draw
  int LowKingDraws[2] = {0, 0};   // the defending king on ranks 1-4
  int HighKingDraws[2] = {0, 0};  // the defending king on ranks 5-8
  int LowTableBits[2] = {0, 0};   // set bits of the low table, free bits included
};

// Fills two 32768-byte tables of the same layout, one bit per draw: low for
// the defending king on ranks 1-4, high for ranks 5-8 (its rank less four).
// The low table's bits of impossible positions are free (see table_bits.h);
// the high table's stay clear.
void GenerateKqkpTables(uint8_t* low, uint8_t* high, TKqkpCounts& counts);
