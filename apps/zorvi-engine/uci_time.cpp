#include "apps/zorvi-engine/uci_time.h"

#include <algorithm>

namespace {

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// From the side's clock: spread the usable time over the moves to go, add
// most of the increment, and never plan to use more than a share of what
// is left, so a slow iteration cannot lose on time.
TTimeBudget ClockBudget(int64_t remaining, int64_t inc, int32_t movesToGo, int64_t overhead) {
  remaining = Clamp(remaining, 0, MaxClockMs);
  inc = Clamp(inc, 0, MaxClockMs);
  const int64_t reserve = std::min(overhead, remaining / 2);
  const int64_t usable = std::max<int64_t>(remaining - reserve, 1);
  const int64_t horizon = movesToGo > 0 ? std::min(movesToGo, MaxMovesToGo) : SuddenDeathMoves;
  const int64_t share = Clamp(200 / horizon, MinHardShare, MaxHardShare);
  const int64_t cap = usable * share / 100;
  int64_t soft = usable / horizon + inc * IncShareQuarters / 4;
  const int64_t hard = std::max<int64_t>(std::min(soft * SoftPerHard, cap), 1);
  soft = Clamp(soft, 1, hard);
  return {int32_t(soft), int32_t(hard)};
}

}  // namespace

TTimeBudget PlanTime(const TGoLimits& go, bool blackToMove, int32_t overheadMs) {
  TTimeBudget budget;
  if (go.Infinite) return budget;
  const int64_t overhead = std::max<int32_t>(overheadMs, 0);
  const int64_t remaining = blackToMove ? go.BlackTime : go.WhiteTime;
  if (remaining >= 0) budget = ClockBudget(remaining, blackToMove ? go.BlackInc : go.WhiteInc, go.MovesToGo, overhead);
  if (go.MoveTime >= 0) {
    // The whole of the given time, less the expected lag: no soft target.
    const int64_t t = Clamp(go.MoveTime, 0, MaxClockMs);
    const int32_t hard = int32_t(std::max<int64_t>(t - std::min(overhead, t / 2), 1));
    budget.SoftMs = -1;
    budget.HardMs = budget.HardMs < 0 ? hard : std::min(budget.HardMs, hard);
  }
  return budget;
}
