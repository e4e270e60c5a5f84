/*
 * Checks how a level becomes a noise bonus and a node factor by interpolation in tables, and how
 * SetEvalLevel draws the noise square. Two generators with one seed show which numbers were drawn.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "eval/noise.h"
#include "search/level.h"

namespace {

struct TLevelCase {
  int32_t Level, Bonus, NodeFactor;
};

TEST(LevelTables, InterpolateBetweenThePoints) {
  const TLevelCase cases[] = {
      {0, 240, 1},    {999, 240, 1},  {1000, 240, 1},  {1050, 200, 1},  {1450, 30, 3},   {1800, 14, 39},
      {1850, 12, 63}, {2000, 8, 197}, {2299, 4, 2237}, {2300, 4, 2237}, {5000, 4, 2237},
  };
  for (const TLevelCase& c : cases) {
    EXPECT_EQ(LevelInterpolate(LevelBonusTable, c.Level), c.Bonus) << c.Level;
    EXPECT_EQ(LevelNodeFactor(c.Level), c.NodeFactor) << c.Level;
  }
}

TEST(LevelTables, LevelZeroSwitchesTheNoiseOffWithoutDrawing) {
  TRandom reference(99), generator(99);
  TNoise noise{5, 0x33};
  SetEvalLevel(noise, 0, generator);
  EXPECT_EQ(noise.Bonus, 0);
  EXPECT_EQ(noise.Square, 0x33);
  // Equal next numbers from both generators show that level 0 drew nothing.
  EXPECT_EQ(generator.Below(1000), reference.Below(1000));
}

TEST(LevelTables, NoiseSquareIsDrawnRankFirstInsideTheBorder) {
  TRandom reference(7), generator(7);
  // The order of the two draws matters: rank first, then file. Adding 1 to 0..5 keeps the square
  // off the edge, so r = 0 and f = 5 give 0x16.
  const int r = reference.Below(6), f = reference.Below(6);
  TNoise noise;
  SetEvalLevel(noise, 1800, generator);
  EXPECT_EQ(noise.Bonus, 14);
  EXPECT_EQ(noise.Square, (r + 1) * 16 + (f + 1));
  for (int k = 0; k < 2000; ++k) {
    SetEvalLevel(noise, 1000 + k % 1300, generator);
    const int file = noise.Square & 7, rank = noise.Square >> 4;
    ASSERT_TRUE(file >= 1 && file <= 6 && rank >= 1 && rank <= 6) << noise.Square;
  }
}

}  // namespace
