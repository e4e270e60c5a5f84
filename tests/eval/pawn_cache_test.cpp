/*
 * Checks the pawn cache, a table of slots addressed by a two-word key, first through Store and
 * Probe alone and then through EvaluatePawns, which fills and reads it. The direct tests store a
 * hand-made summary and probe with the same or slightly changed keys. The later ones take their
 * keys from a real board's pawn hashes and compare cached summaries with computed ones. The tests
 * share the evaluator that TestEvaluator returns, and several of them need its cache to be empty
 * on entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "eval/pawn_cache.h"
#include "eval/pawn_structure.h"
#include "tests/eval/eval_test_position.h"

namespace {

// The values are nonzero and all different, so two fields swapped or one dropped on the way
// through a slot would show up in the comparison.
TPawnInfo SampleInfo() {
  TPawnInfo info{};
  info.EgScore = -2048;
  info.MgScore = 2047;
  info.Closedness = 3;
  info.WhitePassers = 0xABCDEF;
  info.BlackPassers = 0x123456;
  info.WhitePawnFiles = 0xA5;
  info.BlackPawnFiles = 0x5A;
  info.LightRams = 15;
  info.DarkRams = 7;
  info.SpanFlags = 2;
  info.WingInfo = 0x7A5A5;
  return info;
}

// Compares raw bytes, so a field added to TPawnInfo is covered without a change here. Padding
// would count too, which is why summaries start from {}.
bool SameInfo(const TPawnInfo& a, const TPawnInfo& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SlotIsClear(const TPawnSlot& slot) {
  const TPawnSlot clear{};
  return std::memcmp(&slot, &clear, sizeof slot) == 0;
}

TEST_F(EvalTest, StoredSummaryComesBackWhole) {
  const TPawnInfo info = SampleInfo();
  TestEvaluator().PawnCache.Store(0x12340005, 0xDEADBEEF, info);
  TPawnInfo out{};
  ASSERT_TRUE(TestEvaluator().PawnCache.Probe(0x12340005, 0xDEADBEEF, out));
  EXPECT_TRUE(SameInfo(out, info));
}

// Each miss changes one part of the stored key: 0x1234 to 0x1235 in the high half keeps the slot
// but fails the check, while 5 to 6 in the low bits looks in a slot that was never filled.
TEST_F(EvalTest, ProbeMissesOnEitherKeyWord) {
  TestEvaluator().PawnCache.Store(0x12340005, 0xDEADBEEF, SampleInfo());
  TPawnInfo out{};
  EXPECT_FALSE(TestEvaluator().PawnCache.Probe(0x12350005, 0xDEADBEEF, out));  // other high bits of key A
  EXPECT_FALSE(TestEvaluator().PawnCache.Probe(0x12340005, 0xDEADBEEE, out));  // other check word
  EXPECT_FALSE(TestEvaluator().PawnCache.Probe(0x12340006, 0xDEADBEEF, out));  // other slot
  // Bits 14 and 15 of key A are neither index nor check bits.
  EXPECT_TRUE(TestEvaluator().PawnCache.Probe(0x1234C005, 0xDEADBEEF, out));
}

TEST_F(EvalTest, FreshCacheHoldsNothing) {
  TPawnInfo out{};
  EXPECT_FALSE(TestEvaluator().PawnCache.Probe(0x12340005, 0xDEADBEEF, out));
  // ASSERT ends the test at the first slot in use instead of reporting thousands of them.
  for (uint32_t i = 0; i < PawnCacheSlots; ++i) ASSERT_TRUE(SlotIsClear(TestEvaluator().PawnCache.Slots[i])) << i;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(TestEvaluator().PawnCache.Slots) % 256, 0u);
}

TEST_F(EvalTest, SlotZeroIsWrittenButNeverHits) {
  TestEvaluator().PawnCache.Store(0x56780000, 0xCAFEF00D, SampleInfo());
  // Reading the slot directly shows that Store did write it, so the miss below comes from Probe.
  EXPECT_EQ(TestEvaluator().PawnCache.Slots[0].KeyB, 0xCAFEF00Du);
  TPawnInfo out{};
  EXPECT_FALSE(TestEvaluator().PawnCache.Probe(0x56780000, 0xCAFEF00D, out));
}

// The slot holds the summary as it is: scores and ram counts of any size
// come back whole.
TEST_F(EvalTest, SummaryOfAnySizeComesBackWhole) {
  struct TCase {
    int32_t EgScore, MgScore, LightRams, DarkRams;
  };
  // The first two rows sit on the limits of signed 12-bit scores and 4-bit counts; each later row
  // steps one past a single limit, such as 2048 or 16.
  const TCase cases[] = {
      {2047, -2048, 15, 15}, {-2048, 2047, 0, 0}, {2048, 0, 0, 0}, {-2049, 0, 0, 0},
      {0, 2048, 0, 0},       {0, -2049, 0, 0},    {0, 0, 16, 0},   {0, 0, 0, 16},
  };
  for (const TCase& c : cases) {
    TPawnInfo info = SampleInfo();
    info.EgScore = c.EgScore;
    info.MgScore = c.MgScore;
    info.LightRams = c.LightRams;
    info.DarkRams = c.DarkRams;
    // The key is the same for all rows, so each Store must also replace the summary of the row
    // before.
    TestEvaluator().PawnCache.Store(0x00010101, 0x01020304, info);
    TPawnInfo out{};
    EXPECT_TRUE(TestEvaluator().PawnCache.Probe(0x00010101, 0x01020304, out)) << c.EgScore << " " << c.MgScore;
    EXPECT_TRUE(SameInfo(out, info)) << c.EgScore << " " << c.MgScore;
  }
}

// Eight supported white passers on the seventh rank score far above 2047
// in the endgame: that summary too is cached, and read back as computed.
TEST_F(EvalTest, EvaluatePawnsCachesAnOutsizedStructure) {
  const TPosition p = Position("8/PPPPPPPP/8/3k4/8/8/8/K7 w - - 0 1");
  TPawnInfo first{}, second{};
  EvaluatePawns(TestEvaluator().PawnCache, p.Board, first);
  // Guards the premise: with a smaller score the test would pass without trying an outsized value.
  EXPECT_GT(first.EgScore, 2047);
  TPawnInfo probed{};
  EXPECT_TRUE(TestEvaluator().PawnCache.Probe(p.Board.PawnHashA, p.Board.PawnHashB, probed));
  EXPECT_TRUE(SameInfo(first, probed));
  EvaluatePawns(TestEvaluator().PawnCache, p.Board, second);
  EXPECT_TRUE(SameInfo(first, second));
}

TEST_F(EvalTest, EvaluatePawnsFillsAndThenReadsTheCache) {
  const TPosition p = Position("r1bqkbnr/pp1p1ppp/2n5/2p1p3/4P3/2P2N2/PP1P1PPP/RNBQKB1R w KQkq - 0 1");
  TPawnInfo out{};
  ASSERT_FALSE(TestEvaluator().PawnCache.Probe(p.Board.PawnHashA, p.Board.PawnHashB, out));
  TPawnInfo computed{};
  EvaluatePawns(TestEvaluator().PawnCache, p.Board, computed);
  ASSERT_TRUE(TestEvaluator().PawnCache.Probe(p.Board.PawnHashA, p.Board.PawnHashB, out));
  EXPECT_TRUE(SameInfo(out, computed));
  // A hit is what a fresh computation gives.
  TPawnInfo fresh{};
  ComputePawnInfo(p.Board, fresh);
  EXPECT_TRUE(SameInfo(fresh, computed));
  // And a slot rewritten under the same key by other contents is believed.
  TPawnInfo other = computed;
  // The extra point marks the stored copy: a recomputation would return computed.MgScore without
  // it, so the last check can pass only on a cache read.
  other.MgScore += 1;
  TestEvaluator().PawnCache.Store(p.Board.PawnHashA, p.Board.PawnHashB, other);
  TPawnInfo read{};
  EvaluatePawns(TestEvaluator().PawnCache, p.Board, read);
  EXPECT_EQ(read.MgScore, computed.MgScore + 1);
}

TEST_F(EvalTest, PawnlessPositionLeavesTheCacheUntouched) {
  const TPosition p = Position("4k3/8/8/8/8/8/8/RN2K3 w - - 0 1");
  TPawnInfo info{};
  // A stale value that must be gone afterwards, which shows that the whole summary is overwritten
  // even when there are no pawns.
  info.EgScore = 99;
  EvaluatePawns(TestEvaluator().PawnCache, p.Board, info);
  TPawnInfo expected{};
  expected.SpanFlags = 1;
  expected.WingInfo = 0x700;
  expected.WhiteShelter = expected.BlackShelter = ShelterBesideBoard;
  EXPECT_TRUE(SameInfo(info, expected));
  // Scans the slots because a probe could not reveal a write to slot 0, which never hits.
  for (uint32_t i = 0; i < PawnCacheSlots; ++i) ASSERT_TRUE(SlotIsClear(TestEvaluator().PawnCache.Slots[i])) << i;
}

}  // namespace
