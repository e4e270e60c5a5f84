#include <gtest/gtest.h>

#include "eval/eval_cache.h"
#include "tests/eval/eval_test_position.h"

namespace {

constexpr uint32_t Rights = WhiteShortRight | BlackLongRight;

TEST_F(EvalTest, StoredScoreComesBack) {
  TestEvaluator().EvalCache.Store(0x12340005, 0xDEADBEEF, Rights, -7, -1234);
  int32_t score = 0;
  ASSERT_TRUE(TestEvaluator().EvalCache.Probe(0x12340005, 0xDEADBEEF, Rights, -7, score));
  EXPECT_EQ(score, -1234);
}

TEST_F(EvalTest, ScoreProbeMissesOnAnyPartOfTheKey) {
  TestEvaluator().EvalCache.Store(0x12340005, 0xDEADBEEF, Rights, 0, 77);
  int32_t score = 0;
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0x12350005, 0xDEADBEEF, Rights, 0, score));  // same slot, other key A
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0x12340005, 0xDEADBEEE, Rights, 0, score));
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0x12340005, 0xDEADBEEF, WhiteShortRight, 0, score));
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0x12340005, 0xDEADBEEF, Rights, 5, score));
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0x12340006, 0xDEADBEEF, Rights, 0, score));
}

TEST_F(EvalTest, ClearedScoreCacheHoldsNothing) {
  int32_t score = 0;
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0, 0, 0, 0, score));
  TestEvaluator().EvalCache.Store(0, 0, 0, 0, 5);
  EXPECT_TRUE(TestEvaluator().EvalCache.Probe(0, 0, 0, 0, score));
  TestEvaluator().EvalCache.Clear();
  EXPECT_FALSE(TestEvaluator().EvalCache.Probe(0, 0, 0, 0, score));
}

// A repeated position is answered from its slot: the first evaluation after
// start-up stores its score there, a score planted in the slot is what the
// next evaluations return (for either side to move), and a cleared cache
// computes the position again.
TEST_F(EvalTest, ARepeatedPositionIsAnsweredFromItsSlot) {
  const char* const fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
  };
  constexpr int32_t Planted = 777;  // added to the stored score
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    TestEvaluator().Clear();
    const int32_t computed = Eval(p, 0);
    TEvalSlot& slot = TestEvaluator().EvalCache.Slots[p.Board.HashA & EvalSlotMask];
    ASSERT_EQ(slot.KeyA, p.Board.HashA) << fen;
    ASSERT_EQ(slot.KeyB, p.Board.HashB) << fen;
    ASSERT_EQ(slot.Score, computed) << fen;
    slot.Score = int16_t(computed + Planted);
    EXPECT_EQ(Eval(p, 0), computed + Planted) << fen;
    EXPECT_EQ(Eval(p, 1), -(computed + Planted)) << fen;
    TestEvaluator().EvalCache.Clear();
    EXPECT_EQ(Eval(p, 0), computed) << fen;
  }
}

// An evaluation the cache answers equals one computed on a cleared cache,
// for either side to move, after a change of noise and of castling rights.
TEST_F(EvalTest, CachedScoresEqualComputedOnes) {
  const char* const fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w - - 0 1",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "2kr3r/ppp2ppp/2n5/3q4/3P4/2P2N2/P4PPP/R2QR1K1 b - - 0 14",
      "3r2k1/5ppp/8/8/1P6/8/5PPP/3R2K1 w - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    for (const int32_t bonus : {0, 9}) {
      TestEvaluator().Noise.Bonus = bonus;
      TestEvaluator().Noise.Square = E4;
      for (uint8_t side = 0; side < 2; ++side) {
        TestEvaluator().EvalCache.Clear();
        const int32_t computed = Eval(p, side);
        EXPECT_EQ(Eval(p, side), computed) << fen;
        EXPECT_EQ(Eval(p, uint8_t(side ^ 1)), -computed) << fen;
      }
    }
  }
}

// With three rooks or two queens on a side the order of the piece list can
// change a term: such positions are never stored, nor are positions without
// pawns or with few pieces.
TEST_F(EvalTest, ScoresThatDependOnMoreThanTheMenAreNotStored) {
  const char* const fens[] = {
      "r3k2r/pppq1ppp/8/8/8/8/PPP2PPP/RR2K2R w - - 0 1",
      "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3KQ1R w - - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
      "6k1/5ppp/8/3B4/8/8/5PPP/3b2K1 w - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    TestEvaluator().EvalCache.Clear();
    Eval(p);
    int32_t score = 0;
    EXPECT_FALSE(TestEvaluator().EvalCache.Probe(p.Board.HashA, p.Board.HashB, p.Board.CastleRights, 0, score)) << fen;
  }
}

}  // namespace
