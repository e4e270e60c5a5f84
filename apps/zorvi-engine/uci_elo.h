// UCI_Elo on stockfish 15.1's scale: every trainer level with its rating
// measured at 60 s + 0.6 s a game (data/level_strength.tsv, rated at build
// time into measured_levels.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "measured_levels.h"

constexpr const char* RatingPace = "60 s + 0.6 s";

constexpr int32_t RatingOfLevel(int32_t level) {
  for (const TMeasuredLevel& m : MeasuredLevels)
    if (m.Level == level) return m.Rating;
  return 0;
}

// The level whose rating is nearest to elo; of two as near, the lower level.
// Precondition: levels is not empty.
TMeasuredLevel LevelForElo(int32_t elo, std::span<const TMeasuredLevel> levels = MeasuredLevels);

// "plays level 1350, rated 1407 at 60 s + 0.6 s (interpolated ...)", for an info string.
std::string LevelNote(const TMeasuredLevel& level);
