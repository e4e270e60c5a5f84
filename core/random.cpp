#include "core/random.h"

// xorshift32: tiny, fast and good enough for choosing among a few moves.
int TRandom::Below(int n) {
  if (n < 1) return 0;
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return int(uint64_t(State) * uint32_t(n) >> 32);
}
