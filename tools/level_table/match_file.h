// The level-strength data file: one row per match of a level against
// stockfish with UCI_LimitStrength, counted from the level's side.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The header row the file starts with; its column order is the format.
constexpr const char* MatchHeader = "level\tpace\topponent\tgames\twins\tdraws\tlosses\tdate\tsource";
constexpr const char* FullStrength = "full";
// How the source column of a row begins when the row is not a record of
// games but made to reproduce a published rating and range.
constexpr const char* ReconstructedMark = "reconstructed";

struct TMatch {
  int32_t Level = 0;     // 0: full strength, no limit
  std::string Pace;      // base seconds + increment, e.g. 60+0.6
  int32_t Opponent = 0;  // stockfish's UCI_Elo
  int32_t Games = 0, Wins = 0, Draws = 0, Losses = 0;
  std::string Date;  // YYYY-MM-DD
  std::string Source;

  double Points() const { return Wins + Draws / 2.0; }
  bool Reconstructed() const { return Source.starts_with(ReconstructedMark); }
};

struct TMatchFile {
  std::vector<TMatch> Matches;
  std::string Error;  // "line N: reason"; empty when the file is good
};

// Blank lines and lines starting with '#' are skipped. A bad row makes the
// whole file bad: a table is never made from part of the data.
TMatchFile ReadMatches(std::istream& in);
