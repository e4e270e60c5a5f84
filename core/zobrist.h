#pragma once

#include <cstdint>

// A man with code c on 64-index i has keys at k = i * 16 + (c & 15) and k + 2.
// The opening book stores positions by these keys: the table never changes.
extern const uint32_t ZobristKeys[1028];
