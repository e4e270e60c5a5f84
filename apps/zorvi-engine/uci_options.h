// The engine's UCI options: their table, the "option" lines of the
// handshake, and setoption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/level_bounds.h"

constexpr int32_t DefaultHashMB = 4;
constexpr int32_t MinHashMB = 2;
constexpr int32_t MaxHashMB = 128;
// The trainer's Elo levels, which the Level option names directly.
constexpr int32_t DefaultElo = 1800;
constexpr int32_t MinElo = MinLevel;
constexpr int32_t MaxElo = MaxLevel;
constexpr int32_t LevelStep = 50;
constexpr int32_t DefaultMoveOverhead = 30;
constexpr int32_t MaxMoveOverhead = 5000;
constexpr const char* DefaultBookFile = "Zorvi.bok";

struct TUciOptions {
  int32_t HashMB = DefaultHashMB;
  bool OwnBook = true;
  std::string BookFile = DefaultBookFile;  // relative: beside the program
  bool LimitStrength = false;
  int32_t Elo = DefaultElo;  // the trainer level played: set by Level or, on the measured scale, by UCI_Elo
  int32_t MoveOverhead = DefaultMoveOverhead;
};

// What a setoption changed, so the session can act on it.
enum class TOptionChange { None, Hash, ClearHash, BookFile, Other };

struct TOptionResult {
  TOptionChange Change = TOptionChange::None;
  std::string Message;  // for an "info string"; empty when all went well
};

// The "option name ..." lines, one per option, in handshake order.
std::string OptionLines();

// name and value as sent (case does not matter for the name, nor for
// true/false). Out-of-range numbers are clamped and reported.
TOptionResult SetOption(TUciOptions& options, std::string_view name, std::string_view value);
