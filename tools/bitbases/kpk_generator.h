// King and pawn against king by retrograde analysis: which positions the
// pawn's side wins, with the pawn on files a-d.
#pragma once

#include <cstdint>

struct TKpkCounts {
  int Legal[2] = {0, 0};  // by side to move: 0 the pawn's side, 1 the other
  int Wins[2] = {0, 0};
  int SetBits[2] = {0, 0};  // by half, free bits included
};

// Fills the 24576-byte table. The pawn stands on files a-d and ranks 2-7 in
// the order d2, c2, b2, a2, d3, ..., a7; bits of impossible positions are
// free (see table_bits.h).
void GenerateKpkTable(uint8_t* table, TKpkCounts& counts);
