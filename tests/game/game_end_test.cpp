/*
 * Checks the two ways a game gets a result. GameResult works it out from the current board and the
 * boards before it each time it is asked, so it follows TakeBack without any reset. EngineResigns
 * is given one score per think and keeps a running count in ResignCount, which has to be carried
 * from call to call. The position tests are a table of set-ups and moves; the fifty-move test has
 * to play a long game of its own to reach the limit.
 */
#include <gtest/gtest.h>

#include "core/attack.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/random.h"
#include "game/results.h"
#include "tests/game/game_fixture.h"

namespace {

// Every result text from a real position: a set-up (empty for the start
// position) and the moves played from it.
struct TResultCase {
  const char* Name;
  const char* Fen;
  const char* Moves;
  const char* Result;
};

class Result : public testing::TestWithParam<TResultCase> {};

TEST_P(Result, OfThePosition) {
  const TResultCase& c = GetParam();
  auto z = NewController();
  // A refused move would leave another position to be judged, so the set-up has to succeed before
  // the result is looked at.
  ASSERT_TRUE(z->SetUpGame(c.Fen, c.Moves)) << c.Name;
  EXPECT_EQ(z->GameResult(), c.Result);
}

// The material draw needs bare kings, or a single knight or bishop on the whole board. Two knights
// against a king, or a minor piece on each side, go on, and so does any position with a pawn, rook
// or queen.
INSTANTIATE_TEST_SUITE_P(
    Positions, Result,
    testing::Values(
        TResultCase{"white_mates", "", ScholarsMate, "1-0 {White mates}"},
        TResultCase{"black_mates", "", FoolsMate, "0-1 {Black mates}"},
        TResultCase{"stalemate", "", TenMoveStalemate, "1/2-1/2 {Stalemate}"},
        TResultCase{"white_stalemated", "8/8/8/8/8/4k3/5p2/5K2 b - - 0 1", "e3f3", "1/2-1/2 {Stalemate}"},
        TResultCase{"going_on", "", "e2e4 e7e5", ""},
        // The knights go out and back twice: the start position a third time.
        TResultCase{"repetition", "", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", "1/2-1/2 {Triple repetition}"},
        TResultCase{"second_occurrence", "", "g1f3 g8f6 f3g1 f6g8", ""},
        // The kings walk out and back: castling rights are lost, the
        // position still counts as the same.
        TResultCase{"repetition_castling", "", "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8",
                    "1/2-1/2 {Triple repetition}"},
        TResultCase{"bare_kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "1/2-1/2 {Insufficient material}"},
        TResultCase{"knight_takes_last", "4k3/8/8/8/8/8/3p4/4K1N1 w - - 0 1", "e1d2",
                    "1/2-1/2 {Insufficient material}"},
        TResultCase{"king_bishop", "4k3/8/8/8/8/8/8/4KB2 b - - 0 1", "", "1/2-1/2 {Insufficient material}"},
        TResultCase{"black_knight", "4k1n1/8/8/8/8/8/8/4K3 w - - 0 1", "", "1/2-1/2 {Insufficient material}"},
        TResultCase{"two_knights", "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", "", ""},
        TResultCase{"minor_each", "4k1n1/8/8/8/8/8/8/4KB2 w - - 0 1", "", ""},
        TResultCase{"one_pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", ""},
        // A knight and sixteen pawns weigh what a bishop does.
        TResultCase{"knight_sixteen_pawns", "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K1N1 w - - 0 1", "", ""},
        TResultCase{"knight_sixteen_pawns_played", "5k2/p7/P1p1p2p/2P1PppP/5PP1/1p1p4/1P1P2K1/2n5 w - - 0 60", "", ""},
        TResultCase{"bishop_takes_last", "4k3/8/8/8/8/8/1p6/2B1K3 w - - 0 1", "c1b2",
                    "1/2-1/2 {Insufficient material}"},
        TResultCase{"knight_promotion", "8/1k2P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "1/2-1/2 {Insufficient material}"},
        TResultCase{"two_bishops", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", "", ""},
        TResultCase{"rook", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "", ""},
        TResultCase{"queen", "3qk3/8/8/8/8/8/8/4K3 w - - 0 1", "", ""},
        TResultCase{"back_rank_mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "1-0 {White mates}"}),
    [](const testing::TestParamInfo<TResultCase>& i) { return std::string(i.param.Name); });

// The pieces wander without capture or pawn move and without repeating a
// position three times: nothing at 100 half-moves, the rule at 101.
TEST(GameResult, FiftyMoveRuleFromARealGame) {
  auto z = NewController();
  // The pawn moves open lines for the pieces. The last one also sets the half-move clock to zero,
  // so the walk below has to supply all 100 quiet moves itself.
  ASSERT_TRUE(z->PlayMoveList("e2e4 e7e5 d2d3 d7d6"));
  // A fixed seed makes the same game come out in each run.
  TRandom generator(2024);
  // Collects the legal moves that leave the clock running: the target square is empty and the man
  // is no pawn. En passant also lands on an empty square, but the pawn test shuts it out.
  auto quietMoves = [&] {
    TChessBoard b = z->CurrentBoard();
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(b, z->BlackToMove ? Black : White, moves);
    std::vector<TMove> quiet;
    for (int i = 0; i < n; ++i)
      if (b.At(MoveTarget(moves[i])) == Empty && TypeOf(b.At(MoveOrigin(moves[i]))) != Pawn) quiet.push_back(moves[i]);
    return quiet;
  };
  while (z->CurrentBoard().HalfMoveClock < 100) {
    std::vector<TMove> quiet = quietMoves();
    bool played = false;
    // A random start followed by a walk round the list tries each move once. With 20 moves and a
    // start at 17 the order is 17, 18, 19, 0, 1 and so on.
    const size_t first = size_t(generator.Below(int(quiet.size())));
    for (size_t k = 0; k < quiet.size() && !played; ++k) {
      const TMove m = quiet[(first + k) % quiet.size()];
      ASSERT_TRUE(z->PlayMove(CoordMoveText(m)));
      // No checks: a king in check might have only captures to answer with.
      played = z->GameResult().empty() && InCheck(z->CurrentBoard(), z->BlackToMove) == 0;
      // A move that ends the game or gives check is undone, so the next candidate starts from the
      // same position.
      if (!played) z->TakeBack();
    }
    // With no acceptable move the clock would stop rising and the outer loop would never end, so
    // the test stops here.
    ASSERT_TRUE(played) << z->Boards->Count();
  }
  EXPECT_EQ(z->CurrentBoard().HalfMoveClock, 100);
  EXPECT_EQ(z->GameResult(), "");
  bool ruled = false;
  // The list is made once, at clock 100, and each try returns to that position. Several moves may
  // be needed, since one that mates or completes a repetition gets another result text.
  for (const TMove m : quietMoves()) {
    ASSERT_TRUE(z->PlayMove(CoordMoveText(m)));
    if (z->GameResult() == "1/2-1/2 {50 Moves rule}") {
      ruled = true;
      break;
    }
    z->TakeBack();
  }
  EXPECT_TRUE(ruled);
  // The loop stops without taking the move back, so the board still shows the position the rule
  // was applied to.
  EXPECT_EQ(z->CurrentBoard().HalfMoveClock, 101);
}

// A mate counts whatever the clock says.
TEST(GameResult, MateBeforeTheClock) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8"));
  // The clock is written straight into the current board, which spares the test 150 quiet moves.
  z->Boards->Current().HalfMoveClock = 150;
  EXPECT_EQ(z->GameResult(), "1-0 {White mates}");
  z->TakeBack();
  // TakeBack uncovers the earlier board, which has a clock of its own, so it has to be set again.
  // Without the mate the same clock now gives the draw.
  z->Boards->Current().HalfMoveClock = 150;
  EXPECT_EQ(z->GameResult(), "1/2-1/2 {50 Moves rule}");
}

TEST(GameResult, AskedAfreshAfterTakeBack) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("", FoolsMate));
  EXPECT_EQ(z->GameResult(), "0-1 {Black mates}");
  // The mate found a moment ago must not stick: one move earlier the game is still open.
  z->TakeBack();
  EXPECT_EQ(z->GameResult(), "");
  ASSERT_TRUE(z->PlayMove("d8h4"));
  EXPECT_EQ(z->GameResult(), "0-1 {Black mates}");
}

// Three thinks in a row at or below minus the threshold; 50 points more at
// levels up to 1100.
struct TResignCase {
  const char* Name;
  int Level;
  // In whole pawns, as SetResignMargin takes it; the scores below are in hundredths, so 5 stands
  // for a threshold of 500.
  int Margin;
  std::vector<int> Scores;
  int ResignsAt;  // index of the score that returns the text, -1 for none
};

class Resign : public testing::TestWithParam<TResignCase> {};

// All scores go to one controller in order, because the count built up by earlier calls decides
// the later ones.
TEST_P(Resign, CountsThinks) {
  const TResignCase& c = GetParam();
  auto z = NewController();
  z->SetLevel(c.Level);
  z->SetResignMargin(c.Margin);
  for (size_t i = 0; i < c.Scores.size(); ++i)
    EXPECT_EQ(z->EngineResigns(c.Scores[i]), int(i) == c.ResignsAt ? "0-1 {White resigns}" : "") << i;
}

// With margin 5 a score of -500 already counts, but at level 1100 or below it takes -550, so -520
// does not. A better score such as -300 sets the count back to zero. In the last case the text
// comes at index 2 and the count restarts, so the two scores left over are not enough for a second
// one.
INSTANTIATE_TEST_SUITE_P(Scores, Resign,
                         testing::Values(TResignCase{"three_in_a_row", 1500, 5, {-600, -700, -800}, 2},
                                         TResignCase{"interrupted", 1500, 5, {-600, -300, -700}, -1},
                                         TResignCase{"restarts", 1500, 5, {-600, -300, -700, -700, -700}, 4},
                                         TResignCase{"at_the_threshold", 1500, 5, {-500, -500, -500}, 2},
                                         TResignCase{"weak_level_allowance", 1000, 5, {-520, -520, -520}, -1},
                                         TResignCase{"weak_level_beyond", 1000, 5, {-550, -550, -550}, 2},
                                         TResignCase{"level_1100_is_weak", 1100, 5, {-520, -520, -520}, -1},
                                         TResignCase{"level_1150_is_not", 1150, 5, {-520, -520, -520}, 2},
                                         TResignCase{"level_0_is_weak", 0, 5, {-520, -520, -520}, -1},
                                         TResignCase{"never_at_zero", 1500, 0, {-9000, -9000, -9000, -9000}, -1},
                                         TResignCase{"count_starts_again", 1500, 3, {-400, -400, -400, -400, -400}, 2}),
                         [](const testing::TestParamInfo<TResignCase>& i) { return std::string(i.param.Name); });

TEST(EngineResigns, TheSideToMoveResigns) {
  auto z = NewController();
  z->SetLevel(1500);
  z->SetResignMargin(5);
  // After one move it is Black's turn, so bad scores now make Black the one who resigns and White
  // the winner.
  ASSERT_TRUE(z->PlayMove("e2e4"));
  z->EngineResigns(-900);
  z->EngineResigns(-900);
  EXPECT_EQ(z->EngineResigns(-900), "1-0 {Black resigns}");
  // The count is cleared as the text is returned; otherwise the very next bad score would resign
  // again.
  EXPECT_EQ(z->ResignCount, 0);
}

TEST(EngineResigns, NotWhenTheGameIsOver) {
  auto z = NewController();
  z->SetLevel(1500);
  z->SetResignMargin(5);
  ASSERT_TRUE(z->SetUpGame("", FoolsMate));
  // One call more than a resignation needs. In a finished game the scores are not even counted.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(z->EngineResigns(-9990), "");
  EXPECT_EQ(z->ResignCount, 0);
}

// The new margin applies from the next score on, while thinks already counted under the old one
// still count. Here the third bad score resigns.
TEST(EngineResigns, MarginChangeKeepsTheCount) {
  auto z = NewController();
  z->SetLevel(1500);
  z->SetResignMargin(5);
  z->EngineResigns(-900);
  z->EngineResigns(-900);
  EXPECT_EQ(z->ResignCount, 2);
  z->SetResignMargin(4);
  EXPECT_EQ(z->ResignCount, 2);
  EXPECT_EQ(z->EngineResigns(-900), "0-1 {White resigns}");
}

}  // namespace
