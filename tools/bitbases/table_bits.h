// Bit access for the generated tables: bit b is bit (b AND 7) of byte b >> 3.
#pragma once

#include <cstdint>

inline bool TableBit(const uint8_t* table, int bit) { return (table[bit >> 3] >> (bit & 7)) & 1; }

inline void PutTableBit(uint8_t* table, int bit, bool value) {
  const uint8_t mask = uint8_t(1 << (bit & 7));
  table[bit >> 3] = value ? table[bit >> 3] | mask : table[bit >> 3] & ~mask;
}

// An impossible position is never probed, so its bit is free: it repeats
// the bit before it, which keeps runs long and the packed stream short.
inline bool FreeBit(const uint8_t* table, int bit) { return bit > 0 && TableBit(table, bit - 1); }
