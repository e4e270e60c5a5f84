// A small pseudo-random generator (level noise, book choice). Each engine
// owns one; the program seeds it from the tick count, tests and benchmarks
// with a fixed value so that their results repeat.
#pragma once

#include <cstdint>

class TRandom {
 public:
  static constexpr uint32_t DefaultSeed = 0x9E3779B9u;

  explicit TRandom(uint32_t seed = DefaultSeed) { Seed(seed); }
  // Seed 0 would stay 0 for ever: it stands for the default seed.
  void Seed(uint32_t seed) { State = seed ? seed : DefaultSeed; }
  // An integer 0 .. n-1; 0 when n < 1.
  int Below(int n);

 private:
  uint32_t State;
};
