/*
 * Checks the text of a game's record in its parts: the numbered move text, the tag header, and the
 * full record that joins them and closes with the result. The tests build a controller, play
 * coordinate moves through PlayMoveList and compare strings, so spaces and CR LF line ends count
 * as much as the moves. The fixture's fixed date keeps the header the same on each run; only the
 * last test creates its controller directly, to see the real clock.
 */
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

TEST(GameMovesText, NumberedSanWithATrailingSpace) {
  struct {
    const char* Moves;
    const char* Text;
  } const cases[] = {
      {"", ""},
      {"e2e4", "1. e4 "},
      {"e2e4 e7e5 g1f3 b8c6", "1. e4 e5 2. Nf3 Nc6 "},
      {ScholarsMate, "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# "},
      {FoolsMate, "1. f3 e5 2. g4 Qh4# "},
      {PromotionGame, "1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=Q "},
      {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. O-O "},
      {"e2e4 d7d5 e4e5 f7f5 e5f6", "1. e4 d5 2. e5 f5 3. exf6 "},
  };
  for (const auto& c : cases) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList(c.Moves)) << c.Moves;
    // The argument asks for line breaks, which come after six full moves. The longest game here
    // has five, so both forms must give the same text.
    EXPECT_EQ(z->GameMovesText(true), c.Text);
    EXPECT_EQ(z->GameMovesText(false), c.Text);
  }
}

// PGN readers take "=" only as the promotion mark: the record writes the
// stalemating move without it.
TEST(GameMovesText, StalemateWithoutTheMark) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList(TenMoveStalemate));
  const std::string text = z->GameMovesText(false);
  EXPECT_TRUE(text.ends_with(" Kg6 10. Qe6 ")) << text;
  // No pawn promotes in this game, so an '=' anywhere could only come from the stalemate.
  EXPECT_EQ(text.find('='), std::string::npos);
}

TEST(GameMovesText, SixFullMovesALine) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList(RuyLopez));
  const std::string one = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 ";
  const std::string two = "7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 11. Nbd2 Bb7 12. Bc2 Re8 ";
  // Twelve full moves fill both lines, so the second one gets its CR LF too.
  EXPECT_EQ(z->GameMovesText(true), one + "\r\n" + two + "\r\n");
  EXPECT_EQ(z->GameMovesText(false), one + two);
  // A game ending with White's move ends in that move and a space.
  z->TakeBack();
  // The four characters cut off are "Re8 ". Move 12 is then half played, the second line is not
  // full, and no CR LF follows it.
  EXPECT_EQ(z->GameMovesText(true), one + "\r\n" + two.substr(0, two.size() - 4));
}

TEST(PgnHeader, FiveLinesAndTheDate) {
  auto z = NewController();
  EXPECT_EQ(z->PgnHeader("Human", "Zorvi 1800", "1-0 {White mates}"),
            "[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
            "[White \"Human\"]\r\n[Black \"Zorvi 1800\"]\r\n[Result \"1-0\"]\r\n\r\n");
}

TEST(PgnHeader, ResultCut) {
  struct {
    const char* Result;
    const char* Header;
  } const cases[] = {
      {"1-0 {White mates}", "1-0"},
      {"0-1 {White resigns}", "0-1"},
      {"1/2-1/2 {Stalemate}", "1/2-1/2"},
      {"*", "*"},
      {"", "*"},  // nothing known: unfinished
      // Only the four result tokens are written; anything else is unfinished.
      {"ab c", "*"},
      {"1-0{x}", "*"},
      {"abc d", "*"},
      {" 1-0", "*"},
      {"{", "*"},
  };
  auto z = NewController();
  // The search text runs from the tag name to the blank line, so a value that merely starts with
  // the right token does not match.
  for (const auto& c : cases)
    EXPECT_NE(z->PgnHeader("W", "B", c.Result).find("[Result \"" + std::string(c.Header) + "\"]\r\n\r\n"),
              std::string::npos)
        << c.Result;
}

TEST(GameRecordText, UnfinishedGame) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList("e2e4 e7e5"));
  EXPECT_EQ(z->GameRecordText("Zorvi 1500", "Human", "*"),
            "\r\n[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
            "[White \"Zorvi 1500\"]\r\n[Black \"Human\"]\r\n[Result \"*\"]\r\n\r\n1. e4 e5 *\r\n");
}

TEST(GameRecordText, NoMovesIsOnlyTheResult) {
  auto z = NewController();
  const std::string record = z->GameRecordText("Human", "Zorvi 1800", "*");
  EXPECT_TRUE(record.ends_with("[Result \"*\"]\r\n\r\n*\r\n")) << record;
}

TEST(GameRecordText, FullResultAfterTheMoves) {
  auto z = NewController();
  ASSERT_TRUE(z->PlayMoveList(FoolsMate));
  // The header takes the bare token 0-1, while the end of the record keeps the result with its
  // comment.
  const std::string record = z->GameRecordText("Human", "Zorvi 1800", z->GameResult());
  EXPECT_NE(record.find("[Result \"0-1\"]"), std::string::npos);
  EXPECT_TRUE(record.ends_with("\r\n\r\n1. f3 e5 2. g4 Qh4# 0-1 {Black mates}\r\n")) << record;
}

TEST(GameRecordText, DateFromTheLocalClock) {
  // Without the fixture, Today stays as Create leaves it, and the header must show the year that
  // LocalDate gives.
  auto z = TZorvi::Create("/nonexistent/Zorvi.bok");
  const TDate today = LocalDate();
  EXPECT_GE(today.Year, 2024);
  EXPECT_NE(z->PgnHeader("a", "b", "*").find("[Event \"Training " + std::to_string(today.Year) + "\"]"),
            std::string::npos);
}

}  // namespace
