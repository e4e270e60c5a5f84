// Positions whose men write more than a hundred pseudo-legal words: every
// legal move counts in the game's move count, its result and its move input.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

struct TLongListCase {
  const char* Name;
  const char* Fen;
  int Legal;
  const char* Move;  // a legal move the generator writes late
  const char* San;
};

class LongMoveList : public testing::TestWithParam<TLongListCase> {};

TEST_P(LongMoveList, EveryMoveCounts) {
  const TLongListCase& c = GetParam();
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame(c.Fen, "")) << c.Name;
  EXPECT_EQ(z->CountLegalMoves(), c.Legal);
  EXPECT_EQ(z->GameResult(), "");
  ASSERT_TRUE(z->PlayMove(c.Move));
  EXPECT_NE(z->GameMovesText(false).find(c.San), std::string::npos) << z->GameMovesText(false);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LongMoveList,
    testing::Values(
        // Two white queens: the king's one move comes after 100 others.
        TLongListCase{"single_escape", "7k/P1B1PP2/2B1NN2/R5R1/3Q4/4ppp1/5n2/1Q5K w - - 0 1", 1, "h1g1", "Kg1"},
        TLongListCase{"long_castle", "r3k3/6q1/8/3r4/7r/4q3/4Rn2/1b2K2R b Kq - 3 2", 85, "e8c8", "O-O-O"},
        // The most legal moves known in a position.
        TLongListCase{"most_moves", "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 218, "f1e2", "Ke2"}),
    [](const testing::TestParamInfo<TLongListCase>& i) { return std::string(i.param.Name); });

}  // namespace
