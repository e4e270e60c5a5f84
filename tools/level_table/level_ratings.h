// Every level's rating at one pace: fitted from its own matches, or
// interpolated between the nearest measured levels below and above.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_table/match_file.h"

struct TLevelRating {
  int32_t Level = 0;  // 0: full strength
  bool Measured = false;
  bool Interpolated = false;             // then Below and Above are the levels it lies between
  double Rating = 0, Low = 0, High = 0;  // Low and High only when measured
  int32_t Games = 0;
  bool Reconstructed = false;      // some of its rows are
  std::vector<int32_t> Opponents;  // ascending, each once
  std::string FirstDate, LastDate;
  int32_t Below = 0, Above = 0;

  bool Known() const { return Measured || Interpolated; }
};

struct TPaceRatings {
  std::string Pace;
  std::vector<TLevelRating> Levels;  // lowest to highest, then full strength when measured
};

struct TRatings {
  std::vector<TPaceRatings> Paces;  // the calibration pace first, then as the file has them
  std::string Error;
};

TRatings RateLevels(const std::vector<TMatch>& matches);
