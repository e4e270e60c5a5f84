// The referee is the soak's yardstick, so it is checked on known game ends
// and against the controller over random games.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/attack.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/random.h"
#include "game/results.h"
#include "tests/faults/quiet_walk.h"
#include "tests/game/game_fixture.h"
#include "tools/soak/referee.h"

namespace {

// Fen and Moves go to SetUpGame together. Result is the text expected from the referee and the
// controller alike, and an empty one means the game goes on.
struct TEndCase {
  const char* Name;
  const char* Fen;  // empty: the start position
  const char* Moves;
  const char* Result;
};

// The knight rows show how repetition counts: g1f3 g8f6 f3g1 f6g8 brings the start position back
// after 4 plies, its second occurrence, and the game goes on. After 8 plies it stands for the
// third time and the game is drawn. On material, a lone minor piece draws, while two knights, a
// minor piece each or a single pawn play on.
const TEndCase EndCases[] = {
    {"scholars mate", "", ScholarsMate, ResultWhiteMates},
    {"fools mate", "", FoolsMate, ResultBlackMates},
    {"ten move stalemate", "", TenMoveStalemate, ResultStalemate},
    {"knights twice round", "", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", ResultRepetition},
    {"knights once round", "", "g1f3 g8f6 f3g1 f6g8", ""},
    {"castling rights lost on the way", "r3k3/8/8/8/8/8/8/R3K3 w Qq - 0 1", "a1b1 a8b8 b1a1 b8a8 a1b1 a8b8 b1a1 b8a8",
     ResultRepetition},
    {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", ResultMaterial},
    {"king and knight", "4k3/8/8/8/8/8/8/4KN2 b - - 0 1", "", ResultMaterial},
    {"king and bishop", "4k3/8/8/8/8/8/8/4KB2 w - - 0 1", "", ResultMaterial},
    {"bishop taken to bare kings", "4k3/8/8/8/8/8/3b4/4K3 w - - 0 1", "e1d2", ResultMaterial},
    {"two knights play on", "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", "", ""},
    {"a minor piece each plays on", "4kb2/8/8/8/8/8/8/4KN2 w - - 0 1", "", ""},
    {"a pawn plays on", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", ""},
    {"queen mate", "7k/5KQ1/8/8/8/8/8/8 b - - 0 1", "", ResultWhiteMates},
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "", ResultStalemate},
};

class RefereeEnds : public testing::TestWithParam<TEndCase> {};

// The referee is given just the board list and the side to move, so its verdict is formed apart
// from the controller's, and each is held to the table.
TEST_P(RefereeEnds, AgreesWithTheRulesAndTheController) {
  const TEndCase& c = GetParam();
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame(c.Fen, c.Moves)) << c.Name;
  EXPECT_EQ(RefereeResult(*z->Boards, z->BlackToMove), c.Result) << c.Name;
  EXPECT_EQ(z->GameResult(), c.Result) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Known, RefereeEnds, testing::ValuesIn(EndCases),
                         [](const testing::TestParamInfo<TEndCase>& i) {
                           // googletest takes only letters, digits and underscores in a
                           // parameter's name, so "fools mate" becomes fools_mate. Names in the
                           // table must stay unique and free of other punctuation.
                           std::string name = i.param.Name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// 100 plies without capture, pawn move or castling are allowed; the 101st
// ends the game, also when the walk started from a set-up position.
TEST(RefereeFifty, TheHundredAndFirstQuietPlyEndsTheGame) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("7k/8/8/8/8/8/8/R6K w - - 0 1", ""));
  // The rook keeps this from being a draw by material, and with no pawns or castling rights on the
  // board the walk can count up from 0 without a restart.
  ASSERT_EQ(QuietWalk(*z, 100, NoClockLimit), 100);
  EXPECT_EQ(RefereeClock(*z->Boards), 100);
  EXPECT_EQ(RefereeResult(*z->Boards, z->BlackToMove), "");
  EXPECT_EQ(z->GameResult(), "");
  // Board and move list are taken once. They stay right for the whole loop because a move that
  // does not end the game is taken back before the next is tried.
  TChessBoard b = z->CurrentBoard();
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(b, z->BlackToMove ? Black : White, moves);
  ASSERT_GT(n, 0);
  // Any quiet move that is not a repetition now ends the game by the clock.
  bool ended = false;
  for (int i = 0; i < n && !ended; ++i) {
    // A capture would put the clock back to 0 instead of 101.
    if (IsCapture(b, moves[i])) continue;
    ASSERT_TRUE(z->PlayMove(CoordMoveText(moves[i])));
    // With two or more repeats the game would end by repetition, which says nothing about the
    // clock, so such a move is undone.
    if (RefereeRepeats(*z->Boards) < 2) {
      EXPECT_EQ(RefereeClock(*z->Boards), 101);
      EXPECT_EQ(RefereeResult(*z->Boards, z->BlackToMove), ResultFiftyMoves);
      EXPECT_EQ(z->GameResult(), ResultFiftyMoves);
      ended = true;
    } else {
      z->TakeBack();
    }
  }
  // Fails if each move was a capture or a repetition, so the test cannot pass without having
  // checked ply 101.
  EXPECT_TRUE(ended);
}

TEST(RefereeClock, CapturesPawnMovesAndCastlingRestartIt) {
  // Clock is the count after the last move. In the castling rows e2e4 e7e5 leave 0, the next four
  // moves bring 4, e1g1 restarts at 0 and f8c5 makes it 1.
  struct {
    const char* Moves;
    int Clock;
  } const cases[] = {
      {"", 0},
      {"g1f3", 1},
      {"g1f3 g8f6 b1c3", 3},
      {"g1f3 g8f6 b1c3 e7e5", 0},
      {"e2e4 d7d5 g1f3 d5e4", 0},
      {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", 4},
      {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", 0},
      {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5", 1},
  };
  for (const auto& c : cases) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList(c.Moves)) << c.Moves;
    EXPECT_EQ(RefereeClock(*z->Boards), c.Clock) << c.Moves;
    EXPECT_EQ(z->CurrentBoard().HalfMoveClock, c.Clock) << c.Moves;
  }
}

// Random games reach every kind of end (mostly bare material and the
// clock); the referee and the controller must agree at every ply.
TEST(RefereeAgainstController, RandomGamesAgreeAtEveryPly) {
  int ends = 0;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    auto z = NewController();
    // The seed fixes the whole game, so the seed in a failure message is enough to replay it.
    TRandom generator(seed);
    while (z->Boards->Count() < GameLimit) {
      const std::string result = z->GameResult();
      // Compared before each move, so the start position and the final one are covered too.
      ASSERT_EQ(RefereeResult(*z->Boards, z->BlackToMove), result) << "seed " << seed << " ply " << z->Boards->Count();
      ASSERT_EQ(RefereeClock(*z->Boards), z->CurrentBoard().HalfMoveClock) << "seed " << seed;
      if (!result.empty()) {
        ++ends;
        break;
      }
      TChessBoard b = z->CurrentBoard();
      TMove moves[MaxMoves];
      const int n = GenerateLegalMoves(b, z->BlackToMove ? Black : White, moves);
      // With no result there must be a legal move, since mate and stalemate would have given one.
      ASSERT_GT(n, 0);
      ASSERT_TRUE(z->PlayMove(CoordMoveText(moves[generator.Below(n)])));
    }
  }
  // Games cut off by GameLimit are not counted. More than 100 of the 150 must really end, or the
  // agreement would be mostly about games still running.
  EXPECT_GT(ends, 100);
}

}  // namespace
