/*
 * Drives the game controller through move text, set-up positions and take-backs, and checks what
 * each call leaves behind. A played move goes on the position stack, into the move list with
 * NoMove after it as end mark, and passes the turn; the tests read these together because they
 * must stay in step. A refused move must change none of them. Most tests build their own
 * controller, so no game carries over from one test to the next. The last tests cover the numbered
 * move text, which is worked out for a move not yet played.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>

#include "core/fen.h"
#include "core/notation.h"
#include "tests/game/game_fixture.h"

namespace {

// White's 20 first moves are 16 by pawns and 4 by knights. A controller without its book still
// starts, and reports the book as missing.
TEST(Controller, StartsWithTheStartPosition) {
  auto z = NewController();
  EXPECT_EQ(z->Boards->Count(), 0);
  EXPECT_FALSE(z->BlackToMove);
  EXPECT_EQ(z->GameMoves[0], NoMove);
  EXPECT_EQ(z->EloLevel, 0);
  EXPECT_EQ(z->ResignThreshold, 0);
  EXPECT_EQ(z->CountLegalMoves(), 20);
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Missing);
}

// The second e2e4 comes on Black's turn with e2 now empty. Its refusal must not pass the turn or
// lengthen the stack.
TEST(PlayMove, TheSameMoveTwice) {
  auto z = NewController();
  EXPECT_TRUE(z->PlayMove("e2e4"));
  EXPECT_TRUE(z->BlackToMove);
  EXPECT_EQ(z->GameMoves[0], Move(E2, E4));
  EXPECT_EQ(z->GameMoves[1], NoMove);
  EXPECT_EQ(z->Boards->Count(), 1);
  EXPECT_FALSE(z->PlayMove("e2e4"));
  EXPECT_TRUE(z->BlackToMove);
  EXPECT_EQ(z->Boards->Count(), 1);
}

// Texts refused without any change, and texts that are accepted.
struct TTextCase {
  const char* Text;
  // Also serves as the expected side to move: White starts, so Black is to move exactly when the
  // text was played.
  bool Played;
};

class MoveText : public testing::TestWithParam<TTextCase> {};

TEST_P(MoveText, RefusedOrPlayed) {
  auto z = NewController();
  const TChessBoard before = z->CurrentBoard();
  EXPECT_EQ(z->PlayMove(GetParam().Text), GetParam().Played);
  EXPECT_EQ(z->Boards->Count(), GetParam().Played ? 1 : 0);
  EXPECT_EQ(z->BlackToMove, GetParam().Played);
  if (!GetParam().Played) {
    // The whole board is compared byte by byte, so a refusal may not disturb clocks or keys
    // either, which a look at the men alone would miss.
    EXPECT_EQ(std::memcmp(&before, &z->CurrentBoard(), sizeof before), 0);
    EXPECT_EQ(z->GameMoves[0], NoMove);
  }
}

// Only the first four characters after leading blanks name the move, so e2e4xx plays; squares in
// capitals are refused.
INSTANTIATE_TEST_SUITE_P(Texts, MoveText,
                         testing::Values(TTextCase{"a1a1", false}, TTextCase{"", false}, TTextCase{"e2e", false},
                                         TTextCase{"e2e5", false}, TTextCase{"E2E4", false}, TTextCase{"e7e5", false},
                                         TTextCase{"z9e4", false}, TTextCase{"e2e4xx", true},
                                         TTextCase{"  \t e2e4 \r\n", true}, TTextCase{"g1f3", true},
                                         TTextCase{"e2e4q", true}),
                         // The case's number and the letters and digits of its text.
                         [](const testing::TestParamInfo<TTextCase>& i) {
                           // GoogleTest wants unique names of letters, digits and underscores. The
                           // number keeps e2e4 with blanks around it (8_e2e4) apart from similar
                           // texts, and the empty text becomes 1_empty.
                           std::string name = std::to_string(i.index) + "_";
                           for (const char* c = i.param.Text; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return *i.param.Text ? name : name + "empty";
                         });

// A pawn reaching the last rank: no letter or an unknown one gives a queen.
struct TPromotionCase {
  const char* Text;
  TMove Expected;
};

class Promotion : public testing::TestWithParam<TPromotionCase> {};

TEST_P(Promotion, PieceFromTheText) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("4k3/P7/8/8/8/8/1p6/4K3 w - - 0 1", ""));
  ASSERT_TRUE(z->PlayMove(GetParam().Text));
  EXPECT_EQ(z->GameMoves[0], GetParam().Expected);
  // Bits 16 and 17 of the move index this table, and bit 15 is set for every promotion: 0x28000 >>
  // 16 is 2, a rook, while 0x8000 gives 0, a knight.
  const int types[4] = {Knight, Bishop, Rook, Queen};
  EXPECT_EQ(z->CurrentBoard().At(A8), WhiteMan | types[(GetParam().Expected >> 16) & 3]);
}

// Letters count in lower case only: a7a8n makes a knight, but a7a8N falls back to the queen just
// as the k does.
INSTANTIATE_TEST_SUITE_P(
    Pieces, Promotion,
    testing::Values(TPromotionCase{"a7a8", Move(A7, A8) | 0x38000}, TPromotionCase{"a7a8q", Move(A7, A8) | 0x38000},
                    TPromotionCase{"a7a8n", Move(A7, A8) | 0x8000}, TPromotionCase{"a7a8b", Move(A7, A8) | 0x18000},
                    TPromotionCase{"a7a8r", Move(A7, A8) | 0x28000}, TPromotionCase{"a7a8k", Move(A7, A8) | 0x38000},
                    TPromotionCase{"a7a8N", Move(A7, A8) | 0x38000}),
    [](const testing::TestParamInfo<TPromotionCase>& i) { return std::string(i.param.Text); });

// A promotion letter on any other move changes nothing: the man stays.
TEST(PlayMove, PromotionLetterOnlyForAPromotion) {
  struct {
    const char* Text;
    int To;
    uint8_t Man;
  } const cases[] = {{"e2e4q", E4, WhitePawn}, {"g1f3n", F3, WhiteKnight}, {"e2e3r", E3, WhitePawn}};
  for (const auto& c : cases) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMove(c.Text)) << c.Text;
    EXPECT_EQ(z->CurrentBoard().At(c.To), c.Man) << c.Text;
    EXPECT_EQ(z->GameMoves[0] & MoveQueenPromotion, 0u) << c.Text;
  }
  // The ignored letter must not reach the written game either.
  auto z = NewController();
  ASSERT_TRUE(z->PlayMove("e2e4q"));
  EXPECT_EQ(z->GameMovesText(false), "1. e4 ");
}

TEST(PlayMove, BlackPromotesToo) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("4k3/P7/8/8/8/8/1p6/4K3 b - - 0 1", ""));
  EXPECT_TRUE(z->PlayMove("b2b1n"));
  EXPECT_EQ(z->CurrentBoard().At(B1), BlackKnight);
}

TEST(IsPromotion, PawnToTheLastRankOnly) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("4k3/P7/8/8/8/8/1p6/R3K3 w - - 0 1", ""));
  EXPECT_TRUE(z->IsPromotion(Move(A7, A8)));
  EXPECT_TRUE(z->IsPromotion(Move(A7, B8)));   // legality is not examined
  EXPECT_TRUE(z->IsPromotion(Move(B2, B1)));   // either colour
  EXPECT_FALSE(z->IsPromotion(Move(A1, A8)));  // a rook
  EXPECT_FALSE(z->IsPromotion(Move(A7, A6)));
}

TEST(TakeBack, ReturnsToTheStart) {
  auto z = NewController();
  z->TakeBack();  // nothing played: nothing happens
  EXPECT_EQ(z->Boards->Count(), 0);
  EXPECT_FALSE(z->BlackToMove);
  ASSERT_TRUE(z->PlayMove("e2e4"));
  z->TakeBack();
  EXPECT_EQ(z->Boards->Count(), 0);
  EXPECT_FALSE(z->BlackToMove);
  EXPECT_EQ(z->GameMoves[0], NoMove);
  EXPECT_EQ(z->GameMovesText(false), "");
  TChessBoard start;
  bool white = true;
  SetupFromFen(start, "", white);
  // Equal bytes mean that the clocks and keys came back too, not just the men.
  EXPECT_EQ(std::memcmp(&start, &z->CurrentBoard(), sizeof start), 0);
  EXPECT_TRUE(z->PlayMove("d2d4"));
  EXPECT_EQ(z->GameMovesText(false), "1. d4 ");
}

TEST(PlayMoveList, StopsAtTheFirstRefusedMove) {
  struct {
    const char* Text;
    bool Result;
    // Moves played before the refusal stay on the stack: in "e2e4 e2e4 e7e5" the second move
    // fails, and e7e5 is not tried although Black could play it. A leftover of two characters is
    // ignored, one of three is refused.
    int Count;
  } const cases[] = {
      {"e2e4 e7e5 g1f3", true, 3}, {"  e2e4   e7e5  ", true, 2}, {"e2e4 e2e4 e7e5", false, 1}, {"", true, 0},
      {"e2e4 xy", true, 1},  // three characters or fewer are left over
      {"e2e4 xyz", false, 1},      {"e2e4 wxyz d2d4", false, 1},
  };
  for (const auto& c : cases) {
    auto z = NewController();
    EXPECT_EQ(z->PlayMoveList(c.Text), c.Result) << c.Text;
    EXPECT_EQ(z->Boards->Count(), c.Count) << c.Text;
  }
}

TEST(SetUpGame, PositionAndMoves) {
  auto z = NewController();
  EXPECT_TRUE(z->SetUpGame("", "e2e4 e7e5"));
  EXPECT_EQ(z->Boards->Count(), 2);
  EXPECT_FALSE(z->BlackToMove);
  // A new set-up replaces the game: the two plies above are gone and the count starts again from
  // 0, here with Black to move.
  EXPECT_TRUE(z->SetUpGame("4k3/8/8/8/8/8/8/4K2R b K - 0 1", ""));
  EXPECT_TRUE(z->BlackToMove);
  EXPECT_EQ(z->Boards->Count(), 0);
  EXPECT_EQ(z->GameMoves[0], NoMove);
  EXPECT_FALSE(z->SetUpGame("", "e2e4 e2e4"));
  z->NewGame();
  EXPECT_EQ(z->Boards->Count(), 0);
  EXPECT_EQ(z->GameMovesText(false), "");
}

// The game holds 500 moves and its end mark; a further move is refused.
TEST(PlayMove, RefusedAtFiveHundredPlies) {
  auto z = NewController();
  // Four plies bring the knights home, so the same positions recur throughout; PlayMove does not
  // refuse a repetition, only the ply limit stops it. 500 plies are 125 full rounds, which leaves
  // White to move.
  const char* dance[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < GameLimit; ++i) ASSERT_TRUE(z->PlayMove(dance[i % 4])) << i;
  EXPECT_EQ(z->Boards->Count(), GameLimit);
  EXPECT_FALSE(z->PlayMove("g1f3"));
  EXPECT_EQ(z->Boards->Count(), GameLimit);
  EXPECT_EQ(z->GameMoves[GameLimit], NoMove);
  EXPECT_FALSE(z->BlackToMove);
  z->TakeBack();
  // With 499 plies left on the stack the next one is dance[499 % 4], Black's f6g8 again.
  EXPECT_TRUE(z->PlayMove("f6g8"));
}

// Not a plain clamp: 800 to 999 rise to 1000, but anything below 800 or above 2300 becomes level
// 0, not the nearest limit.
TEST(SetLevel, Clamps) {
  struct {
    int Asked, Stored;
  } const cases[] = {{799, 0},     {800, 1000}, {999, 1000}, {1000, 1000}, {1500, 1500},
                     {2300, 2300}, {2301, 0},   {0, 0},      {-5, 0}};
  auto z = NewController();
  for (const auto& c : cases) {
    z->SetLevel(c.Asked);
    EXPECT_EQ(z->EloLevel, c.Stored) << c.Asked;
  }
}

TEST(SetResignMargin, Clamps) {
  struct {
    int Pawns, Threshold;
  } const cases[] = {{-4, 0}, {0, 0}, {1, 300}, {2, 300}, {3, 300}, {5, 500}, {INT_MAX, INT_MAX / 100 * 100}};
  auto z = NewController();
  for (const auto& c : cases) {
    z->SetResignMargin(c.Pawns);
    EXPECT_EQ(z->ResignThreshold, c.Threshold) << c.Pawns;
  }
}

TEST(NumberedSan, NumberAndSpacing) {
  auto z = NewController();
  // White's number is followed by two blanks where Black's has two dots, so the moves line up.
  EXPECT_EQ(z->NumberedSan(Move(E2, E4)), "1  e4");
  EXPECT_EQ(z->NumberedSan(NoMove), "");
  ASSERT_TRUE(z->PlayMove("e2e4"));
  EXPECT_EQ(z->NumberedSan(Move(E7, E5)), "1.. e5");
  ASSERT_TRUE(z->PlayMoveList("e7e5 g1f3 b8c6"));
  // Four plies are played, so the number is 4 / 2 + 1 = 3.
  EXPECT_EQ(z->NumberedSan(Move(F1, B5)), "3  Bb5");
  EXPECT_EQ(z->NumberedSan(Move(E3, E5)), "");  // nothing on the origin
}

// The fuzzer's find: on Black's turn the white queen's capture of the king is
// no move, though it would be one for White.
TEST(NumberedSan, OnlyTheSideToMovesMoves) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList("e2e3 e7e5 d1h5 e8e7"));
  EXPECT_FALSE(z->PlayMove("88e5"));  // an aliased h5 is no square
  EXPECT_EQ(z->NumberedSan(Move(H5, E5)), "3  Qxe5#");
  ASSERT_TRUE(z->PlayMove("h5e5"));
  EXPECT_EQ(z->NumberedSan(Move(E5, E7)), "");
  // The queen could reach the empty e8, but that leaves the king on e7 in check.
  EXPECT_EQ(z->NumberedSan(Move(D8, E8)), "");  // no move out of the mate
}

// The stalemate mark stays in the status-line text.
TEST(NumberedSan, KeepsTheStalemateMark) {
  auto z = NewController();
  ASSERT_TRUE(z->SetUpGame("", TenMoveStalemate));
  // The stalemating move is taken back because the text is made for a move still to be played; the
  // mark comes from looking at the position after it.
  z->TakeBack();
  EXPECT_EQ(z->NumberedSan(Move(C8, E6)), "10  Qe6=");
}

}  // namespace
