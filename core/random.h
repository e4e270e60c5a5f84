// The program's one pseudo-random generator (level noise, book choice).
// Seeded once at start from the tick count; tests and benchmarks seed it
// with a fixed value so that their results repeat.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
// An integer 0 .. n-1; 0 when n < 1.
int RandomBelow(int n);
