// Value of a passed pawn by its 64-index (White's view), shared by the
// cached pawn scan and the passed-pawn terms that need the pieces.
#pragma once

#include <cstdint>

inline constexpr uint8_t PassedBonus[64] = {
    0,  0,  0,  0,  0,   0,   0,   0,   22,  21,  18,  16,  16, 18, 21, 22, 22, 21, 18, 16, 16, 18,
    21, 22, 34, 32, 30,  28,  28,  30,  32,  34,  58,  56,  52, 49, 49, 52, 56, 58, 90, 88, 84, 80,
    80, 84, 88, 90, 137, 135, 131, 127, 127, 131, 135, 137, 0,  0,  0,  0,  0,  0,  0,  0,
};
