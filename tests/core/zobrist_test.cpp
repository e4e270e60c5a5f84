#include "core/zobrist.h"

#include <gtest/gtest.h>

// Book files depend on every word of the table: it is the documented
// generator's output and must never change.
TEST(Zobrist, TableIsTheDocumentedGenerator) {
  const uint32_t fixed[8] = {0x15F04A83, 0x6D2B4495, 0x9993EDB2, 0x4C62057D,
                             0xD8C61FF3, 0x9128B4D9, 0xADEB5E3F, 0xC5916508};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ZobristKeys[i], fixed[i]) << i;
  uint64_t state = 0x5A6F7276694B6579ull;
  for (int i = 8; i < 1028; ++i) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    ASSERT_EQ(ZobristKeys[i], uint32_t(z >> 32)) << i;
  }
}
