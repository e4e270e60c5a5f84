#include <gtest/gtest.h>

#include "apps/zorvi-engine/uci_time.h"

namespace {

TGoLimits Clock(int64_t wtime, int64_t btime, int64_t winc = 0, int64_t binc = 0, int32_t movesToGo = 0) {
  TGoLimits go;
  go.WhiteTime = wtime;
  go.BlackTime = btime;
  go.WhiteInc = winc;
  go.BlackInc = binc;
  go.MovesToGo = movesToGo;
  return go;
}

TEST(PlanTime, UnlimitedWithoutClockOrWhenInfinite) {
  TGoLimits none;
  EXPECT_EQ(PlanTime(none, false, 30).SoftMs, -1);
  EXPECT_EQ(PlanTime(none, false, 30).HardMs, -1);
  TGoLimits infinite = Clock(1000, 1000);
  infinite.Infinite = true;
  EXPECT_EQ(PlanTime(infinite, false, 30).HardMs, -1);
  // Only the opponent's clock: nothing bounds this side.
  EXPECT_EQ(PlanTime(Clock(1000, -1), true, 30).HardMs, -1);
}

TEST(PlanTime, MoveTimeIsTheDeadlineLessTheOverhead) {
  struct Case {
    int64_t moveTime;
    int32_t overhead;
    int32_t hard;
  } cases[] = {{1000, 30, 970}, {1000, 0, 1000}, {40, 30, 20}, {10, 30, 5}, {0, 30, 1}, {1, 30, 1}};
  for (const Case& c : cases) {
    TGoLimits go;
    go.MoveTime = c.moveTime;
    const TTimeBudget b = PlanTime(go, false, c.overhead);
    EXPECT_EQ(b.SoftMs, -1) << c.moveTime;
    EXPECT_EQ(b.HardMs, c.hard) << c.moveTime;
  }
  // With a clock as well, the earlier of the two deadlines holds.
  TGoLimits both = Clock(100, 100);
  both.MoveTime = 5000;
  EXPECT_LT(PlanTime(both, false, 30).HardMs, 100);
}

TEST(PlanTime, ReadsTheSideToMovesClock) {
  const TGoLimits go = Clock(60000, 2000, 0, 0);
  EXPECT_GT(PlanTime(go, false, 30).SoftMs, PlanTime(go, true, 30).SoftMs * 10);
}

TEST(PlanTime, TypicalBudgets) {
  // 1 s + 10 ms: about a thirtieth of the time plus most of the increment.
  TTimeBudget b = PlanTime(Clock(1000, 1000, 10, 10), false, 30);
  EXPECT_EQ(b.SoftMs, 970 / 30 + 7);
  EXPECT_EQ(b.HardMs, 4 * b.SoftMs);
  // The last move before the control may use most, never all, of the time.
  b = PlanTime(Clock(10000, 10000, 0, 0, 1), false, 30);
  EXPECT_EQ(b.HardMs, 9970 * 80 / 100);
  EXPECT_LE(b.SoftMs, b.HardMs);
}

// Whatever the clock, the deadline leaves the overhead (or half the time)
// unused, the soft target is within the deadline, and both are positive.
TEST(PlanTime, NeverPlansBeyondTheClock) {
  const int64_t times[] = {0, 1, 5, 20, 31, 60, 100, 250, 1000, 3000, 60000, 7200000, MaxClockMs, MaxClockMs * 5};
  const int64_t incs[] = {0, 10, 50, 1000, 30000};
  const int32_t togo[] = {0, 1, 2, 3, 10, 40, 1000};
  const int32_t overheads[] = {0, 30, 500};
  for (int64_t t : times)
    for (int64_t inc : incs)
      for (int32_t m : togo)
        for (int32_t o : overheads) {
          const TTimeBudget b = PlanTime(Clock(t, t, inc, inc, m), false, o);
          const int64_t clamped = std::min(t, MaxClockMs);
          const int64_t usable = std::max<int64_t>(clamped - std::min<int64_t>(o, clamped / 2), 1);
          SCOPED_TRACE(testing::Message() << "t=" << t << " inc=" << inc << " togo=" << m << " o=" << o);
          EXPECT_GE(b.SoftMs, 1);
          EXPECT_LE(b.SoftMs, b.HardMs);
          EXPECT_LE(b.HardMs, std::max<int64_t>(usable * MaxHardShare / 100, 1));
        }
}

}  // namespace
