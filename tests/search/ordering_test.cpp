#include "search/hash_table.h"
#include "tests/search/search_fixture.h"

namespace {

class OrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S = ::SetUpPosition("4k3/1P3p2/4p3/3p4/2P5/8/4Q3/4K3 w - - 0 1");
    L = S.List.get();
    L->RootCount = L->Count();
    L->ClearKillers();
    HashTable.ClearHistory();
    P = &L->Current();
  }
  TMove Move(const char* text) { return LegalMove(*P, text, 0); }
  TSetUp S;
  TChessBoardList* L = nullptr;
  TChessBoard* P = nullptr;
};

constexpr int32_t GoodCapture = 9999999;

TEST_F(OrderingTest, ScoresFollowTheExchangeKillersAndHistory) {
  const TMove equalTrade = Move("c4d5"), promotion = Move("b7b8q"), losing = Move("e2e6"), killer = Move("e1d1"),
              quiet = Move("e1f1");
  ASSERT_TRUE(equalTrade && promotion && losing && killer && quiet);
  L->MateKillers[0] = killer;
  L->Killers[0] = killer;
  HashTable.GoodMove(quiet, 3, *P);  // (3 + 1)^2
  HashTable.GoodMove(equalTrade, 1, *P);

  TMoveList list;
  const TMove moves[] = {quiet, equalTrade, losing, killer, promotion};
  const int n = 5;
  for (int i = 0; i < n; ++i) list.Moves[i] = moves[i];
  list.Scores[0] = 0;
  L->ScoreMoves(list, n, 0);
  // The best (the queen promotion, exchange value 47 + 700) comes first.
  EXPECT_EQ(list.Moves[0], promotion);
  EXPECT_EQ(list.Scores[0], (47 + 700) * 256 + GoodCapture);
  EXPECT_EQ(list.Moves[4], quiet);  // exchanged with the best
  EXPECT_EQ(list.Scores[4], 16);
  EXPECT_EQ(list.Scores[1], 0 * 256 + GoodCapture + 4);
  EXPECT_EQ(list.Scores[2], -858);
  EXPECT_EQ(list.Scores[3], 999999);  // the quiet killer is applied after the mate killer

  L->SortMoves(list, n);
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
  L->ScoreMoves(list, 3, 0);
  EXPECT_EQ(list.Moves[0], hash);
  EXPECT_EQ(list.Scores[0], 999999999);
  EXPECT_EQ(list.Moves[1], b);
  EXPECT_EQ(list.Scores[1], GoodCapture);
}

TEST_F(OrderingTest, OnlyKingsAndPawnsScoreEveryCaptureFifty) {
  auto s = ::SetUpPosition("4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1");
  s.List->RootCount = s.List->Count();
  TMoveList list;
  list.Moves[0] = LegalMove(s.List->Current(), "c4d5", 0);
  list.Moves[1] = LegalMove(s.List->Current(), "e4d5", 0);
  list.Scores[0] = 0;
  s.List->ScoreMoves(list, 2, 0);
  EXPECT_EQ(list.Scores[0], 50 * 256 + GoodCapture);
  EXPECT_EQ(list.Scores[1], 50 * 256 + GoodCapture);
}

TEST_F(OrderingTest, SortKeepsEqualScoresInOrder) {
  TMoveList list;
  const int32_t scores[] = {100, 5, 7, 5, 100, 7};
  for (int i = 0; i < 6; ++i) list.Moves[i] = TMove(i + 1), list.Scores[i] = scores[i];
  L->SortMoves(list, 6);
  const TMove order[] = {1, 5, 3, 6, 2, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Moves[i], order[i]) << i;
}

TEST_F(OrderingTest, HistoryIsHalvedBeforeItPassesTheCeiling) {
  const TMove quiet = Move("e1f1"), other = Move("e1d1");
  const int idx = THashTable::HistoryIndex(quiet, *P);
  const int otherIdx = THashTable::HistoryIndex(other, *P);
  EXPECT_EQ(idx, (WhiteKing & 15) + 16 * F1);
  EXPECT_EQ(THashTable::HistoryIndex(Move("c4d5"), *P), (WhitePawn & 15) + 16 * D5 + 2048);
  HashTable.HistoryTable[idx] = 16000 - 10;
  HashTable.HistoryTable[otherIdx] = 301;
  HashTable.HistoryTable[4095] = 9;
  HashTable.GoodMove(quiet, 3, *P);
  EXPECT_EQ(HashTable.HistoryScore(quiet, *P), (16000 - 10) / 2 + 16);
  EXPECT_EQ(HashTable.HistoryTable[otherIdx], 150);
  EXPECT_EQ(HashTable.HistoryTable[4095], 4);
  EXPECT_EQ(HashTable.GoodCount[idx], 1);
}

TEST_F(OrderingTest, ReductionNeedsMoreFailuresThanCutoffs) {
  const TMove quiet = Move("e1f1");
  TChessBoard after = *P;
  L->Push(quiet);
  after = L->Current();
  L->Pop();
  EXPECT_FALSE(HashTable.ShouldReduce(quiet, after));  // both counts 0
  HashTable.BadMove(quiet, *P);
  EXPECT_TRUE(HashTable.ShouldReduce(quiet, after));
  HashTable.GoodMove(quiet, 0, *P);
  EXPECT_FALSE(HashTable.ShouldReduce(quiet, after));
  // Tactical moves are not counted as failures.
  const TMove capture = Move("c4d5");
  HashTable.BadMove(capture, *P);
  EXPECT_EQ(HashTable.BadCount[THashTable::HistoryIndex(capture, *P) - 2048], 0);
}

TEST_F(OrderingTest, ClearKillersEmptiesBothTables) {
  L->Killers[10] = 5;
  L->MateKillers[63] = 6;
  L->ClearKillers();
  for (int p = 0; p < KillerPlies; ++p) EXPECT_EQ(L->Killers[p] | L->MateKillers[p], 0u);
}

}  // namespace
