// A game that has used all 500 plies of the position stack: no further move
// is taken, and the engine still thinks safely in the search reserve above.
#include <cstring>
#include <vector>

#include "game/results.h"
#include "tests/book/book_files.h"
#include "tests/faults/engine_fixture.h"
#include "tests/faults/quiet_walk.h"
#include "tools/soak/pgn_check.h"

namespace {

class GameLimitTest : public EngineTest {
 protected:
  void SetUp() override {
    Z = NewController();
    ASSERT_EQ(QuietWalk(*Z, GameLimit), GameLimit);
    ASSERT_EQ(Z->GameResult(), "");
    for (int i = 0; i <= GameLimit; ++i) Slots.push_back(Z->Boards->At(i));
    std::memcpy(Moves, Z->GameMoves, sizeof Moves);
  }

  // Every game position and move as they were; the top one may have had its
  // derived fields rebuilt by a think, its men and keys never.
  void ExpectGameIntact() {
    ASSERT_EQ(Z->Boards->Count(), GameLimit);
    ASSERT_EQ(&Z->Boards->Current(), &Z->Boards->At(GameLimit));
    for (int i = 0; i < GameLimit; ++i)
      ASSERT_EQ(std::memcmp(&Slots[i], &Z->Boards->At(i), sizeof(TChessBoard)), 0) << "slot " << i;
    const TChessBoard& top = Z->Boards->Current();
    EXPECT_EQ(std::memcmp(top.Board, Slots[GameLimit].Board, sizeof top.Board), 0);
    EXPECT_EQ(top.HashA, Slots[GameLimit].HashA);
    EXPECT_EQ(top.HashB, Slots[GameLimit].HashB);
    EXPECT_EQ(std::memcmp(Moves, Z->GameMoves, sizeof Moves), 0);
    EXPECT_FALSE(Z->BlackToMove);
  }

  std::unique_ptr<TZorvi> Z;
  std::vector<TChessBoard> Slots;
  TMove Moves[GameLimit + 1];
};

TEST_F(GameLimitTest, NoFurtherMoveIsTaken) {
  TChessBoard b = Z->CurrentBoard();
  TMove legal[MaxMoves];
  const int n = GenerateLegalMoves(b, White, legal);
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(Z->PlayMove(CoordMoveText(legal[i])));
  EXPECT_FALSE(Z->PlayMoveList(CoordMoveText(legal[0]) + " " + CoordMoveText(legal[0])));
  ExpectGameIntact();
  EXPECT_EQ(Z->GameMoves[GameLimit], NoMove);
}

// The thinks run in the reserve above slot 500; the game below is untouched
// and the move found is legal there.
TEST_F(GameLimitTest, ThinksAtTheLimitAreSafe) {
  for (const int level : {1000, 1800, 2300, 0}) {
    Z->SetLevel(level);
    TThinkLimits limits;
    limits.MaxDepth = 6;
    const TMove m = (level != 0 ? Z->Think() : Z->Think(limits)).Move;
    ExpectGameIntact();
    EXPECT_NE(m, NoMove) << level;
    EXPECT_TRUE(IsLegalMove(Z->CurrentBoard(), m, false)) << level;
    EXPECT_FALSE(Z->PlayMove(CoordMoveText(m))) << level;
  }
}

// One ply below the limit the engine's move is the 500th and is taken.
TEST_F(GameLimitTest, TheFiveHundredthPlyIsTheEnginesToo) {
  Z->TakeBack();
  ASSERT_EQ(Z->Boards->Count(), GameLimit - 1);
  Z->SetLevel(1500);
  EXPECT_EQ(PlayEngineMove(*Z), "");
  EXPECT_EQ(Z->Boards->Count(), GameLimit);
  EXPECT_EQ(Z->GameMoves[GameLimit], NoMove);
  EXPECT_FALSE(Z->PlayMove(CoordMoveText(Z->GameMoves[GameLimit - 1])));
}

TEST_F(GameLimitTest, TheFullGameRecordReadsBack) {
  const std::string record = Z->GameRecordText("Zorvi 1800", "Human", "");
  EXPECT_NE(record.find("250. "), std::string::npos);
  EXPECT_EQ(record.find("251. "), std::string::npos);
  TScratch dir("faults-limit");
  std::ofstream(dir / "games.pgn", std::ios::binary) << record;
  const TPgnRead read = ReadGamesFile(dir / "games.pgn", dir / "read");
  EXPECT_EQ(read.Diagnostics, "");
  ASSERT_EQ(read.Games.size(), 1u);
  ASSERT_EQ(read.Games[0].size(), size_t(GameLimit));
  for (int i = 0; i < GameLimit; ++i) EXPECT_EQ(read.Games[0][i], CoordMoveText(Moves[i])) << i;
}

}  // namespace
