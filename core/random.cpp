#include "core/random.h"

namespace {

// xorshift32: tiny, fast and good enough for choosing among a few moves.
uint32_t State = 0x9E3779B9u;

}  // namespace

void SeedRandom(uint32_t seed) { State = seed ? seed : 0x9E3779B9u; }

int RandomBelow(int n) {
  if (n < 1) return 0;
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return int(uint64_t(State) * uint32_t(n) >> 32);
}
