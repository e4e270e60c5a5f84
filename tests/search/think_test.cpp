// The think driver's stopping rules, its outside controls and the progress text.
#include <atomic>
#include <optional>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/notation.h"
#include "core/tick.h"
#include "search/hash_table.h"
#include "search/think.h"
#include "tests/search/engine_probe.h"
#include "tests/search/search_fixture.h"

namespace {

const char* const Middlegame = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
const char* const Stalemate = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1";
const char* const Checkmated = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1";
// Black is in check and has one move, Kh8-g8.
const char* const SingleReply = "7k/8/6K1/8/8/8/8/7R b - - 0 1";

// The easy deadline is 1000 + 0.3 * 700 = 1210, the full one 1000 + 700. The last case starts 256
// ms below the 32-bit wrap, so the deadline has to be a 64-bit sum that runs past it.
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
  const TThinkResult r = s.Think(DepthLimits(2));
  EXPECT_EQ(r.Depth, 2);
  EXPECT_EQ(r.End, TThinkEnd::Finished);
  EXPECT_EQ(s.List->Count(), 0);
  EXPECT_NE(r.Move, NoMove);
  ASSERT_FALSE(r.Line.Empty());
  EXPECT_EQ(r.Line[0], r.Move);
  EXPECT_GT(r.Nodes, 0);
}

// A position without moves makes forty iterations cheap. Stalemate scores -1, a small offset from
// zero, while a mated side scores its ply minus 10000, hence -10000 at the root.
TEST(ThinkDriver, OutOfRangeDepthsMeanFortyIterations) {
  for (int depth : {0, -3, 41}) {
    TSetUp s = SetUpPosition(Stalemate);
    const TThinkResult r = s.Think(DepthLimits(depth));
    EXPECT_EQ(r.Score, -1);
    EXPECT_EQ(r.Depth, 40) << depth;
    EXPECT_TRUE(r.Line.Empty());
    EXPECT_EQ(r.Move, NoMove);
  }
  TSetUp s = SetUpPosition(Checkmated);
  const TThinkResult r = s.Think(DepthLimits(5, 1500));
  EXPECT_EQ(r.Score, -10000);
  EXPECT_TRUE(r.Line.Empty());
  EXPECT_EQ(r.Move, NoMove);
}

TEST(ThinkDriver, WithALevelASingleLegalMoveStopsAfterTheThirdIteration) {
  TSetUp s = SetUpPosition(SingleReply);
  const TThinkResult r = s.Think(DepthLimits(0, 2300));
  EXPECT_LE(r.Depth, 3);
  EXPECT_EQ(CoordMoveText(r.Move), "h8g8");
}

// The mate is one ply deep, 10000 - 1 = 9999, and is there from the first iteration, but the stop
// takes effect only after the third.
TEST(ThinkDriver, WithALevelAMateForTheEngineStopsTheThink) {
  TSetUp s = SetUpPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  const TThinkResult r = s.Think(DepthLimits(0, 2300));
  EXPECT_EQ(r.Score, 9999);
  EXPECT_EQ(r.Depth, 3);
}

// At full strength a deadline (a fixed move time) stops on a decided move as
// a clock does; a think without one goes on to its depth.
TEST(ThinkDriver, UnderADeadlineAMateOrASingleMoveStopsAFullStrengthThink) {
  for (const char* fen : {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", SingleReply}) {
    for (const int32_t deadline : {1 << 30, -1}) {
      TSetUp s = SetUpPosition(fen);
      TFakeClock::Now = 0;
      // A clock that stands still never reaches 1 << 30, so stopping at depth 3 comes from having
      // a deadline at all; -1 means none, and the think runs to depth 6.
      TFakeClock::Step = 0;
      TThinkLimits limits = DepthLimits(6);
      limits.Clock = TFakeClock::Read;
      limits.HardLimitMs = deadline;
      const TThinkResult r = s.Think(limits);
      EXPECT_EQ(r.Depth, deadline < 0 ? 6 : 3) << fen << " " << deadline;
      EXPECT_EQ(r.End, TThinkEnd::Finished);
    }
  }
}

TEST(ThinkDriver, AMateAgainstTheEngineDoesNotStopIt) {
  // Black is mated by Qg7 or Qh7 whatever it plays; the budget ends the think.
  TSetUp s = SetUpPosition("7k/p7/5KQ1/8/8/8/8/8 b - - 0 1");
  // Black's king has no square, but the a7 pawn can go to a6 or a5, so the stop for a single legal
  // move does not apply. Mated at ply 2, Black scores 2 - 10000 = -9998.
  const TThinkResult r = s.Think(DepthLimits(0, 1500));
  EXPECT_LT(r.Score, -9000);
  EXPECT_GT(r.Depth, 3);
}

// Keeps the last progress report.
class TLastProgress : public TThinkListener {
 public:
  // The copy includes the Root and Line pointers but not what they point to, so the tests read
  // just its numbers after the think.
  void OnProgress(const TThinkProgress& progress, bool) override {
    Last = progress;
    ++Calls;
  }
  TThinkProgress Last;
  int Calls = 0;
};

TEST(ThinkDriver, TheNodeBudgetOfLevel1000EndsTheSecondIteration) {
  TSetUp s = SetUpPosition("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  TLastProgress progress;
  const TThinkResult r = s.Think(DepthLimits(0, 1000), &progress);
  ASSERT_GT(progress.Calls, 0);
  EXPECT_EQ(progress.Last.NodeBudget, 500);
  EXPECT_EQ(progress.Last.Level, 1000);
  EXPECT_EQ(r.Depth, 2);
  // Running out of a level's budget counts as a finished think, not as NodeLimit, and the count
  // may go beyond 500, whereas limits.NodeLimit is met to the node.
  EXPECT_EQ(r.End, TThinkEnd::Finished);
  EXPECT_GE(r.Nodes, 500);
  EXPECT_NE(r.Move, NoMove);
}

TEST(ThinkDriver, LevelZeroHasNoBudgetAndNoNoise) {
  TSetUp s = SetUpPosition(Middlegame);
  const TThinkResult r = s.Think(DepthLimits(3));
  EXPECT_EQ(r.Depth, 3);
  EXPECT_EQ(r.End, TThinkEnd::Finished);
  EXPECT_GT(r.Nodes, 500);
}

// Each clock reading advances 100 ms: iteration k ends at k * 100.
int IterationsWithClock(const char* fen, int32_t timeMs) {
  TSetUp s = SetUpPosition(fen);
  TFakeClock::Now = 0;
  TFakeClock::Step = 100;
  TThinkLimits limits;
  limits.TimeMs = timeMs;
  limits.Clock = TFakeClock::Read;
  return s.Think(limits).Depth;
}

// A budget of 1000 ms has a target of 700. The easy deadline of 210 is passed at the third
// iteration, at 300 ms; the full one is reached exactly at the seventh, so equality stops too. An
// extra clock reading in the think would shift both counts.
TEST(ThinkDriver, TimedThinksStopAtThirtyOrOneHundredPercentOfTheTarget) {
  // A free queen: the easy move stays first, so 210 ms end the think.
  EXPECT_EQ(IterationsWithClock("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", 1000), 3);
  // No easy move: 700 ms.
  EXPECT_EQ(IterationsWithClock(Middlegame, 1000), 7);
}

TEST(ThinkDriver, TheTableAgeIsKeptOrAdvanced) {
  TSetUp s = SetUpPosition(Middlegame);
  const int32_t age = s.Engine->Table().Age;
  TThinkLimits keep = DepthLimits(2);
  keep.KeepTable = true;
  s.Think(keep);
  EXPECT_EQ(s.Engine->Table().Age, age);
  s.Think(DepthLimits(2));
  EXPECT_EQ(s.Engine->Table().Age, (age + 1) % AgeCount);
}

TEST(ProgressText, ShowsScoresFromWhitesSideWhenAsked) {
  TSetUp s = SetUpPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  const TChessBoard& root = s.List->Current();
  TChessBoard after = root;
  const TMove e5 = LegalMove(root, "e7e5", 1);
  MakeMove(after, e5);
  const TMove line[3] = {e5, LegalMove(after, "g1f3", 0), NoMove};
  TFakeClock::Now = 10000;
  TFakeClock::Step = 0;
  TThinkProgress p;
  p.Clock = TFakeClock::Read;
  p.StartTick = 10000 - 310;
  p.Depth = 4;
  p.Score = 120;
  p.Nodes = 870;
  p.Level = 1800;
  p.Side = Black;
  p.Root = &root;
  p.Line = line;
  // Black's 120 is -120 for White, and 10000 - 9690 = 310 ms prints as 31 hundredths of a second.
  EXPECT_EQ(ProgressText(p, true), "4 -120 31 870 [1800 ELO] e5. Nf3");
  p.Level = 0;
  EXPECT_EQ(ProgressText(p, false).substr(0, 13), "4 120 31 870 ");
}

// The outside controls: a listener that raises the stop signal on its third
// call.
class TStopAfter : public TThinkListener {
 public:
  void OnProgress(const TThinkProgress&, bool) override {
    // Raising the signal from the report itself, not from a second thread, puts the stop at the
    // same report in each run.
    if (++Calls == 3) Signal.store(true);
  }
  std::atomic<bool> Signal{false};
  int Calls = 0;
};

TEST(OutsideControl, UnusedControlsChangeNothing) {
  TSetUp a = SetUpPosition(Middlegame);
  const TThinkResult plain = a.Think(DepthLimits(5));
  // A second engine is needed: the table filled by the first think could change the node count of
  // a repeat.
  TSetUp b = SetUpPosition(Middlegame);
  std::atomic<bool> never{false};
  TThinkLimits limits = DepthLimits(5);
  limits.Stop = &never;
  limits.HardLimitMs = 1 << 30;
  limits.NodeLimit = 1 << 30;
  const TThinkResult controlled = b.Think(limits);
  EXPECT_EQ(plain.Nodes, controlled.Nodes);
  EXPECT_EQ(plain.Line, controlled.Line);
  EXPECT_EQ(controlled.End, TThinkEnd::Finished);
}

TEST(OutsideControl, AStopRequestUnwindsAndKeepsALegalMove) {
  TSetUp s = SetUpPosition(Middlegame);
  TStopAfter stopper;
  TThinkLimits limits;
  limits.Stop = &stopper.Signal;
  const TThinkResult r = s.Think(limits, &stopper);  // would run 40 iterations
  EXPECT_EQ(r.End, TThinkEnd::Stopped);
  // A count of 0 means that the moves made on the stack were taken back during the unwinding, so
  // Current() is the root again.
  EXPECT_EQ(s.List->Count(), 0);
  EXPECT_NE(LegalMove(s.List->Current(), CoordMoveText(r.Move), s.Side), 0u);
}

TEST(OutsideControl, AHardDeadlineEndsAnUnlimitedThink) {
  TSetUp s = SetUpPosition(Middlegame);
  TFakeClock::Now = 0;
  // One reading is one millisecond, so the deadline of 5 passes after a handful of readings,
  // whatever the speed of the machine.
  TFakeClock::Step = 1;
  TThinkLimits limits;
  limits.Clock = TFakeClock::Read;
  limits.HardLimitMs = 5;
  const TThinkResult r = s.Think(limits);
  EXPECT_EQ(r.End, TThinkEnd::TimeLimit);
  EXPECT_EQ(s.List->Count(), 0);
  EXPECT_NE(r.Move, NoMove);
  EXPECT_LT(r.Depth, 40);
}

// A long analysis passes 2^31 nodes: the count goes on, and a limit beyond
// it is met exactly.
TEST(OutsideControl, NodesAreCountedPastTheThirtyTwoBitEnd) {
  // The start is 2147483547, so the 101st node passes INT32_MAX.
  constexpr int64_t Start = INT32_MAX - 100;
  int64_t searched[2] = {};
  for (const int64_t first : {int64_t(0), Start}) {
    TSetUp s = SetUpPosition(Middlegame);
    TEngineProbe::AsRoot(*s.Engine, *s.List, s.Side);
    s.Engine->Table().NewSearch();
    TEngineProbe::Nodes(*s.Engine) = first;
    TEngineProbe::AlphaBeta(*s.Engine, 3, -Infinity, Infinity, s.Side, 0);
    EXPECT_FALSE(TEngineProbe::Aborted(*s.Engine));
    searched[first != 0] = TEngineProbe::Nodes(*s.Engine) - first;
  }
  EXPECT_GT(Start + searched[1], int64_t(INT32_MAX));
  // Both runs search the same position with fresh engines, so a difference would mean that the
  // size of the count affects the search.
  EXPECT_EQ(searched[1], searched[0]);

  TSetUp s = SetUpPosition(Middlegame);
  TEngineProbe::AsRoot(*s.Engine, *s.List, s.Side);
  // This limit is 900 nodes past INT32_MAX, and the depth-3 search must need more than 1000 nodes
  // for it to bite.
  TEngineProbe::NodeLimit(*s.Engine) = Start + 1000;
  TEngineProbe::Nodes(*s.Engine) = Start;
  TEngineProbe::AlphaBeta(*s.Engine, 3, -Infinity, Infinity, s.Side, 0);
  EXPECT_TRUE(TEngineProbe::Aborted(*s.Engine));
  EXPECT_EQ(TEngineProbe::Nodes(*s.Engine), Start + 1000);
}

TEST(OutsideControl, ANodeLimitIsMetExactly) {
  // With a limit of 1 there is no room to search the root moves, yet a legal move must still come
  // back.
  for (const int32_t limit : {1, 777, 50000}) {
    TSetUp s = SetUpPosition(Middlegame);
    TThinkLimits limits;
    limits.NodeLimit = limit;
    const TThinkResult r = s.Think(limits);
    EXPECT_EQ(r.Nodes, limit);
    EXPECT_EQ(r.End, TThinkEnd::NodeLimit);
    EXPECT_EQ(s.List->Count(), 0);
    EXPECT_NE(LegalMove(s.List->Current(), CoordMoveText(r.Move), s.Side), 0u) << limit;
  }
}

TEST(OutsideControl, AStopBeforeAnyRootMoveEndsStillGivesAMove) {
  TSetUp s = SetUpPosition(Middlegame);
  std::atomic<bool> stop{true};
  TThinkLimits limits;
  limits.Stop = &stop;
  const TThinkResult r = s.Think(limits);
  EXPECT_EQ(r.End, TThinkEnd::Stopped);
  EXPECT_EQ(s.List->Count(), 0);
  EXPECT_NE(LegalMove(s.List->Current(), CoordMoveText(r.Move), s.Side), 0u);
}

// A full-strength think without book on a node budget, from a FEN and the
// moves after it: what a review asks of an engine of its own.
TEST(ThinkAt, ThinksOnTheGameAfterTheMoves) {
  SearchStartup();
  // This engine keeps its default generator while SetUpPosition seeds its own, so the equal lines
  // and scores below also need a full-strength think not to depend on it.
  auto engine = TEngine::Create(SearchTableMB);
  const std::optional<TThinkResult> r = engine->ThinkAt("", "e2e4 e7e5 g1f3", 20000);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->Nodes, 20000);
  EXPECT_EQ(r->End, TThinkEnd::NodeLimit);
  TSetUp s = SetUpPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_NE(LegalMove(s.List->Current(), CoordMoveText(r->Move), Black), 0u);
  // The same think on a stack set up the same way.
  Colour side;
  // SetGame replaces the single position with the game reached through its moves, on an engine
  // that has not thought yet, so its table is as fresh as the first engine's was. Think takes
  // s.Side, set from the FEN above; it agrees, as Black is to move after three plies.
  ASSERT_TRUE(s.List->SetGame("", "e2e4 e7e5 g1f3", side));
  TThinkLimits limits;
  limits.NodeLimit = 20000;
  const TThinkResult same = s.Think(limits);
  EXPECT_TRUE(same.Line == r->Line);
  EXPECT_EQ(same.Score, r->Score);
  // A refused position or move gives no think.
  EXPECT_FALSE(engine->ThinkAt("", "e2e4 e2e4", 1000).has_value());
  EXPECT_FALSE(engine->ThinkAt("8/8/8/8 w - - 0 1", "", 1000).has_value());
}

TEST(EngineMemory, IsTheObjectTheTableAndThePawnCache) {
  auto engine = TEngine::Create(4);
  EXPECT_EQ(engine->TableBytes(), 4 << 20);
  // The cast comes before the shift so that the sum is done in size_t. Any further block counted
  // by MemoryBytes has to be added here.
  EXPECT_EQ(engine->MemoryBytes(), sizeof(TEngine) + (size_t(4) << 20) + size_t(PawnCacheSlots) * sizeof(TPawnSlot));
}

}  // namespace
