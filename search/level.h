// The Elo level's two levers: the node budget of a think and the noise
// bonus the evaluation gives one random square.
#pragma once

#include <cstdint>

#include "core/level_bounds.h"
#include "core/random.h"
#include "eval/noise.h"

constexpr int LevelPoints = 14;  // one per 100 Elo, MinLevel..MaxLevel
static_assert((MaxLevel - MinLevel) / 100 + 1 == LevelPoints);

extern const int32_t LevelBonusTable[LevelPoints];
extern const int32_t LevelNodeTable[LevelPoints];

// Linear between the table points; levels below 1000 count as 1000 and
// levels above 2299 as 2299.
int32_t LevelInterpolate(const int32_t* table, int32_t level);

// Sets the noise of one think, the square drawn from random; level 0 turns
// the noise off and draws nothing.
void SetEvalLevel(TNoise& noise, int32_t level, TRandom& random);

int32_t LevelNodeFactor(int32_t level);
