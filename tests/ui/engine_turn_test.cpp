// The engine's turn: the request, the book or the search, the end of the
// game and the resignation offer.
#include "tests/ui/ui_fixture.h"

#include "ui/application.h"
#include "ui/menu.h"
#include "ui/status_line.h"

class EngineTurnTest : public UiTest {
 protected:
  void SetUp() override { Start(); }
  // Runs the posted engine request; true when one was posted.
  bool RunEngine() {
    const bool posted = !System->Posted.empty() && System->Posted.front().Message == MsgEngineMove;
    System->RunPosted();
    return posted;
  }
  bool BarFull() const { return App->ProgressDib->GetPixel(78, 5) == 0xFFEE00u - 0x300u * 78; }
  // True when the clock was drawn after the last thinking bar, so covers it.
  bool ClockOverBar() const {
    int bar = 0, clock = 0;
    for (const TFakeBlit& b : System->Blits)
      if (b.X == BarLeft() && b.Y == BarTop()) bar = b.Sequence;
    for (const TFakeText& t : System->Texts)
      if (t.Rect.Left == ClockRect().Left && t.Rect.Top == ClockRect().Top) clock = t.Sequence;
    return bar > 0 && clock > bar;
  }
};

TEST_F(EngineTurnTest, FirstMoveComesFromTheBook) {
  App->CursorVisible = true;
  App->InfoMode = true;
  System->Command(CmdPlay);
  const int updates = System->Updates;
  ASSERT_TRUE(RunEngine());
  EXPECT_GT(System->Updates, updates);  // the pending paint is flushed first
  EXPECT_FALSE(App->CursorVisible);
  EXPECT_EQ(Game().Boards->Count(), 1);
  EXPECT_TRUE(App->InfoLines.empty());  // nothing was searched
  EXPECT_TRUE(Game().BlackToMove);
  EXPECT_EQ(App->LastMoveText.substr(0, 3), "1  ");
  EXPECT_EQ(App->Result, "*");
  EXPECT_TRUE(App->TimerRunning);
  EXPECT_TRUE(BarFull());
  EXPECT_EQ(System->LastTextAt(0, 248), " " + App->LastMoveText + "                ");
}

TEST_F(EngineTurnTest, SearchedMoveOutOfTheBook) {
  Play("a2a3 h7h5 h2h4 a7a5 a1a2 h8h6 h1h3");
  App->ChosenLevel = 1000;
  App->InfoMode = true;
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(Game().Ply(), 8);
  EXPECT_EQ(Game().EloLevel, 1000);
  EXPECT_FALSE(Game().BlackToMove);
  EXPECT_EQ(App->LastMoveText.substr(0, 4), "4.. ");
  EXPECT_TRUE(App->TimerRunning);
  // The think's progress reached the window: its lines, then the time and
  // the line played.
  EXPECT_NE(App->InfoLines.find("[1000 ELO]"), std::string::npos) << App->InfoLines;
}

TEST_F(EngineTurnTest, HumanMoveIsAnsweredWhilePlaying) {
  Play("e2e4");
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  ASSERT_EQ(Game().Boards->Count(), 2);
  TapSquare("d2");
  TapSquare("d4");
  EXPECT_EQ(Game().Boards->Count(), 3);
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(Game().Boards->Count(), 4);
  // "Stop" then a human move: no answer.
  System->Command(CmdStop);
  TapSquare("g1");
  TapSquare("f3");
  EXPECT_EQ(Game().Boards->Count(), 5);
  EXPECT_TRUE(System->Posted.empty());
  // "Play!" afterwards moves for the side to move.
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(Game().Boards->Count(), 6);
  EXPECT_FALSE(App->Flipped);
}

TEST_F(EngineTurnTest, TakebackHandsTheHumanTheEnginesSide) {
  Play("e2e4");
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  ASSERT_TRUE(App->TimerRunning);
  System->Command(CmdTakeback);
  EXPECT_TRUE(Game().BlackToMove);
  EXPECT_FALSE(App->TimerRunning);  // until the engine has moved again
  TapSquare("e7");
  TapSquare("e5");
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(Game().Boards->Count(), 3);
  EXPECT_TRUE(App->TimerRunning);
}

TEST_F(EngineTurnTest, FinishedGameIsAnnouncedAndNothingIsPlayed) {
  // With play off, a mating move shows nothing.
  Play("f2f3 e7e5 g2g4");
  TapSquare("d8");
  TapSquare("h4");
  EXPECT_EQ(Game().Boards->Count(), 4);
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_EQ(App->Result, "*");
  System->Texts.clear();
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(Game().Boards->Count(), 4);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "End of game");
  EXPECT_EQ(System->Boxes[0].Text, "0-1 {Black mates}");
  EXPECT_EQ(App->Result, "0-1 {Black mates}");
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_TRUE(ClockOverBar());
  // The move field was not cleared on the screen.
  for (const TFakeText& text : System->Texts) EXPECT_NE(text.Text, "                 ");
}

TEST_F(EngineTurnTest, EngineMoveThatEndsTheGame) {
  // White to move mates at once with Qh5xf7.
  Play("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6");
  App->ChosenLevel = 2300;
  System->Command(CmdPlay);
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(App->LastMoveText, "4  Qxf7#");
  EXPECT_EQ(App->Result, "1-0 {White mates}");
  EXPECT_EQ(System->Boxes.back().Text, "1-0 {White mates}");
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_TRUE(ClockOverBar());
}

class ResignTest : public EngineTurnTest {
 protected:
  // Black, a queen and a rook down, is to move; the engine plays Black and
  // has already had two hopeless thinks.
  void Prepare() {
    ASSERT_TRUE(Game().SetUpGame("k7/8/8/8/8/8/8/KQR5 b - - 0 1", ""));
    System->Command(CmdPlay);
    Game().ResignCount = 2;
  }
};

TEST_F(ResignTest, DeclinedOfferPlaysOnAndIsNotRepeated) {
  Prepare();
  System->BoxAnswers = {IdCancel};
  ASSERT_TRUE(RunEngine());
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Resign");
  EXPECT_EQ(System->Boxes[0].Text, "I resign, you win.\r\nStop the game?");
  EXPECT_EQ(Game().ResignThreshold, 0);
  EXPECT_EQ(Game().Boards->Count(), 1);  // the move was played
  EXPECT_EQ(App->Result, "*");
  EXPECT_TRUE(App->TimerRunning);
  // Hopeless again and again: no second offer.
  for (int i = 0; i < 3; ++i) {
    TapSquare(i % 2 == 0 ? "c1" : "c2");
    TapSquare(i % 2 == 0 ? "c2" : "c1");
    ASSERT_TRUE(RunEngine());
  }
  EXPECT_EQ(System->Boxes.size(), 1u);
}

TEST_F(ResignTest, AcceptedOfferEndsTheGame) {
  Prepare();
  System->BoxAnswers = {IdOk};
  ASSERT_TRUE(RunEngine());
  EXPECT_EQ(App->Result, "1-0 {Black resigns}");
  EXPECT_EQ(Game().Boards->Count(), 0);  // the engine's move is not played
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_TRUE(ClockOverBar());
  EXPECT_EQ(System->Boxes.size(), 1u);
}

TEST_F(EngineTurnTest, InformationDisplayKeepsItsText) {
  App->InfoMode = true;
  Play("a2a3 h7h5 h2h4 a7a5 a1a2 h8h6 h1h3");
  App->ChosenLevel = 1000;
  System->Command(CmdPlay);
  System->Texts.clear();
  ASSERT_TRUE(RunEngine());
  ASSERT_FALSE(App->InfoLines.empty());
  // The last information text drawn holds the time and the line at its end.
  std::string last;
  for (const TFakeText& text : System->Texts)
    if (text.Rect.Left == 0 && text.Rect.Top == 0 && text.Rect.Right == 240 && text.Rect.Bottom == 270)
      last = text.Text;
  EXPECT_EQ(last, App->InfoLines);
  const size_t lineEnd = last.rfind("\r\n");
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_NE(last.find(' ', lineEnd), std::string::npos);
  // No redraw of the whole window after the move: the board keeps the text.
  EXPECT_EQ(System->Texts.back().Text, last);
}
