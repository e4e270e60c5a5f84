#include <gtest/gtest.h>

#include "core/movegen.h"
#include "core/random.h"
#include "search/hash_table.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"

namespace {

TEST(ControllerBook, BookMoveBecomesThePrincipalVariation) {
  TScratch dir("game-book");
  bool white = true;
  WriteBytes(dir / "Zorvi.bok", BookBytes({RecordFor(BoardOf("", white), Code("e2", "e4"), 5)}));
  auto z = NewController(dir / "Zorvi.bok");
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Loaded);
  SeedRandom(3);
  z->SetLevel(1800);
  EXPECT_TRUE(z->BookMove());
  EXPECT_EQ(z->Boards->PrincipalVar.MoveAt(0), Move(E2, E4));
  EXPECT_EQ(z->Boards->PrincipalVar.Length(), 1);
  EXPECT_EQ(z->ThinkMove(), 0);
  EXPECT_EQ(z->Boards->Count, 0);
  // A new game does not reload the book.
  std::filesystem::remove(dir / "Zorvi.bok");
  z->NewGame();
  EXPECT_TRUE(z->BookMove());
}

// The creator hears of a book it cannot read and plays on without one.
TEST(ControllerBook, UnreadableBookIsReportedAndPlayGoesOn) {
  TScratch dir("game-book-bad");
  std::filesystem::create_directories(dir / "Zorvi.bok");
  auto z = NewController(dir / "Zorvi.bok");
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Unreadable);
  EXPECT_FALSE(z->BookLoad.Error.empty());
  EXPECT_FALSE(z->BookMove());
  EXPECT_TRUE(z->PlayMove("e2e4"));
}

TEST(ControllerBook, DefaultBookBesideTheProgram) {
  auto z = TZorvi::Create();
  EXPECT_NE(z->BookLoad.Status, TBookLoad::Unreadable);
  if (z->BookLoad.Status == TBookLoad::Loaded) {
    z->NewGame();
    z->SetLevel(1800);
    EXPECT_TRUE(z->BookMove());
  }
}

class ControllerThink : public testing::Test {
 protected:
  static void SetUpTestSuite() { HashTable.Resize(4); }
};

TEST_F(ControllerThink, SearchesWithoutABook) {
  auto z = NewController();
  z->SetLevel(1000);
  ASSERT_TRUE(z->PlayMove("e2e4"));
  z->ThinkMove();
  EXPECT_EQ(z->Boards->Count, 1);
  const TMove m = z->Boards->PrincipalVar.MoveAt(0);
  EXPECT_TRUE(IsLegalMove(z->CurrentBoard(), m, true));
}

TEST_F(ControllerThink, FindsTheMate) {
  auto z = NewController();
  z->SetLevel(1800);
  ASSERT_TRUE(z->SetUpGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", ""));
  EXPECT_GT(z->ThinkMove(), 9000);
  EXPECT_EQ(z->Boards->PrincipalVar.MoveAt(0), Move(A1, A8));
}

// A game of 500 moves leaves the search its own reserve above the game.
TEST_F(ControllerThink, ThinksAtTheFullGame) {
  auto z = NewController();
  z->SetLevel(1000);
  const char* dance[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < GameLimit; ++i) ASSERT_TRUE(z->PlayMove(dance[i % 4]));
  z->ThinkMove();
  EXPECT_EQ(z->Boards->Count, GameLimit);
  EXPECT_TRUE(IsLegalMove(z->CurrentBoard(), z->Boards->PrincipalVar.MoveAt(0), false));
  EXPECT_FALSE(z->PlayMove("g1f3"));
}

}  // namespace
