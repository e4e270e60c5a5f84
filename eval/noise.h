// The level's input to the evaluation: a bonus for a man standing on one
// chosen square, set by the search for the length of one think.
#pragma once

#include <cstdint>

struct TNoise {
  int32_t Bonus = 0;    // 0 when the level adds no noise
  int32_t Square = -1;  // 0x88 square, -1 when none
};
