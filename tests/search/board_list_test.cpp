/*
 * Drives the position stack through pushes, pops, whole set-ups and copies, and checks the count,
 * the current record and the answers about repetition. Index 0 holds the position the stack starts
 * from and Count is the number of moves on top of it, so Current is the record at Count. Some
 * tests write straight into stored records, their hashes or clocks, to reach cases that plain
 * moves would not give.
 */
#include <cstring>

#include "core/fen.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "tests/search/search_fixture.h"

namespace {

TMove Coord(const char* text) { return TMove(ParseCoordMove(text)); }

TEST(PositionStack, StartsAtTheStartPositionAndPopStaysAtTheBottom) {
  auto list = TChessBoardList::Create();
  TChessBoard start;
  bool white;
  SetupFromFen(start, "", white);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(&list->Current(), &list->At(0));
  EXPECT_EQ(std::memcmp(&list->Current(), &start, sizeof start), 0);
  list->Pop();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(&list->Current(), &list->At(0));
}

// The two knight moves bring the clock to 2, so the 0 after the null move is a real reset. The
// count is 7: six moves and the null move. Both hashes stay, though the other side is now to move.
TEST(PositionStack, NullMoveKeepsTheHashAndClearsEpAndClock) {
  auto list = TChessBoardList::Create();
  list->Push(Coord("e2e4"));
  list->Push(Coord("g8f6"));
  list->Push(Coord("e4e5"));
  list->Push(Coord("d7d5"));  // beside the e5 pawn: en passant possible
  ASSERT_NE(list->Current().EpSquare, NoSquare);
  list->Push(Coord("g1f3"));
  list->Push(Coord("b8c6"));
  const TChessBoard below = list->Current();
  list->Push(0);
  EXPECT_EQ(list->Count(), 7);
  EXPECT_EQ(list->Current().HashA, below.HashA);
  EXPECT_EQ(list->Current().HashB, below.HashB);
  EXPECT_EQ(list->Current().EpSquare, NoSquare);
  EXPECT_EQ(list->Current().HalfMoveClock, 0);
  EXPECT_EQ(std::memcmp(list->Current().Board, below.Board, sizeof below.Board), 0);
}

TEST(PositionStack, APushCopiesEveryByteOfTheRecord) {
  auto list = TChessBoardList::Create();
  // A pattern with no two neighbouring bytes alike: a byte left out of the
  // copy, or copied from the wrong offset, shows.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&list->Current());
  // The values 3, 10, 17 and so on come round again only after 256 bytes, as 7 is odd. The record
  // is no longer a real position, so a null move is pushed, which moves no piece.
  for (size_t k = 0; k < sizeof(TChessBoard); ++k) bytes[k] = static_cast<unsigned char>(k * 7 + 3);
  TChessBoard expected = list->Current();
  list->Push(0);
  expected.EpSquare = NoSquare;
  expected.HalfMoveClock = 0;
  EXPECT_EQ(std::memcmp(&list->Current(), &expected, sizeof expected), 0);
  EXPECT_NE(&list->Current(), &list->At(0));
}

// Four plies bring the start position back once: enough for search mode (false), while game mode
// (true) wants two earlier occurrences, here at index 0 and 4 once eight plies are played.
TEST(PositionStack, KnightShuffleRepeatsInSearchModeFirstAndInGameModeOnTheThird) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (const char* m : shuffle) list->Push(Coord(m));
  EXPECT_EQ(list->Current().HalfMoveClock, 4);
  EXPECT_TRUE(list->IsRepetition(false));
  EXPECT_FALSE(list->IsRepetition(true));
  for (const char* m : shuffle) list->Push(Coord(m));
  EXPECT_TRUE(list->IsRepetition(true));
}

TEST(PositionStack, SearchModeNeedsAHalfMoveClockOfTwo) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (const char* m : shuffle) list->Push(Coord(m));
  // The position still repeats; the clock alone is changed, so it alone turns the answer.
  for (int clock : {0, 1}) {
    list->Current().HalfMoveClock = clock;
    EXPECT_FALSE(list->IsRepetition(false)) << clock;
  }
  list->Current().HalfMoveClock = 4;
  EXPECT_TRUE(list->IsRepetition(false));
}

TEST(PositionStack, SearchModeLooksAtMostFortyPliesBack) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"b1c3", "b8c6", "c3b1", "c6b8"};
  for (int k = 0; k < 11; ++k)
    for (const char* m : shuffle) list->Push(Coord(m));
  ASSERT_EQ(list->Count(), 44);
  ASSERT_EQ(list->Current().HalfMoveClock, 44);
  // Only the position 42 plies back matches: beyond the 20 candidates.
  const TChessBoard now = list->Current();
  // Positions an even number of plies back have the same side to move. Flipping one bit of HashA
  // stops them from matching, except at k = 21, which is index 44 - 42 = 2 and gets both hashes of
  // the current position.
  for (int k = 1; 2 * k <= list->Count(); ++k) {
    TChessBoard& s = list->At(list->Count() - 2 * k);
    s.HashA = now.HashA ^ 1;
    if (k == 21) s.HashA = now.HashA, s.HashB = now.HashB;
  }
  EXPECT_FALSE(list->IsRepetition(false));
  EXPECT_FALSE(list->IsRepetition(true));  // one earlier occurrence only
  // Index 4 is 40 plies back, the last candidate of search mode. Game mode now finds two earlier
  // occurrences, at 42 and 40 plies, so it looks further back than search mode.
  list->At(list->Count() - 40).HashA = now.HashA;
  list->At(list->Count() - 40).HashB = now.HashB;
  EXPECT_TRUE(list->IsRepetition(false));
  EXPECT_TRUE(list->IsRepetition(true));
}

// The search passes over a futile quiet move unless it repeats, and asks
// that before the move: the answer must be the one the stack gives after it.
TEST(PositionStack, RepeatsAfterAgreesWithTheTestAfterThePush) {
  auto list = TChessBoardList::Create();
  const char* game[] = {"g1f3", "g8f6", "f3g1", "f6g8", "e2e4", "e7e5", "e1e2", "e8e7",
                        "e2e1", "e7e8", "b1c3", "b8c6", "c3b1", "c6b8", "g1f3", "g8f6"};
  int repeats = 0, asked = 0;
  for (const char* played : game) {
    const bool black = list->Count() % 2 == 1;
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(list->Current(), SideOf(black), moves);
    for (int i = 0; i < n; ++i) {
      const TMove m = moves[i];
      if (m & (MoveCapture | MovePromotion)) continue;
      // Asked before the push; the push and pop then give the stack's own answer and bring the
      // stack back for the next move. With three plies played, f6g8 is such a repeat: it restores
      // the start position at clock 4.
      const bool before = list->RepeatsAfter(m);
      list->Push(m);
      const bool after = list->Current().HalfMoveClock >= RepeatClock && list->IsRepetition(false);
      list->Pop();
      ASSERT_EQ(before, after) << played << " " << CoordMoveText(m);
      repeats += after ? 1 : 0;
      ++asked;
    }
    list->Push(Coord(played));
  }
  // Without these counts the loop could agree on false everywhere and prove nothing.
  EXPECT_GT(repeats, 0);
  EXPECT_GT(asked, 0);
}

TEST(PositionStack, GamePushesStopAt500) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int k = 0; k < 125; ++k)
    for (const char* m : shuffle) list->Push(Coord(m));
  ASSERT_EQ(list->Count(), GameLimit);
  const TChessBoard top = list->Current();
  // 125 rounds of four moves fill the stack to 500. One more push is ignored rather than
  // overwriting the top, and a pop still takes off one move.
  list->Push(Coord("g1f3"));
  EXPECT_EQ(list->Count(), GameLimit);
  EXPECT_EQ(&list->Current(), &list->At(GameLimit));
  EXPECT_EQ(std::memcmp(&list->Current(), &top, sizeof top), 0);
  list->Pop();
  EXPECT_EQ(list->Count(), GameLimit - 1);
}

TEST(PositionStack, SetPositionReturnsToTheBottom) {
  auto list = TChessBoardList::Create();
  list->Push(Coord("e2e4"));
  Colour side = White;
  EXPECT_TRUE(list->SetPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 1", side));
  EXPECT_EQ(side, Black);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(&list->Current(), &list->At(0));
  list->Push(Coord("e8d8"));
  list->SetPosition("4k3/8/8/8/8/8/8/4K3", side);
  EXPECT_EQ(list->Count(), 0);
}

// A game as text: the moves are checked, a promotion without a letter is a
// queen's, and the first refused move ends the set-up.
TEST(PositionStack, SetGamePlaysCheckedMoves) {
  struct TCase {
    const char* Fen;
    const char* Moves;
    bool Ok;
    int Count;
    Colour Side;
  };
  const TCase cases[] = {
      {"", "e2e4 e7e5  g1f3", true, 3, Black},
      {"", "", true, 0, White},
      {"", "e2e4 e2e4", false, 1, Black},
      {"", "e2e4 x", false, 1, Black},
      {"7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7a8", true, 1, Black},
      {"no fen", "e2e4", false, 0, White},
  };
  for (const TCase& c : cases) {
    auto list = TChessBoardList::Create();
    Colour side = White;
    EXPECT_EQ(list->SetGame(c.Fen, c.Moves, side), c.Ok) << c.Fen << " " << c.Moves;
    // After a refused FEN the count and side are not compared. A refused move keeps the moves
    // before it, so e2e4 e2e4 gives count 1 with Black to move.
    if (!c.Ok && c.Count == 0) continue;
    EXPECT_EQ(list->Count(), c.Count) << c.Moves;
    EXPECT_EQ(side, c.Side) << c.Moves;
  }
  auto list = TChessBoardList::Create();
  Colour side = White;
  ASSERT_TRUE(list->SetGame("7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7a8", side));
  EXPECT_EQ(list->Current().At(A8), WhiteQueen);
}

// A copy is a stack of its own: moves on one leave the other as it was.
TEST(PositionStack, ACopyIsIndependent) {
  auto list = TChessBoardList::Create();
  for (const char* m : {"e2e4", "e7e5", "g1f3"}) list->Push(Coord(m));
  TChessBoardList copy(*list);
  EXPECT_EQ(copy.Count(), 3);
  // Compares addresses: Current has to lie in the copy's own records, or moves on one stack would
  // reach the other.
  EXPECT_EQ(&copy.Current(), &copy.At(3));
  EXPECT_EQ(std::memcmp(&copy.Current(), &list->Current(), sizeof(TChessBoard)), 0);
  const uint32_t afterNf3 = copy.Current().HashA;
  copy.Push(Coord("b8c6"));
  list->Pop();
  list->Push(Coord("d2d4"));
  EXPECT_EQ(copy.Count(), 4);
  EXPECT_EQ(copy.At(3).HashA, afterNf3);
  EXPECT_NE(list->Current().HashA, afterNf3);
  *list = copy;
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(&list->Current(), &list->At(4));
  EXPECT_EQ(list->Current().HashA, copy.Current().HashA);
}

TEST(PositionStack, LoadTakesThePositionsAsTheStack) {
  auto list = TChessBoardList::Create();
  TChessBoard records[3];
  Colour side;
  list->SetGame("", "d2d4 d7d5", side);
  for (int k = 0; k < 3; ++k) records[k] = list->At(k);
  auto other = TChessBoardList::Create();
  // Three records make a count of 2, as the first is the bottom. The pop then shows that the lower
  // records came along as well.
  other->Load(records, 3);
  EXPECT_EQ(other->Count(), 2);
  EXPECT_EQ(other->Current().HashA, list->Current().HashA);
  other->Pop();
  EXPECT_EQ(other->Current().HashA, records[1].HashA);
}

// A think lifts the push limit into the search's reserve and puts it back.
TEST(PositionStack, AfterAThinkGamePushesStillStopAt500) {
  TSetUp s = SetUpPosition("");
  s.Think(DepthLimits(3));
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  // 504 pushes are tried, and the last four have to be ignored.
  for (int k = 0; k < 126; ++k)
    for (const char* m : shuffle) s.List->Push(Coord(m));
  EXPECT_EQ(s.List->Count(), GameLimit);
}

}  // namespace
