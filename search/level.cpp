/*
 * Turns an Elo level into the evaluation's noise bonus and the node factor, both by integer
 * interpolation in a table of 14 points, and draws the square that gets the bonus.
 */
#include "search/level.h"

const int32_t LevelBonusTable[LevelPoints] = {240, 160, 90, 36, 36, 24, 21, 17, 14, 11, 8, 6, 4, 4};
const int32_t LevelNodeTable[LevelPoints] = {1, 1, 1, 1, 2, 4, 8, 18, 39, 88, 197, 444, 1000, 2250};

constexpr int32_t LowestLevel = MinLevel;
constexpr int32_t HighestInterpolated = MaxLevel - 1;  // keeps i + 1 inside the table

int32_t LevelInterpolate(const int32_t* table, int32_t level) {
  if (level < LowestLevel) level = LowestLevel;
  if (level > HighestInterpolated) level = HighestInterpolated;
  const int32_t b = level - LowestLevel;
  const int32_t i = b / 100, c = b % 100;
  // Integer division drops the fraction: level 1850 gives i = 8 and c = 50, so the bonus is (50 *
  // 14 + 50 * 11) / 100 = 12.
  return ((100 - c) * table[i] + c * table[i + 1]) / 100;
}

// The noise square lies on files b..g and ranks 2..7.
constexpr int NoiseSpan = 6;

void SetEvalLevel(TNoise& noise, int32_t level, TRandom& random) {
  if (level == 0) {
    noise.Bonus = 0;
    return;
  }
  noise.Bonus = LevelInterpolate(LevelBonusTable, level);
  const int r = random.Below(NoiseSpan);
  const int f = random.Below(NoiseSpan);
  // Squares are 16 * rank + file, so the + 1 moves a draw of 0 to rank 2 or file b.
  noise.Square = (r + 1) * 16 + (f + 1);
}

int32_t LevelNodeFactor(int32_t level) { return LevelInterpolate(LevelNodeTable, level); }
