// Dragging a man: the same move as two taps; cancelling; taps unchanged.
#include "tests/ui/ui_fixture.h"

#include "ui/board_input.h"
#include "ui/board_render.h"
#include "ui/menu.h"
#include "ui/theme.h"

namespace {

constexpr uint32_t Light = 0xF0DCC8;
constexpr uint32_t Dark = 0xC88C46;

class DragTest : public UiTest {
 protected:
  void SetUp() override {
    Start();
    System->Command(CmdBoardMarks);  // the plain picture
  }
  void Press(const char* square) { TapSquare(square); }
  void MoveTo(const char* square) { System->PointerMove(SquareX(square), SquareY(square)); }
  void Release(const char* square) { System->Release(SquareX(square), SquareY(square)); }
  // True when every pixel of the square is its plain colour.
  bool Empty(const char* square) {
    const uint32_t plain = ((square[0] - 'a' + square[1] - '1') & 1) ? Light : Dark;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        if (SquarePixel(square, x, y) != plain && SquarePixel(square, x, y) != Highlight(plain)) return false;
    return true;
  }
};

TEST_F(DragTest, ADropPlaysTheMoveOfTwoTaps) {
  Press("g1");
  MoveTo("g1");  // within the square: not yet a drag
  EXPECT_FALSE(App->Dragging);
  MoveTo("g2");
  MoveTo("f3");
  EXPECT_TRUE(App->Dragging);
  EXPECT_TRUE(Empty("g1"));   // the origin shows empty
  EXPECT_FALSE(Empty("f3"));  // the knight under the pointer
  Release("f3");
  EXPECT_EQ(Game().GameMovesText(false), "1. Nf3 ");
  EXPECT_EQ(App->Selected, -1);
  EXPECT_EQ(App->LastMoveText, "1  Nf3");
  EXPECT_FALSE(Empty("f3"));
  EXPECT_TRUE(Empty("g1"));
}

TEST_F(DragTest, ReleaseOnTheOriginOrOffTheBoardCancels) {
  Press("e2");
  MoveTo("e4");
  Release("e2");
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_EQ(App->Selected, -1);
  EXPECT_FALSE(Empty("e2"));
  Press("e2");
  MoveTo("e4");
  System->PointerMove(100, 300);
  System->Release(100, 300);  // under the board, not the level field
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_EQ(App->Selected, -1);
  EXPECT_TRUE(System->Dialogs.empty());
}

TEST_F(DragTest, TapsKeepTheirMeaning) {
  Press("e2");
  Release("e2");  // a click: the selection stays
  EXPECT_EQ(App->Selected, SquareOf("e2"));
  TapSquare("e4");
  EXPECT_EQ(Game().Boards->Count(), 1);
  // A man of the side not to move is selected, not dragged.
  Press("d2");
  MoveTo("d4");
  EXPECT_FALSE(App->Dragging);
  Release("d4");
  EXPECT_EQ(App->Selected, SquareOf("d2"));
  EXPECT_EQ(Game().Boards->Count(), 1);
}

TEST_F(DragTest, ADroppedPawnAsksForItsPromotion) {
  Play("a2a4 h7h6 a4a5 h6h5 a5a6 h5h4 a6b7 h4h3");
  System->DialogScripts.push_back([](FakeDialog& dialog) { dialog.Command(PromoteKnightId); });
  Press("b7");
  MoveTo("a8");
  Release("a8");
  EXPECT_EQ(System->Dialogs, std::vector<int>{PromotionResource});
  EXPECT_EQ(App->LastMoveText, "5  bxa8=N");
  EXPECT_EQ(PieceAt(Game().CurrentBoard(), -1, 0, 7), WhiteKnight);
}

TEST_F(DragTest, AFlippedBoardDragsByWhatItShows) {
  System->Command(CmdFlip);
  Press("e2");
  MoveTo("e4");
  Release("e4");
  EXPECT_EQ(Game().GameMovesText(false), "1. e4 ");
}

}  // namespace
