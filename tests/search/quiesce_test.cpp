// The capture search and the low-depth exits of the full-width search.
#include "core/attack.h"
#include "core/notation.h"
#include "eval/evaluate.h"
#include "eval/evaluator.h"
#include "tests/search/engine_probe.h"
#include "tests/search/search_fixture.h"

namespace {

// Prepares the engine as a think would, without running one.
void AsRoot(TSetUp& s) { TEngineProbe::AsRoot(*s.Engine, *s.List, s.Side); }

int32_t StandBonus(const TChessBoard& p) {
  return p.WhiteMaterial > 512 && p.BlackMaterial > 512 ? (p.WhiteMaterial + p.BlackMaterial) / 1024 + 6 : 0;
}

TEST(Quiesce, ATakeableKingScores9900) {
  // Black is in check with White to move: the move that led here was illegal.
  TSetUp s = SetUpPosition("4k3/8/8/8/8/8/8/K3R3 w - - 0 1");
  AsRoot(s);
  EXPECT_EQ(TEngineProbe::Quiesce(*s.Engine, -Infinity, Infinity, White), 9900);
}

TEST(Quiesce, WithoutCapturesTheStandScoreWithItsBonusIsReturned) {
  TSetUp s = SetUpPosition("r1bqkbnr/pppppppp/2n5/8/8/2N5/PPPPPPPP/R1BQKBNR w KQkq - 2 2");
  AsRoot(s);
  const TChessBoard& p = s.List->Current();
  const int32_t stand = Evaluate(TEngineProbe::Evaluator(*s.Engine), p, Infinity, White) + StandBonus(p);
  EXPECT_EQ(StandBonus(p), (3352 + 3352) / 1024 + 6);
  EXPECT_EQ(TEngineProbe::Quiesce(*s.Engine, -Infinity, Infinity, White), stand);
  EXPECT_EQ(TEngineProbe::Nodes(*s.Engine), 1);
}

TEST(Quiesce, AStandScoreAtBetaReturnsAtOnce) {
  // White can win a queen, but a low beta ends the node before any capture.
  TSetUp s = SetUpPosition("4k3/ppp5/8/3q4/4P3/8/PPP5/4K3 w - - 0 1");
  AsRoot(s);
  const TChessBoard& p = s.List->Current();
  const int32_t stand = Evaluate(TEngineProbe::Evaluator(*s.Engine), p, -5000, White) + StandBonus(p);
  EXPECT_EQ(TEngineProbe::Quiesce(*s.Engine, -5001, -5000, White), stand);
  EXPECT_EQ(TEngineProbe::Nodes(*s.Engine), 1);
  AsRoot(s);
  EXPECT_LT(stand, -500);
  EXPECT_GT(TEngineProbe::Quiesce(*s.Engine, -Infinity, Infinity, White), 0);  // the queen is taken
  EXPECT_GT(TEngineProbe::Nodes(*s.Engine), 1);
}

TEST(Quiesce, SortCapturesOrdersKeysAscendingAndStably) {
  int32_t keys[] = {(5000 - 95) * 256 + 0, (5000 - 1008) * 256 + 1, (5000 - 95) * 256 + 2, (5000 - 336) * 256 + 3};
  SortCaptures(keys, 4);
  const int order[] = {1, 3, 0, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(keys[k] & 255, order[k]);
}

TEST(AlphaBeta, BareKingsAreDrawnAtLowDepthWithoutASearch) {
  TSetUp s = SetUpPosition("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
  for (int depth : {0, 1}) {
    AsRoot(s);
    EXPECT_EQ(TEngineProbe::AlphaBeta(*s.Engine, depth, -Infinity, Infinity, White, 0), 0);
    EXPECT_EQ(TEngineProbe::Nodes(*s.Engine), 0) << depth;
  }
  AsRoot(s);
  EXPECT_EQ(TEngineProbe::AlphaBeta(*s.Engine, 2, -Infinity, Infinity, White, 0), 0);
  EXPECT_GT(TEngineProbe::Nodes(*s.Engine), 0);
}

TEST(AlphaBeta, StalemateAndOnlyIllegalKingStepsScoreMinusOne) {
  // Black's only men is a king whose every step is covered.
  TSetUp s = SetUpPosition("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  AsRoot(s);
  EXPECT_EQ(TEngineProbe::AlphaBeta(*s.Engine, 1, -Infinity, Infinity, Black, 0), -1);
}

TEST(AlphaBeta, AMatedSideScoresItsPlyMinusTenThousand) {
  TSetUp s = SetUpPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  TChessBoardList& l = *s.List;
  AsRoot(s);
  const TMove mate = LegalMove(l.Current(), "a1a8", 0);
  l.Push(mate);
  const int32_t check = GivesCheck(l.Current(), mate);
  ASSERT_NE(check, 0);
  EXPECT_EQ(TEngineProbe::AlphaBeta(*s.Engine, 0, -Infinity, Infinity, Black, check), 1 - 10000);
  l.Pop();
}

}  // namespace
