// The level's inputs to the evaluation: a bonus for a man standing on one
// chosen square, set by the search for the length of one think.
#pragma once

#include <cstdint>

extern int32_t NoiseBonus;   // 0 when the level adds no noise
extern int32_t NoiseSquare;  // 0x88 square, -1 when none
