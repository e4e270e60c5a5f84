/*
 * Checks the two ways a controller comes to an engine move: BookMove asks the opening book alone,
 * while Think takes a book move when there is one and otherwise searches. The first tests put a
 * book, or something unreadable, in a scratch directory before the controller is created, because
 * loading happens at creation and BookLoad keeps the outcome. The later ones run without a book
 * and examine the searched move, its score and its line. Neither call plays the move it returns,
 * so the game stays where it was.
 */
#include <gtest/gtest.h>

#include "core/movegen.h"
#include "core/random.h"
#include "search/hash_table.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"

namespace {

// A book move is a result of its own: no search, no line.
TEST(ControllerBook, BookMoveComesBackAsTheResult) {
  TScratch dir("game-book");
  bool white = true;
  // The one record belongs to the start position, so e2e4 is the sole answer the book can give
  // there.
  WriteBytes(dir / "Zorvi.bok", BookBytes({RecordFor(BoardOf("", white), Code("e2", "e4"), 5)}));
  auto z = NewController(dir / "Zorvi.bok");
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Loaded);
  z->Engine().Random().Seed(3);
  z->SetLevel(1800);
  const TThinkResult book = z->BookMove();
  EXPECT_EQ(book.Move, Move(E2, E4));
  EXPECT_EQ(book.End, TThinkEnd::BookMove);
  EXPECT_TRUE(book.Line.Empty());
  const TThinkResult think = z->Think();
  EXPECT_EQ(think.Move, Move(E2, E4));
  EXPECT_EQ(think.End, TThinkEnd::BookMove);
  EXPECT_EQ(think.Score, 0);
  EXPECT_EQ(think.Nodes, 0);
  // Two answers were asked for and the game still has no move, which shows that the caller has to
  // play the result.
  EXPECT_EQ(z->Ply(), 0);
  // A new game does not reload the book.
  std::filesystem::remove(dir / "Zorvi.bok");
  // The file is gone by now, so a book move after NewGame can only come from the records already
  // in memory.
  z->NewGame();
  EXPECT_NE(z->BookMove().Move, NoMove);
}

// The creator hears of a book it cannot read and plays on without one.
TEST(ControllerBook, UnreadableBookIsReportedAndPlayGoesOn) {
  TScratch dir("game-book-bad");
  // A directory under the book's name exists but cannot be read as a file. That gives Unreadable,
  // where a path that does not exist gives Missing.
  std::filesystem::create_directories(dir / "Zorvi.bok");
  auto z = NewController(dir / "Zorvi.bok");
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Unreadable);
  EXPECT_FALSE(z->BookLoad.Error.empty());
  EXPECT_EQ(z->BookMove().Move, NoMove);
  EXPECT_TRUE(z->PlayMove("e2e4"));
}

// Holds with or without an installed book: Missing passes the first check and skips the block,
// Loaded must also yield a move for the start position.
TEST(ControllerBook, DefaultBookBesideTheProgram) {
  auto z = TZorvi::Create();
  EXPECT_NE(z->BookLoad.Status, TBookLoad::Unreadable);
  if (z->BookLoad.Status == TBookLoad::Loaded) {
    z->NewGame();
    z->SetLevel(1800);
    EXPECT_NE(z->BookMove().Move, NoMove);
  }
}

TEST(ControllerThink, SearchesWithoutABook) {
  auto z = NewController();
  z->SetLevel(1000);
  ASSERT_TRUE(z->PlayMove("e2e4"));
  const TThinkResult think = z->Think();
  EXPECT_EQ(z->Ply(), 1);
  EXPECT_EQ(think.End, TThinkEnd::Finished);
  EXPECT_GT(think.Nodes, 0);
  ASSERT_FALSE(think.Line.Empty());
  EXPECT_EQ(think.Line[0], think.Move);
  // The last argument says that Black is to move, which is so after the single move e2e4.
  EXPECT_TRUE(IsLegalMove(z->CurrentBoard(), think.Move, true));
}

TEST(ControllerThink, FindsTheMate) {
  auto z = NewController();
  z->SetLevel(1800);
  // The black king is shut in by its own pawns on f7, g7 and h7, so Ra8 mates at once.
  ASSERT_TRUE(z->SetUpGame("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", ""));
  const TThinkResult think = z->Think();
  EXPECT_GT(think.Score, 9000);
  EXPECT_EQ(think.Move, Move(A1, A8));
}

// A game of 500 moves leaves the search its own reserve above the game.
TEST(ControllerThink, ThinksAtTheFullGame) {
  auto z = NewController();
  z->SetLevel(1000);
  const char* dance[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  // The four knight moves restore the start position, and 500 is a multiple of four, so White is
  // to move at the end.
  for (int i = 0; i < GameLimit; ++i) ASSERT_TRUE(z->PlayMove(dance[i % 4]));
  const TMove m = z->Think().Move;
  EXPECT_EQ(z->Ply(), GameLimit);
  EXPECT_TRUE(IsLegalMove(z->CurrentBoard(), m, false));
  EXPECT_FALSE(z->PlayMove("g1f3"));
}

}  // namespace
