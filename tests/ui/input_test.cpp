// Taps, the keyboard cursor, the promotion dialog and the hidden switch.
#include "tests/ui/ui_fixture.h"

#include "ui/application.h"
#include "ui/board_input.h"
#include "ui/dialogs.h"

class InputTest : public UiTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(InputTest, SelectThenMove) {
  System->Squares.clear();
  TapSquare("e2");
  EXPECT_EQ(App->Selected, SquareOf("e2"));
  EXPECT_EQ(System->Squares.size(), 64u);
  System->Texts.clear();
  TapSquare("e4");
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(Game().Boards->Count(), 1);
  EXPECT_EQ(App->LastMoveText, "1  e4");
  EXPECT_EQ(System->LastTextAt(0, 248), " 1  e4                ");
  EXPECT_TRUE(System->Posted.empty());  // play is off
  TapSquare("e7");
  TapSquare("e5");
  EXPECT_EQ(App->LastMoveText, "1.. e5");
}

TEST_F(InputTest, TapsThatClearTheSelection) {
  // The same square again.
  TapSquare("g1");
  TapSquare("g1");
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_EQ(App->LastMoveText, "");
  // Another own man: the second one is not selected.
  TapSquare("g1");
  TapSquare("b1");
  EXPECT_EQ(App->Selected, -1);
  // A man of the side not to move, then anywhere: the controller is not asked.
  App->LastMoveText = "kept";
  TapSquare("e7");
  TapSquare("e5");
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(App->LastMoveText, "kept");
  // An empty square may be selected; it counts as white.
  TapSquare("e4");
  EXPECT_EQ(App->Selected, SquareOf("e4"));
  TapSquare("e5");
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(App->LastMoveText, "");
  // Outside the board.
  TapSquare("d2");
  System->Squares.clear();
  System->Tap(100, 300);
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(System->Squares.size(), 64u);
  System->Tap(100, 300);  // nothing selected: nothing drawn
  EXPECT_EQ(System->Squares.size(), 64u);
}

TEST_F(InputTest, SquareEdges) {
  // The top and bottom pixel rows belong to their square.
  System->Tap(0, 0);
  EXPECT_EQ(App->Selected, SquareOf("a8"));
  System->Tap(0, 0);
  System->Tap(239, 239);
  EXPECT_EQ(App->Selected, SquareOf("h1"));
  System->Tap(239, 239);
  System->Tap(30, 29);
  EXPECT_EQ(App->Selected, SquareOf("b8"));
  System->Tap(30, 29);
  System->Tap(29, 30);
  EXPECT_EQ(App->Selected, SquareOf("a7"));
  System->Tap(29, 30);
  System->Tap(10, 240);  // just under the board
  EXPECT_EQ(App->Selected, -1);
}

TEST_F(InputTest, FlippedBoard) {
  App->Flipped = true;
  System->Tap(5, 235);  // the bottom left square shows h8
  EXPECT_EQ(App->Selected, SquareOf("h8"));
  System->Tap(5, 235);
  System->Tap(5, 5);
  EXPECT_EQ(App->Selected, SquareOf("h1"));
  System->Tap(5, 5);
  TapSquare("e2");
  TapSquare("e4");
  EXPECT_EQ(Game().Boards->Count(), 1);
}

TEST_F(InputTest, LevelFieldTap) {
  System->Tap(181, 246);  // x just right of three quarters, 6 below the board
  System->Tap(239, 256);
  System->Tap(200, 251);
  EXPECT_EQ(System->Dialogs, (std::vector<int>{203, 203, 203}));
  System->Tap(180, 250);  // at three quarters exactly: outside the board
  System->Tap(181, 245);
  System->Tap(181, 257);
  System->Tap(60, 250);  // the left half at the same height
  EXPECT_EQ(System->Dialogs.size(), 3u);
}

TEST_F(InputTest, PromotionChoices) {
  struct Case {
    int Button;  // 0: the dialog is closed
    const char* San;
  };
  for (const Case c : {Case{PromoteQueenId, "5  bxa8=Q"},
                       {PromoteRookId, "5  bxa8=R"},
                       {PromoteBishopId, "5  bxa8=B"},
                       {PromoteKnightId, "5  bxa8=N"},
                       {0, "5  bxa8=Q"}}) {
    Game().NewGame();
    Play("a2a4 h7h6 a4a5 h6h5 a5a6 h5h4 a6b7 h4h3");
    if (c.Button != 0) System->DialogScripts.push_back([&c](FakeDialog& d) { d.Command(c.Button); });
    App->PromotionChoice = "n";  // the dialog starts with "q"
    TapSquare("b7");
    TapSquare("a8");
    EXPECT_EQ(System->Dialogs.back(), 202);
    EXPECT_EQ(App->LastMoveText, c.San);
    EXPECT_EQ(Game().Boards->Count(), 9) << c.San;
    const uint8_t piece = PieceAt(Game().CurrentBoard(), -1, 0, 7);
    EXPECT_EQ(piece & BlackMan, 0);
    const int types[] = {Queen, Queen, Rook, Bishop, Knight};
    const int index = c.Button == 0 ? 0 : c.Button - PromoteQueenId + 1;
    EXPECT_EQ(TypeOf(piece), types[index]) << c.San;
  }
}

TEST_F(InputTest, IllegalPromotionStillAsks) {
  Play("a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6a7 b7c6");
  // a7-a8 is blocked by the rook.
  TapSquare("a7");
  TapSquare("a8");
  EXPECT_EQ(System->Dialogs, std::vector<int>{202});
  EXPECT_EQ(Game().Boards->Count(), 8);
  EXPECT_EQ(App->LastMoveText, "");
}

TEST_F(InputTest, PromotionDialogProcedure) {
  const TDialogTemplate& t = PromotionTemplate;
  EXPECT_STREQ(t.Caption, "Promotion");
  EXPECT_EQ(t.Width, 61);
  EXPECT_EQ(t.Height, 61);
  ASSERT_EQ(t.ControlCount, 4);
  EXPECT_STREQ(t.Controls[0].Text, "Q");
  EXPECT_EQ(t.Controls[3].Id, 2024);
  EXPECT_EQ(t.Controls[3].X, 34);
  EXPECT_EQ(t.Controls[3].Y, 34);
  EXPECT_EQ(PromotionBits("n"), 0x8000u);
  EXPECT_EQ(PromotionBits("b"), 0x18000u);
  EXPECT_EQ(PromotionBits("r"), 0x28000u);
  EXPECT_EQ(PromotionBits("q"), 0x38000u);
  EXPECT_EQ(PromotionBits("x"), 0x38000u);
  EXPECT_EQ(PromotionBits(""), 0x38000u);
}

TEST_F(InputTest, CursorKeys) {
  for (int i = 0; i < 8; ++i) System->Key(KeyUp);
  EXPECT_EQ(App->CursorRank, 7);
  EXPECT_TRUE(App->CursorVisible);
  for (int i = 0; i < 9; ++i) System->Key(KeyLeft);
  EXPECT_EQ(App->CursorFile, 0);
  for (int i = 0; i < 12; ++i) System->Key(KeyDown);
  EXPECT_EQ(App->CursorRank, 0);
  for (int i = 0; i < 12; ++i) System->Key(KeyRight);
  EXPECT_EQ(App->CursorFile, 7);
  System->Squares.clear();
  System->Key('Z');
  EXPECT_TRUE(System->Squares.empty());
}

TEST_F(InputTest, EnterTapsTheSquareUnderTheCursor) {
  // From d4 to e2, Enter, then e4, Enter.
  System->Key(KeyRight);
  System->Key(KeyDown);
  System->Key(KeyDown);
  System->Key(KeyEnter);
  EXPECT_EQ(App->Selected, SquareOf("e2"));
  System->Key(KeyUp);
  System->Key(KeyUp);
  System->Key(KeyEnter);
  EXPECT_EQ(Game().Boards->Count(), 1);
  EXPECT_EQ(App->LastMoveText, "1  e4");
  // Flipped, the cursor keeps its screen square: screen (4, 3) is now d5.
  App->Flipped = true;
  System->Key(KeyEnter);
  EXPECT_EQ(App->Selected, SquareOf("d5"));
}

TEST_F(InputTest, HiddenInformationSwitch) {
  // Nine taps on a4, alternately selecting and clearing: five selecting taps.
  for (int i = 0; i < 8; ++i) TapSquare("a4");
  EXPECT_EQ(System->Beeps, 0);
  EXPECT_FALSE(App->InfoMode);
  TapSquare("a4");
  EXPECT_EQ(System->Beeps, 1);
  EXPECT_TRUE(App->InfoMode);
  TapSquare("a4");
  // A selecting tap elsewhere restarts the count; second taps do not count.
  for (int i = 0; i < 4; ++i) {
    TapSquare("a4");
    TapSquare("a4");
  }
  TapSquare("b4");
  TapSquare("b4");
  TapSquare("a4");
  EXPECT_EQ(App->SelectStreak, 1);
  EXPECT_TRUE(App->InfoMode);
  TapSquare("a4");
  for (int i = 0; i < 4; ++i) {
    TapSquare("a4");
    TapSquare("a4");
  }
  EXPECT_EQ(App->SelectStreak, 5);
  EXPECT_FALSE(App->InfoMode);
  EXPECT_EQ(System->Beeps, 2);
}

TEST_F(InputTest, ClockBonusOncePerGame) {
  // Knights out and back: 19 rounds of four plies bring the game to ply 76.
  std::string moves;
  for (int i = 0; i < 19; ++i) moves += "g1f3 g8f6 f3g1 f6g8 ";
  ASSERT_TRUE(Game().PlayMoveList(moves));
  ASSERT_EQ(Game().Boards->Count(), 76);
  TapSquare("b1");
  TapSquare("c3");  // ply 77: 38
  EXPECT_EQ(App->ClockSeconds, 7200);
  TapSquare("b8");
  TapSquare("c6");  // ply 78: 39
  EXPECT_EQ(App->ClockSeconds, 14400);
  EXPECT_FALSE(App->BonusPending);
  TapSquare("c3");
  TapSquare("b1");  // ply 79: still 39, no second bonus
  EXPECT_EQ(App->ClockSeconds, 14400);
}
