// Positions and games from elsewhere: move text, the first game of a PGN
// text, FEN set-ups and their records.
#include <gtest/gtest.h>

#include "core/notation.h"
#include "game/game_text.h"
#include "game/pgn_input.h"
#include "tests/game/game_fixture.h"

namespace {

// The text puts each thing to skip between real moves: an escape line, comments of both kinds, a
// nested variation, a $1 mark and numbers with and without a space. Six moves must remain.
TEST(PgnInput, TheFirstGameWithoutCommentsVariationsOrNumbers) {
  const TPgnGame game = ReadFirstPgnGame(
      "% an escape line\n[Event \"x [y]\"]\n[FEN \"8/8/8/8/8/8/8/K1k5 w - - 0 1\"]\n\n"
      "1. e4 {a (comment)} e5 $1 2.Nf3 (2. f4 exf4 (2... d5) 3. Nf3) 2... Nc6 ; to the line end\n"
      "3. Bb5 a6 1/2-1/2\n[Event \"second\"]\n\n1. d4 *\n",
      GameLimit);
  EXPECT_TRUE(game.HoldsGame());
  EXPECT_TRUE(game.HasFen);
  EXPECT_EQ(game.Fen, "8/8/8/8/8/8/8/K1k5 w - - 0 1");
  EXPECT_EQ(game.Moves, (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}));
  // The brackets are inside the quoted value, so the first ] does not end the tag.
  EXPECT_EQ(game.Tags.Event, "x [y]");
  EXPECT_EQ(game.Tags.Result, "1/2-1/2");  // from the result that ends the moves
  // Blank text holds no game, while bare moves without tags or a result do.
  EXPECT_FALSE(ReadFirstPgnGame("  \n", GameLimit).HoldsGame());
  EXPECT_EQ(ReadFirstPgnGame("1. e4 e5", GameLimit).Moves.size(), 2u);  // no result and no tags
}

TEST(PgnInput, AGameReplaysAndStopsAtItsFirstBadMove) {
  auto z = NewController();
  TZorvi::TGameLoad load = z->LoadPgn("[Event \"e\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *");
  EXPECT_TRUE(load.Ok);
  EXPECT_EQ(load.Problem, "");
  EXPECT_EQ(z->GameMovesText(false), "1. e4 e5 2. Nf3 Nc6 3. Bb5 ");
  EXPECT_TRUE(z->BlackToMove);

  // The king on e1 cannot reach e3, so the replay stops there and Nc6 is not tried. Ok stays true
  // because a game was loaded; Problem tells what was dropped.
  load = z->LoadPgn("1. e4 e5 2. Ke3 Nc6 *");
  EXPECT_TRUE(load.Ok);
  EXPECT_EQ(load.Problem, "Move 2. Ke3 cannot be played; the game is kept up to the move before it.");
  EXPECT_EQ(z->GameMovesText(false), "1. e4 e5 ");

  // The count starts from the FEN, with Black to move at 7. After Kd7, e4 and Kd6 it is White's
  // ninth move, and there is no queen to play Qd4.
  load = z->LoadPgn("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 7\"]\n7... Kd7 8. e4 Kd6 9. Qd4 *");
  EXPECT_TRUE(load.Ok);
  EXPECT_EQ(load.Problem, "Move 9. Qd4 cannot be played; the game is kept up to the move before it.");
  EXPECT_EQ(z->GameMovesText(false), "7... Kd7 8. e4 Kd6 ");
  // One board for each half-move played, so three here and not the nine of the move number.
  EXPECT_EQ(z->Boards->Count(), 3);
}

TEST(PgnInput, ARefusedSetUpChangesNothing) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList("e2e4 e7e5"));
  // A board without kings, a text whose first word is no move, and an empty text: each is refused
  // for a different reason.
  for (const char* text : {"[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n1. e4 *", "no moves here", ""}) {
    const TZorvi::TGameLoad load = z->LoadPgn(text);
    EXPECT_FALSE(load.Ok) << text;
    EXPECT_FALSE(load.Problem.empty()) << text;
  }
  // The placement is good and only the side to move, x, is wrong, so the fields after the board
  // are judged too.
  EXPECT_FALSE(z->SetUpFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1").Ok);
  // Checked after all the refusals: the moves played at the start are still there, and no set-up
  // position was stored.
  EXPECT_EQ(z->GameMovesText(false), "1. e4 e5 ");
  EXPECT_TRUE(z->SetUpFen.empty());
}

// Texts as they come from a paste, --fen or a game file, each with what the
// trainer makes of it. A refused text leaves the game (1. e4 e5) as it was.
TEST(GameText, HostileTextsAndTheirVerdicts) {
  std::string knights;  // 504 plies of knights going out and back
  // Odd moves bring the knights out and even ones take them back: 252 moves of two plies make 504,
  // four over the limit. The position keeps repeating, and the replay must not stop for that.
  for (int n = 1; n <= 252; ++n) knights += std::to_string(n) + (n % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  const std::string longToken(300000, 'x');
  // A bad move is quoted by its first 40 characters and "...", so a token of 300,000 does not fill
  // the message.
  const std::string noGameFor40x =
      "The text holds no game: its first move " + std::string(40, 'x') + "... cannot be played.";
  constexpr const char* Kept = "1. e4 e5 ";  // the game before the text
  struct {
    // A std::string, since one case has a zero byte inside a move; its length, 18, is given so
    // that the text does not end there.
    std::string Text;
    bool AsFen;  // given with --fen
    bool Fen;    // judged as FEN
    // False goes with the old game in Moves and two plies. A game cut short at a bad move still
    // counts as changed.
    bool Changed;
    std::string Problem;
    const char* Moves;  // the game after the text, null to check only Plies
    int Plies;
  } const cases[] = {
      {"1. d4 Nf6 2. c4 ?! e6 3. Nc3 !! Bb4 ! 4. Qc2 ?? O-O !? 5. a3 ? *", false, false, true, "",
       "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O 5. a3 ", 9},
      {"\xEF\xBB\xBF[Event \"x\"]\r\n\r\n1. d4 d5 *\r\n", false, false, true, "", "1. d4 d5 ", 2},
      {"\xEF\xBB\xBF"
       "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
       false, true, true, "", "", 0},
      {"[Event \"x\"]\n[White \"a\"]\n\n", false, false, false, "The text holds no game.", Kept, 2},
      {"[Event \"x\"]\n[Result \"1-0\"]\n\n1-0\n", false, false, false, "The text holds no game.", Kept, 2},
      {"*", false, false, false, "The text holds no game.", Kept, 2},
      {"[Event \"x\"]\n[White \"a\n\n1. d4 d5 *", false, false, false, "The tag on line 2 is not closed.", Kept, 2},
      {"[Event \"x\"\n1. d4 d5 *", false, false, false, "The tag on line 1 is not closed.", Kept, 2},
      {"[Event", false, false, false, "The tag on line 1 is not closed.", Kept, 2},
      {"1. d4 (1. e4 ; a ) in a comment\n1... e5) d5 *", false, false, true, "", "1. d4 d5 ", 2},
      {"1. d4 ; a comment\n% an escape line 2. c4\n1... d5 *", false, false, true, "", "1. d4 d5 ", 2},
      {"1. d4 (1. e4 {a ) (} e5 (1... c5)) d5 *", false, false, true, "", "1. d4 d5 ", 2},
      {"1. e4 (1. d4 d5 2. c4 *", false, false, true, "", "1. e4 ", 1},
      {"1. e4 {never closed 2. d4", false, false, true, "", "1. e4 ", 1},
      {"4k3/8/8/8/8/8/4K3 w - - 0 1", true, true, false, "the placement does not describe 8 ranks of 8 squares", Kept,
       2},
      {"4k3/8/8/8/8/8/4K3 w - - 0 1", false, true, false, "the placement does not describe 8 ranks of 8 squares", Kept,
       2},
      {"garbage", true, true, false, "a FEN has 2 to 6 fields", Kept, 2},
      {"e4 e5 1/2-1/2", false, false, true, "", "1. e4 e5 ", 2},
      {"1. d4 d5 2. c4 1/2-1/2", false, false, true, "", "1. d4 d5 2. c4 ", 3},
      {knights, false, false, true, "The game is longer than the trainer keeps (500 plies); the first 500 are kept.",
       nullptr, 500},
      {"1. " + longToken, false, false, false, noGameFor40x, Kept, 2},
      {"1. e4 e5 2. " + longToken + " *", false, false, true,
       "Move 2. " + std::string(40, 'x') + "... cannot be played; the game is kept up to the move before it.",
       "1. e4 e5 ", 2},
      {std::string("1. d4 d5 2. N\0f3 *", 18), false, false, true,
       "Move 2. N\\x00f3 cannot be played; the game is kept up to the move before it.", "1. d4 d5 ", 2},
      {"1. d4 \xC3\xA9" + std::string(60, 'x'), false, false, true,
       "Move 1... \xC3\xA9" + std::string(38, 'x') + "... cannot be played; the game is kept up to the move before it.",
       "1. d4 ", 1},
      {"1. e4 e5 2. Nf3\n\n1. d4 d5 2. c4 *", false, false, true, "", "1. e4 e5 2. Nf3 ", 3},
      {"99999999999999999999. e4 *", false, false, true, "", "1. e4 ", 1},
      {std::string(MaxPgnTextBytes + 1, ' '), false, false, false,
       "The text is larger than the 64 MB the trainer reads.", Kept, 2},
  };
  for (const auto& c : cases) {
    // One text is over 64 MB, so a failure names its case by the first 60 characters only.
    const std::string label = c.Text.substr(0, 60);
    auto z = NewController();
    // Each case starts from the same short game, so a refused text can be told from one that
    // loaded nothing.
    ASSERT_TRUE(z->PlayMoveList("e2e4 e7e5"));
    const TGameText read = ReadGameText(*z, c.Text, c.AsFen);
    EXPECT_EQ(read.Fen, c.Fen) << label;
    EXPECT_EQ(read.Changed, c.Changed) << label;
    EXPECT_EQ(read.Problem, c.Problem) << label;
    if (c.Moves) {
      EXPECT_EQ(z->GameMovesText(false), c.Moves) << label;
    }
    EXPECT_EQ(z->Boards->Count(), c.Plies) << label;
  }
}

TEST(SetUpGame, TheRecordCarriesTheStartingPosition) {
  auto z = NewController();
  const char* fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40";
  ASSERT_TRUE(z->SetUpFromFen(fen).Ok);
  EXPECT_EQ(z->SetUpFen, fen);
  EXPECT_EQ(z->CurrentFen(), fen);
  // A square has its rank in the high hex digit and its file in the low one, both from 0: 0x74 is
  // e8 and 0x63 is d7. This text marks Black's move with two dots, the record below with three.
  EXPECT_EQ(z->NumberedSan(Move(0x74, 0x63)), "40.. Kd7");
  ASSERT_TRUE(z->PlayMoveList("e8d7 e2e4"));
  // Black's king move takes the number from 40 to 41, and the pawn move sets the half-move clock,
  // 3 at the start, back to 0.
  EXPECT_EQ(z->CurrentFen(), "8/3k4/8/8/4P3/8/8/4K3 b - - 0 41");
  // The two set-up tags come after Result, and the moves start at Black's 40 as in the position.
  EXPECT_EQ(z->GameRecordText("Human", "Zorvi 1800", "*"),
            "\r\n[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
            "[White \"Human\"]\r\n[Black \"Zorvi 1800\"]\r\n[Result \"*\"]\r\n[SetUp \"1\"]\r\n[FEN "
            "\"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40\"]\r\n"
            "\r\n40... Kd7 41. e4 *\r\n");
  // A new game, or a set-up of the standard position, writes no set-up tags.
  z->NewGame();
  // The stored position must go with the new game, or the next record would claim a start it did
  // not have.
  EXPECT_TRUE(z->SetUpFen.empty());
  ASSERT_TRUE(z->SetUpFromFen(StartFen).Ok);
  EXPECT_EQ(z->PgnHeader("a", "b", "*").find("FEN"), std::string::npos);
}

}  // namespace
