// The think driver's stopping rules, its outside controls and the info text.
#include <atomic>

#include "core/fen.h"
#include "core/notation.h"
#include "core/tick.h"
#include "search/hash_table.h"
#include "search/think.h"
#include "tests/search/search_fixture.h"

namespace {

const char* const Middlegame = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
const char* const Stalemate = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1";
const char* const Checkmated = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1";
// Black is in check and has one move, Kh8-g8.
const char* const SingleReply = "7k/8/6K1/8/8/8/8/7R b - - 0 1";

TEST(ThinkTime, TargetIsSeventyPercentAndTheEasyMoveStopsAtThirtyOfIt) {
  EXPECT_EQ(ThinkTarget(1000), 700);
  EXPECT_EQ(ThinkTarget(-1), 86400000);
  EXPECT_EQ(ThinkTarget(1), 1);  // 0.7 rounds up
  EXPECT_EQ(IterationDeadline(1000, 700, EasyFactor), 1210);
  EXPECT_EQ(IterationDeadline(1000, 700, FullFactor), 1700);
  EXPECT_EQ(IterationDeadline(0xFFFFFF00u, 700, FullFactor), int64_t(0xFFFFFF00u) + 700);
}

TEST(ThinkDriver, MaxDepthTwoRunsTwoIterations) {
  TSetUp s = SetUpPosition(Middlegame);
  s.List->Think(-1, 2, 0, s.Side, false);
  EXPECT_EQ(s.List->IterDepth, 2);
  EXPECT_FALSE(s.List->StopRequest);
  EXPECT_EQ(s.List->Count, 0);
  EXPECT_NE(s.List->PrincipalVar.MoveAt(0), 0u);
}

TEST(ThinkDriver, OutOfRangeDepthsMeanFortyIterations) {
  for (int depth : {0, -3, 41}) {
    TSetUp s = SetUpPosition(Stalemate);
    EXPECT_EQ(s.List->Think(-1, depth, 0, s.Side, false), -1);
    EXPECT_EQ(s.List->IterDepth, 40) << depth;
    EXPECT_EQ(s.List->PrincipalVar.Length(), 0);
  }
  TSetUp s = SetUpPosition(Checkmated);
  EXPECT_EQ(s.List->Think(-1, 5, 1500, s.Side, false), -10000);
  EXPECT_EQ(s.List->RootMoveCount, -1);
  EXPECT_EQ(s.List->PrincipalVar.Length(), 0);
}

TEST(ThinkDriver, WithALevelASingleLegalMoveStopsAfterTheThirdIteration) {
  TSetUp s = SetUpPosition(SingleReply);
  s.List->Think(-1, 0, 2300, s.Side, false);
  EXPECT_EQ(s.List->RootMoveCount, 1);
  EXPECT_LE(s.List->IterDepth, 3);
  EXPECT_EQ(CoordMoveText(s.List->PrincipalVar.MoveAt(0)), "h8g8");
}

TEST(ThinkDriver, WithALevelAMateForTheEngineStopsTheThink) {
  TSetUp s = SetUpPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(s.List->Think(-1, 0, 2300, s.Side, false), 9999);
  EXPECT_EQ(s.List->IterDepth, 3);
}

// At full strength a deadline (a fixed move time) stops on a decided move as
// a clock does; a think without one goes on to its depth.
TEST(ThinkDriver, UnderADeadlineAMateOrASingleMoveStopsAFullStrengthThink) {
  for (const char* fen : {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", SingleReply}) {
    for (const int32_t deadline : {1 << 30, -1}) {
      TSetUp s = SetUpPosition(fen);
      TFakeClock::Now = 0;
      TFakeClock::Step = 0;
      s.List->Clock = TFakeClock::Read;
      s.List->HardLimitMs = deadline;
      s.List->Think(-1, 6, 0, s.Side, false);
      EXPECT_EQ(s.List->IterDepth, deadline < 0 ? 6 : 3) << fen << " " << deadline;
      EXPECT_FALSE(s.List->Aborted);
    }
  }
}

TEST(ThinkDriver, AMateAgainstTheEngineDoesNotStopIt) {
  // Black is mated by Qg7 or Qh7 whatever it plays; the budget ends the think.
  TSetUp s = SetUpPosition("7k/p7/5KQ1/8/8/8/8/8 b - - 0 1");
  const int32_t score = s.List->Think(-1, 0, 1500, s.Side, false);
  EXPECT_LT(score, -9000);
  EXPECT_GT(s.List->IterDepth, 3);
}

TEST(ThinkDriver, TheNodeBudgetOfLevel1000EndsTheSecondIteration) {
  TSetUp s = SetUpPosition("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  s.List->Think(-1, 0, 1000, s.Side, false);
  EXPECT_EQ(s.List->NodeBudget, 500);
  EXPECT_EQ(s.List->IterDepth, 2);
  EXPECT_TRUE(s.List->StopRequest);
  EXPECT_GE(s.List->Nodes, 500);
  EXPECT_NE(s.List->PrincipalVar.MoveAt(0), 0u);
}

TEST(ThinkDriver, LevelZeroHasNoBudgetAndNoNoise) {
  TSetUp s = SetUpPosition(Middlegame);
  s.List->Think(-1, 3, 0, s.Side, false);
  EXPECT_EQ(s.List->IterDepth, 3);
  EXPECT_FALSE(s.List->StopRequest);
  EXPECT_GT(s.List->Nodes, 500);
}

// Each clock reading advances 100 ms: iteration k ends at k * 100.
int IterationsWithClock(const char* fen, int32_t timeMs) {
  TSetUp s = SetUpPosition(fen);
  TFakeClock::Now = 0;
  TFakeClock::Step = 100;
  s.List->Clock = TFakeClock::Read;
  s.List->Think(timeMs, 0, 0, s.Side, false);
  return s.List->IterDepth;
}

TEST(ThinkDriver, TimedThinksStopAtThirtyOrOneHundredPercentOfTheTarget) {
  // A free queen: the easy move stays first, so 210 ms end the think.
  EXPECT_EQ(IterationsWithClock("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", 1000), 3);
  // No easy move: 700 ms.
  EXPECT_EQ(IterationsWithClock(Middlegame, 1000), 7);
}

TEST(ThinkDriver, TheStackAndTheTableAgeAreKeptOrAdvanced) {
  TSetUp s = SetUpPosition(Middlegame);
  const int32_t age = HashTable.Age;
  s.List->Think(-1, 2, 0, s.Side, true);
  EXPECT_EQ(HashTable.Age, age);
  s.List->Think(-1, 2, 0, s.Side, false);
  EXPECT_EQ(HashTable.Age, (age + 1) % AgeCount);
  EXPECT_EQ(s.List->PushLimit, GameLimit);
}

TEST(InfoText, ShowsScoresFromWhitesSideWhenAsked) {
  TSetUp s = SetUpPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  TChessBoardList& l = *s.List;
  TFakeClock::Now = 10000;
  TFakeClock::Step = 0;
  l.Clock = TFakeClock::Read;
  l.StartTick = 10000 - 310;
  l.IterDepth = 4;
  l.IterScore = 120;
  l.Nodes = 870;
  l.Level = 1800;
  l.RootSide = 1;
  l.RootCount = 0;
  l.WhiteView = true;
  l.PrincipalVar.Clear();
  l.PrincipalVar.InitPly(1);
  l.PrincipalVar.Update(1, LegalMove(*l.Current, "g1f3", 0));
  l.PrincipalVar.Update(0, LegalMove(*l.Current, "e7e5", 1));
  EXPECT_EQ(l.InfoText(), "4 -120 31 870 [1800 ELO] e5. Nf3");
  l.WhiteView = false;
  l.Level = 0;
  EXPECT_EQ(l.InfoText().substr(0, 13), "4 120 31 870 ");
}

// The outside controls.
struct TStopAfter {
  std::atomic<bool>* Signal;
  int Calls;
};
void StopOnProgress(void* context, const TChessBoardList&, bool) {
  auto* s = static_cast<TStopAfter*>(context);
  if (++s->Calls == 3) s->Signal->store(true);
}

TEST(OutsideControl, UnusedControlsChangeNothing) {
  TSetUp a = SetUpPosition(Middlegame);
  a.List->Think(-1, 5, 0, a.Side, false);
  TSetUp b = SetUpPosition(Middlegame);
  std::atomic<bool> never{false};
  b.List->StopSignal = &never;
  b.List->HardLimitMs = 1 << 30;
  b.List->NodeLimit = 1 << 30;
  b.List->Think(-1, 5, 0, b.Side, false);
  EXPECT_EQ(a.List->Nodes, b.List->Nodes);
  EXPECT_EQ(a.List->PrincipalVar.MoveAt(0), b.List->PrincipalVar.MoveAt(0));
  EXPECT_FALSE(b.List->Aborted);
}

TEST(OutsideControl, AStopRequestUnwindsAndKeepsALegalMove) {
  TSetUp s = SetUpPosition(Middlegame);
  std::atomic<bool> stop{false};
  TStopAfter state{&stop, 0};
  s.List->StopSignal = &stop;
  s.List->OnProgress = {StopOnProgress, &state};
  s.List->Think(-1, 0, 0, s.Side, false);  // would run 40 iterations
  EXPECT_TRUE(s.List->Aborted);
  EXPECT_EQ(s.List->Count, 0);
  EXPECT_EQ(s.List->PushLimit, GameLimit);
  const TMove best = s.List->PrincipalVar.MoveAt(0);
  EXPECT_NE(LegalMove(*s.List->Current, CoordMoveText(best), s.Side), 0u);
}

TEST(OutsideControl, AHardDeadlineEndsAnUnlimitedThink) {
  TSetUp s = SetUpPosition(Middlegame);
  TFakeClock::Now = 0;
  TFakeClock::Step = 1;
  s.List->Clock = TFakeClock::Read;
  s.List->HardLimitMs = 5;
  s.List->Think(-1, 0, 0, s.Side, false);
  EXPECT_TRUE(s.List->Aborted);
  EXPECT_EQ(s.List->Count, 0);
  EXPECT_NE(s.List->PrincipalVar.MoveAt(0), 0u);
  EXPECT_LT(s.List->IterDepth, 40);
}

// A long analysis passes 2^31 nodes: the count goes on, and a limit beyond
// it is met exactly.
TEST(OutsideControl, NodesAreCountedPastTheThirtyTwoBitEnd) {
  constexpr int64_t Start = INT32_MAX - 100;
  int64_t searched[2] = {};
  for (const int64_t first : {int64_t(0), Start}) {
    TSetUp s = SetUpPosition(Middlegame);
    TChessBoardList& l = *s.List;
    l.RootCount = l.Count;
    l.MaxPly = 12;
    l.ClearKillers();
    HashTable.NewSearch();
    l.Nodes = first;
    l.AlphaBeta(3, -Infinity, Infinity, s.Side, false, 0);
    EXPECT_FALSE(l.Aborted);
    searched[first != 0] = l.Nodes - first;
  }
  EXPECT_GT(Start + searched[1], int64_t(INT32_MAX));
  EXPECT_EQ(searched[1], searched[0]);

  TSetUp s = SetUpPosition(Middlegame);
  s.List->NodeLimit = Start + 1000;
  s.List->RootCount = s.List->Count;
  s.List->MaxPly = 12;
  s.List->Nodes = Start;
  s.List->AlphaBeta(3, -Infinity, Infinity, s.Side, false, 0);
  EXPECT_TRUE(s.List->Aborted);
  EXPECT_EQ(s.List->Nodes, Start + 1000);
}

TEST(OutsideControl, ANodeLimitIsMetExactly) {
  for (const int32_t limit : {1, 777, 50000}) {
    TSetUp s = SetUpPosition(Middlegame);
    s.List->NodeLimit = limit;
    s.List->Think(-1, 0, 0, s.Side, false);
    EXPECT_EQ(s.List->Nodes, limit);
    EXPECT_TRUE(s.List->Aborted);
    EXPECT_EQ(s.List->Count, 0);
    EXPECT_NE(LegalMove(*s.List->Current, CoordMoveText(s.List->PrincipalVar.MoveAt(0)), s.Side), 0u) << limit;
  }
}

TEST(OutsideControl, AStopBeforeAnyRootMoveEndsStillGivesAMove) {
  TSetUp s = SetUpPosition(Middlegame);
  std::atomic<bool> stop{true};
  s.List->StopSignal = &stop;
  s.List->Think(-1, 0, 0, s.Side, false);
  EXPECT_TRUE(s.List->Aborted);
  EXPECT_EQ(s.List->Count, 0);
  EXPECT_NE(LegalMove(*s.List->Current, CoordMoveText(s.List->PrincipalVar.MoveAt(0)), s.Side), 0u);
}

}  // namespace
