// The trainer's levels as the data file and its tables know them.
#pragma once

#include <cstdint>

#include "core/level_bounds.h"

constexpr int32_t LowestLevel = MinLevel;
constexpr int32_t HighestLevel = MaxLevel;
constexpr int32_t LevelSpacing = 50;
// The pace stockfish's UCI_Elo is calibrated at; the engine's UCI_Elo uses
// the ratings measured at it.
constexpr const char* CalibrationPace = "60+0.6";

inline bool IsLevel(int32_t level) {
  return level >= LowestLevel && level <= HighestLevel && (level - LowestLevel) % LevelSpacing == 0;
}
