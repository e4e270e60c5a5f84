// The soak's own pieces: a short run of games through the controller, and
// the reader check that must catch a games file it cannot read.
#include <gtest/gtest.h>

#include <fstream>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/results.h"
#include "search/hash_table.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"
#include "tools/soak/pgn_check.h"
#include "tools/soak/soak_game.h"

namespace {

// Unpacks the bitbases once, before the suite's first game. The PgnCheck tests replay fixed move
// lists and do without this fixture.
class SoakRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { UnpackBitbases(); }
};

TEST_F(SoakRun, FastGamesHaveNoAnomaliesAndReadBack) {
  ASSERT_FALSE(FindPgnExtract().empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("soak-run");
  auto z = NewController();
  const TSoakPlayer players[][2] = {{{1000, 4}, {1100, 4}}, {{0, 3}, {1000, 4}}};
  std::vector<std::vector<std::string>> played;
  for (const auto& pair : players) {
    const TSoakGameResult r = PlaySoakGame(*z, pair[0], pair[1], 160, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(r.Anomalies.empty()) << r.Anomalies.front();
    EXPECT_EQ(int(r.Moves.size()), r.Plies);
    // Appending gathers both games in one file, and the temporary stream closes at the end of the
    // statement, so the text is written out before the reader runs. The record must be taken now,
    // as the next game uses the same controller.
    std::ofstream(dir / "games.pgn", std::ios::binary | std::ios::app)
        << z->GameRecordText(PlayerName(pair[0]), PlayerName(pair[1]), r.Result);
    played.push_back(r.Moves);
  }
  const TPgnRead read = ReadGamesFile(dir / "games.pgn", dir / "read");
  EXPECT_TRUE(read.Ran);
  EXPECT_EQ(read.Diagnostics, "");
  // Compares whole lists: the number of games, their order and each move must survive the round
  // trip.
  EXPECT_EQ(read.Games, played);
}

TEST_F(SoakRun, ThePlyCapLeavesTheGameUnfinished) {
  auto z = NewController();
  const TSoakGameResult r = PlaySoakGame(*z, {1000, 4}, {1000, 4}, 9, 0);
  EXPECT_TRUE(r.Anomalies.empty());
  EXPECT_EQ(r.Result, ResultUnfinished);
  EXPECT_EQ(r.Plies, 9);
  // The board list counts plies played, so it stands at the cap as well.
  EXPECT_EQ(z->Boards->Count(), 9);
}

TEST(PgnCheck, AMoveTheReaderCannotPlayIsReported) {
  ASSERT_FALSE(FindPgnExtract().empty());
  TScratch dir("soak-pgn");
  auto good = NewController();
  ASSERT_TRUE(good->PlayMoveList(PromotionGame));
  std::string text = good->GameRecordText("A", "B", "");
  std::string bad = text;
  // Black's knights stand on b8 and g8 at this point, so neither can reach f5. The text must
  // contain Nf6, or replace would throw on the failed find.
  bad.replace(bad.find("Nf6"), 3, "Nf5");
  // The bad game lies between two good ones, so the reader has to carry on past it: three games go
  // in and two come back.
  std::ofstream(dir / "games.pgn", std::ios::binary) << text << bad << text;
  const TPgnRead read = ReadGamesFile(dir / "games.pgn", dir / "read");
  EXPECT_NE(read.Diagnostics, "");
  ASSERT_EQ(read.Games.size(), 2u);
  const std::vector<std::string> moves = {"e2e4", "d7d5", "e4d5", "c7c6", "d5c6", "g8f6", "c6b7", "b8d7", "b7a8q"};
  EXPECT_EQ(read.Games[0], moves);
  EXPECT_EQ(read.Mates, 0);
}

TEST(PgnCheck, MatesAndStalematesAreCounted) {
  TScratch dir("soak-ends");
  std::ofstream out(dir / "games.pgn", std::ios::binary);
  for (const char* moves : {ScholarsMate, FoolsMate, TenMoveStalemate, RuyLopez}) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList(moves));
    out << z->GameRecordText("A", "B", z->GameResult());
  }
  // Closing flushes the buffered games to the file before the reader opens it.
  out.close();
  const TPgnRead read = ReadGamesFile(dir / "games.pgn", dir / "read");
  EXPECT_EQ(read.Diagnostics, "");
  EXPECT_EQ(read.Games.size(), 4u);
  EXPECT_EQ(read.Mates, 2);
  EXPECT_EQ(read.Stalemates, 1);
}

}  // namespace
