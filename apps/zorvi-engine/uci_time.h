// The clock of a UCI think: what "go" asked for, and the two times drawn
// from it (a soft target for the iterations, a hard deadline for the search).
#pragma once

#include <cstdint>

// The limits of one "go"; a field left at its default does not limit.
struct TGoLimits {
  int64_t WhiteTime = -1;  // ms on the clock, -1 when not sent
  int64_t BlackTime = -1;
  int64_t WhiteInc = 0;
  int64_t BlackInc = 0;
  int32_t MovesToGo = 0;  // 0 or not sent: sudden death
  int64_t MoveTime = -1;  // ms, -1 when not sent
  int32_t Depth = 0;      // iterations, 0: the search's own limit
  int64_t Nodes = 0;      // 0: no node limit
  bool Infinite = false;
  bool Ponder = false;
  int32_t PerftDepth = -1;  // "go perft": no search, a move-path count
};

// SoftMs is the time handed to Think for this move (it starts no iteration
// after 70 % of it); HardMs is the deadline the search is stopped at. -1:
// no limit.
struct TTimeBudget {
  int32_t SoftMs = -1;
  int32_t HardMs = -1;
};

constexpr int32_t SuddenDeathMoves = 30;  // moves the remaining time is spread over
constexpr int32_t MaxMovesToGo = 50;
constexpr int32_t SoftPerHard = 4;       // the hard deadline allows this many soft targets
constexpr int32_t IncShareQuarters = 3;  // of the increment spent on this move
constexpr int32_t MinHardShare = 20;     // per cent of the usable time
constexpr int32_t MaxHardShare = 80;
constexpr int64_t MaxClockMs = 1000000000;  // about 11 days; more is clamped

TTimeBudget PlanTime(const TGoLimits& go, bool blackToMove, int32_t overheadMs);
