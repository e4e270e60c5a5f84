/*
 * Checks the order in which the engine tries moves and the history counts that feed it, calling
 * the scoring and sorting steps through TEngineProbe with no think run. The fixture sets up one
 * position and prepares the engine with it as the root; the tests fill killers and history by
 * hand. ScoreMoves gives scores and brings the best move to the front, while SortMoves orders the
 * whole list.
 */
#include "search/hash_table.h"
#include "tests/search/engine_probe.h"
#include "tests/search/search_fixture.h"

namespace {

class OrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S = ::SetUpPosition("4k3/1P3p2/4p3/3p4/2P5/8/4Q3/4K3 w - - 0 1");
    E = S.Engine.get();
    TEngineProbe::AsRoot(*E, *S.List);
    P = &S.List->Current();
  }
  TMove Move(const char* text) { return LegalMove(*P, text, 0); }
  THashTable& History() { return E->Table(); }
  TSetUp S;
  TEngine* E = nullptr;
  TChessBoard* P = nullptr;
};

// Stands above the killers' 999999 and below the hash move's 999999999, so captures that do not
// lose come between them.
constexpr int32_t GoodCapture = 9999999;

TEST_F(OrderingTest, ScoresFollowTheExchangeKillersAndHistory) {
  const TMove equalTrade = Move("c4d5"), promotion = Move("b7b8q"), losing = Move("e2e6"), killer = Move("e1d1"),
              quiet = Move("e1f1");
  ASSERT_TRUE(equalTrade && promotion && losing && killer && quiet);
  TEngineProbe::MateKillers(*E)[0] = killer;
  TEngineProbe::Killers(*E)[0] = killer;
  History().GoodMove(quiet, 3, *P);  // (3 + 1)^2
  History().GoodMove(equalTrade, 1, *P);

  TMoveList list;
  const TMove moves[] = {quiet, equalTrade, losing, killer, promotion};
  const int n = 5;
  for (int i = 0; i < n; ++i) list.Moves[i] = moves[i];
  // A first score of 0 says that no hash move stands in front, so the first move is scored like
  // the rest.
  list.Scores[0] = 0;
  TEngineProbe::ScoreMoves(*E, list, n, White);
  // The best (the queen promotion, exchange value 47 + 700) comes first.
  EXPECT_EQ(list.Moves[0], promotion);
  EXPECT_EQ(list.Scores[0], (47 + 700) * 256 + GoodCapture);
  EXPECT_EQ(list.Moves[4], quiet);  // exchanged with the best
  EXPECT_EQ(list.Scores[4], 16);
  // An even exchange gives 0, and the 4 is history from depth 1: (1 + 1)^2.
  EXPECT_EQ(list.Scores[1], 0 * 256 + GoodCapture + 4);
  // A losing capture keeps its bare exchange value, so it falls behind even the quiet move's 16.
  EXPECT_EQ(list.Scores[2], -858);
  EXPECT_EQ(list.Scores[3], 999999);  // the quiet killer is applied after the mate killer

  TEngineProbe::SortMoves(*E, list, n);
  const TMove order[] = {promotion, equalTrade, killer, quiet, losing};
  for (int i = 0; i < n; ++i) EXPECT_EQ(list.Moves[i], order[i]) << i;
}

TEST_F(OrderingTest, AHashMoveInFrontIsNotScoredAgain) {
  const TMove hash = Move("e1f1"), a = Move("e1d1"), b = Move("c4d5");
  TMoveList list;
  list.Moves[0] = hash;
  list.Moves[1] = a;
  list.Moves[2] = b;
  list.Scores[0] = 999999999;
  TEngineProbe::ScoreMoves(*E, list, 3, White);
  EXPECT_EQ(list.Moves[0], hash);
  EXPECT_EQ(list.Scores[0], 999999999);
  EXPECT_EQ(list.Moves[1], b);
  EXPECT_EQ(list.Scores[1], GoodCapture);
}

TEST_F(OrderingTest, OnlyKingsAndPawnsScoreEveryCaptureFifty) {
  auto s = ::SetUpPosition("4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1");
  TEngineProbe::AsRoot(*s.Engine, *s.List);
  TMoveList list;
  list.Moves[0] = LegalMove(s.List->Current(), "c4d5", 0);
  list.Moves[1] = LegalMove(s.List->Current(), "e4d5", 0);
  list.Scores[0] = 0;
  TEngineProbe::ScoreMoves(*s.Engine, list, 2, White);
  // With only kings and pawns left the exchange value is a flat 50: 12800 + 9999999 = 10012799 for
  // both captures.
  EXPECT_EQ(list.Scores[0], 50 * 256 + GoodCapture);
  EXPECT_EQ(list.Scores[1], 50 * 256 + GoodCapture);
}

TEST_F(OrderingTest, SortKeepsEqualScoresInOrder) {
  TMoveList list;
  const int32_t scores[] = {100, 5, 7, 5, 100, 7};
  // The moves are numbered by their place, so the two scores of 100 must come out as 1, then 5.
  for (int i = 0; i < 6; ++i) list.Moves[i] = TMove(i + 1), list.Scores[i] = scores[i];
  TEngineProbe::SortMoves(*E, list, 6);
  const TMove order[] = {1, 5, 3, 6, 2, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Moves[i], order[i]) << i;
}

TEST_F(OrderingTest, HistoryIsHalvedBeforeItPassesTheCeiling) {
  const TMove quiet = Move("e1f1"), other = Move("e1d1");
  const int idx = THashTable::HistoryIndex(quiet, *P);
  const int otherIdx = THashTable::HistoryIndex(other, *P);
  EXPECT_EQ(idx, (WhiteKing & 15) + 16 * F1);
  EXPECT_EQ(THashTable::HistoryIndex(Move("c4d5"), *P), (WhitePawn & 15) + 16 * D5 + 2048);
  History().HistoryTable[idx] = 16000 - 10;
  History().HistoryTable[otherIdx] = 301;
  History().HistoryTable[4095] = 9;
  // 15990 + 16 would pass 16000, so the whole table is halved first: 7995 + 16 = 8011. Odd values
  // round down, 301 to 150 and 9 to 4.
  History().GoodMove(quiet, 3, *P);
  EXPECT_EQ(History().HistoryScore(quiet, *P), (16000 - 10) / 2 + 16);
  EXPECT_EQ(History().HistoryTable[otherIdx], 150);
  EXPECT_EQ(History().HistoryTable[4095], 4);
  EXPECT_EQ(History().GoodCount[idx], 1);
}

TEST_F(OrderingTest, ReductionNeedsMoreFailuresThanCutoffs) {
  const TMove quiet = Move("e1f1");
  TChessBoard after = *P;
  // ShouldReduce gets the position after the move, while GoodMove and BadMove get the one before
  // it. Failures against cutoffs run 0 to 0, 1 to 0, then 1 to 1, and only the second allows a
  // reduction.
  S.List->Push(quiet);
  after = S.List->Current();
  S.List->Pop();
  EXPECT_FALSE(History().ShouldReduce(quiet, after));  // both counts 0
  History().BadMove(quiet, *P);
  EXPECT_TRUE(History().ShouldReduce(quiet, after));
  History().GoodMove(quiet, 0, *P);
  EXPECT_FALSE(History().ShouldReduce(quiet, after));
  // Tactical moves are not counted as failures.
  const TMove capture = Move("c4d5");
  History().BadMove(capture, *P);
  EXPECT_EQ(History().BadCount[THashTable::HistoryIndex(capture, *P) - 2048], 0);
}

TEST_F(OrderingTest, ClearKillersEmptiesBothTables) {
  TEngineProbe::Killers(*E)[10] = 5;
  TEngineProbe::MateKillers(*E)[63] = 6;
  TEngineProbe::ClearKillers(*E);
  for (int p = 0; p < KillerPlies; ++p) EXPECT_EQ(TEngineProbe::Killers(*E)[p] | TEngineProbe::MateKillers(*E)[p], 0u);
}

}  // namespace
