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
  EXPECT_EQ(list->Count, 0);
  EXPECT_EQ(list->Current, list->Slots[0]);
  EXPECT_EQ(std::memcmp(list->Current, &start, sizeof start), 0);
  EXPECT_FALSE(list->OnProgress);
  list->Pop();
  EXPECT_EQ(list->Count, 0);
  EXPECT_EQ(list->Current, list->Slots[0]);
}

TEST(PositionStack, NullMoveKeepsTheHashAndClearsEpAndClock) {
  auto list = TChessBoardList::Create();
  list->Push(Coord("e2e4"));
  list->Push(Coord("g8f6"));
  list->Push(Coord("e4e5"));
  list->Push(Coord("d7d5"));  // beside the e5 pawn: en passant possible
  ASSERT_NE(list->Current->EpSquare, NoSquare);
  list->Push(Coord("g1f3"));
  list->Push(Coord("b8c6"));
  const TChessBoard below = *list->Current;
  list->Push(0);
  EXPECT_EQ(list->Count, 7);
  EXPECT_EQ(list->Current->HashA, below.HashA);
  EXPECT_EQ(list->Current->HashB, below.HashB);
  EXPECT_EQ(list->Current->EpSquare, NoSquare);
  EXPECT_EQ(list->Current->HalfMoveClock, 0);
  EXPECT_EQ(std::memcmp(list->Current->Board, below.Board, sizeof below.Board), 0);
}

TEST(PositionStack, APushCopiesEveryByteOfTheRecord) {
  auto list = TChessBoardList::Create();
  // A pattern with no two neighbouring bytes alike: a byte left out of the
  // copy, or copied from the wrong offset, shows.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(list->Current);
  for (size_t k = 0; k < sizeof(TChessBoard); ++k) bytes[k] = static_cast<unsigned char>(k * 7 + 3);
  TChessBoard expected = *list->Current;
  list->Push(0);
  expected.EpSquare = NoSquare;
  expected.HalfMoveClock = 0;
  EXPECT_EQ(std::memcmp(list->Current, &expected, sizeof expected), 0);
  EXPECT_NE(list->Current, list->Slots[0]);
}

TEST(PositionStack, KnightShuffleRepeatsInSearchModeFirstAndInGameModeOnTheThird) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (const char* m : shuffle) list->Push(Coord(m));
  EXPECT_EQ(list->Current->HalfMoveClock, 4);
  EXPECT_TRUE(list->IsRepetition(false));
  EXPECT_FALSE(list->IsRepetition(true));
  for (const char* m : shuffle) list->Push(Coord(m));
  EXPECT_TRUE(list->IsRepetition(true));
}

TEST(PositionStack, SearchModeNeedsAHalfMoveClockOfTwo) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (const char* m : shuffle) list->Push(Coord(m));
  for (int clock : {0, 1}) {
    list->Current->HalfMoveClock = clock;
    EXPECT_FALSE(list->IsRepetition(false)) << clock;
  }
  list->Current->HalfMoveClock = 4;
  EXPECT_TRUE(list->IsRepetition(false));
}

TEST(PositionStack, SearchModeLooksAtMostFortyPliesBack) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"b1c3", "b8c6", "c3b1", "c6b8"};
  for (int k = 0; k < 11; ++k)
    for (const char* m : shuffle) list->Push(Coord(m));
  ASSERT_EQ(list->Count, 44);
  ASSERT_EQ(list->Current->HalfMoveClock, 44);
  // Only the position 42 plies back matches: beyond the 20 candidates.
  const TChessBoard now = *list->Current;
  for (int k = 1; 2 * k <= list->Count; ++k) {
    TChessBoard& s = *list->Slots[list->Count - 2 * k];
    s.HashA = now.HashA ^ 1;
    if (k == 21) s.HashA = now.HashA, s.HashB = now.HashB;
  }
  EXPECT_FALSE(list->IsRepetition(false));
  EXPECT_FALSE(list->IsRepetition(true));  // one earlier occurrence only
  list->Slots[list->Count - 40]->HashA = now.HashA;
  list->Slots[list->Count - 40]->HashB = now.HashB;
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
    const bool black = list->Count % 2 == 1;
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(*list->Current, SideOf(black), moves);
    for (int i = 0; i < n; ++i) {
      const TMove m = moves[i];
      if (m & (MoveCapture | MovePromotion)) continue;
      const bool before = list->RepeatsAfter(m);
      list->Push(m);
      const bool after = list->Current->HalfMoveClock > 3 && list->IsRepetition(false);
      list->Pop();
      ASSERT_EQ(before, after) << played << " " << CoordMoveText(m);
      repeats += after ? 1 : 0;
      ++asked;
    }
    list->Push(Coord(played));
  }
  EXPECT_GT(repeats, 0);
  EXPECT_GT(asked, 0);
}

TEST(PositionStack, GamePushesStopAt500) {
  auto list = TChessBoardList::Create();
  const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int k = 0; k < 125; ++k)
    for (const char* m : shuffle) list->Push(Coord(m));
  ASSERT_EQ(list->Count, GameLimit);
  const TChessBoard top = *list->Current;
  list->Push(Coord("g1f3"));
  EXPECT_EQ(list->Count, GameLimit);
  EXPECT_EQ(list->Current, list->Slots[GameLimit]);
  EXPECT_EQ(std::memcmp(list->Current, &top, sizeof top), 0);
  list->Pop();
  EXPECT_EQ(list->Count, GameLimit - 1);
}

TEST(PositionStack, SetPositionReturnsToTheBottom) {
  auto list = TChessBoardList::Create();
  list->Push(Coord("e2e4"));
  bool white = true;
  EXPECT_TRUE(list->SetPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 1", white));
  EXPECT_FALSE(white);
  EXPECT_EQ(list->Count, 0);
  EXPECT_EQ(list->Current, list->Slots[0]);
  list->Push(Coord("e8d8"));
  list->SetPosition("4k3/8/8/8/8/8/8/4K3", white);
  EXPECT_EQ(list->Count, 0);
}

}  // namespace
