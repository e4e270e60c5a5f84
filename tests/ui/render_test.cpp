// The board picture: layout, themes, pieces, selection, cursor and flip, on
// the scripted screen at one display pixel per screen pixel.
#include "tests/ui/ui_fixture.h"

#include "ui/board_render.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/theme.h"

namespace {

constexpr uint32_t Light = LightSquareColour;
constexpr uint32_t Dark = DarkSquareColour;

}  // namespace

TEST(Layout, ByScreenSize) {
  struct Case {
    int W, H;
    TBoardLayout Expected;
  };
  const Case cases[] = {
      {240, 320, {240, 240, 0, 0}},   {240, 240, {176, 168, 32, 0}}, {320, 240, {176, 168, 72, 0}},
      {480, 640, {240, 240, 120, 4}}, {320, 320, {240, 240, 40, 4}}, {640, 480, {240, 240, 200, 4}},
      {400, 240, {240, 240, 0, 0}},
  };
  for (const Case& c : cases) {
    const TBoardLayout got = ComputeLayout(c.W, c.H);
    EXPECT_EQ(got.Width, c.Expected.Width) << c.W << "x" << c.H;
    EXPECT_EQ(got.Height, c.Expected.Height) << c.W << "x" << c.H;
    EXPECT_EQ(got.Left, c.Expected.Left) << c.W << "x" << c.H;
    EXPECT_EQ(got.Top, c.Expected.Top) << c.W << "x" << c.H;
  }
}

TEST(Theme, SquareColours) {
  struct Case {
    int Theme;
    uint32_t LightColour, DarkColour;
  };
  for (const Case c :
       {Case{0, Light, Dark}, {1, 0xC8DCF0, 0x468CC8}, {2, 0xDCF0C8, 0x8CC846}, {3, 0xDCDCDC, 0x898989}}) {
    EXPECT_EQ(ApplyTheme(c.Theme, Light), c.LightColour) << c.Theme;
    EXPECT_EQ(ApplyTheme(c.Theme, Dark), c.DarkColour) << c.Theme;
  }
  EXPECT_EQ(Highlight(Light), 0x787E84u);
  // The theme applies after the highlight.
  EXPECT_EQ(SquareTint(TSquareLook{0, Light, true, 3}, Light), ApplyTheme(3, 0x787E84));
  EXPECT_TRUE(PlainTint(TSquareLook{0, Light, false, 4}));
  EXPECT_FALSE(PlainTint(TSquareLook{0, Light, true, 0}));
}

// With the board marks off the board is the handheld's picture exactly.
class RenderTest : public UiTest {
 protected:
  // With the board marks off the board is the handheld's picture exactly.
  void SetUp() override {
    Start();
    System->Command(CmdBoardMarks);
    ASSERT_FALSE(App->BoardMarks);
  }
  void Render() {
    System->Squares.clear();
    RedrawBoard(App->Window);
  }
  // The recorded square at a screen column (from the left) and row (from the bottom).
  const TFakeSquare& At(int f, int r) const {
    const TRect want = ScreenSquareRect(f, r);
    for (const TFakeSquare& s : System->Squares)
      if (s.Rect.Left == want.Left && s.Rect.Top == want.Top) return s;
    ADD_FAILURE() << "no square " << f << "," << r;
    return System->Squares.front();
  }
  uint32_t Pixel(int x, int y) const { return System->ScreenPixel(x, y); }
};

TEST_F(RenderTest, SixtyFourSquaresInTheirPlacesAndColours) {
  Render();
  ASSERT_EQ(System->Squares.size(), 64u);
  for (int r = 0; r < 8; ++r)
    for (int f = 0; f < 8; ++f) {
      const TFakeSquare& s = At(f, r);
      EXPECT_EQ(s.Rect.Right - s.Rect.Left, 30);
      EXPECT_EQ(s.Rect.Bottom - s.Rect.Top, 30);
      EXPECT_EQ(s.Look.Ground, ((f ^ r) & 1) ? Light : Dark) << f << "," << r;  // a1 dark
      EXPECT_EQ(s.Look.Piece, PieceAt(Game().CurrentBoard(), -1, f, r));
      EXPECT_FALSE(s.Look.Selected);
    }
  EXPECT_EQ(At(0, 0).Rect.Top, 210);
  EXPECT_EQ(At(4, 0).Look.Piece, WhiteKing);
  EXPECT_EQ(At(3, 7).Look.Piece, BlackQueen);
  // Corners keep the ground; the men's marks sit in the middle.
  EXPECT_EQ(SquarePixel("e1", 0, 0), Dark);
  EXPECT_EQ(SquarePixel("e1", 15, 15), FakeWhiteMan);
  EXPECT_EQ(SquarePixel("d8", 15, 15), FakeBlackMan);
  EXPECT_EQ(SquarePixel("d4", 15, 15), Dark);
}

TEST_F(RenderTest, EmptySquaresInEachTheme) {
  for (int theme = 0; theme < 4; ++theme) {
    System->Command(theme == 0 ? CmdRed : theme == 1 ? CmdBlue : theme == 2 ? CmdGreen : CmdGray);
    EXPECT_EQ(SquarePixel("d4", 5, 5), ApplyTheme(theme, Dark)) << theme;
    EXPECT_EQ(SquarePixel("e4", 5, 5), ApplyTheme(theme, Light)) << theme;
    EXPECT_EQ(SquarePixel("a1", 0, 29), ApplyTheme(theme, Dark)) << theme;
  }
}

TEST_F(RenderTest, SelectionDarkensAnySquare) {
  App->Selected = SquareOf("e4");
  Render();
  EXPECT_EQ(SquarePixel("e4", 1, 1), 0x787E84u);
  EXPECT_EQ(SquarePixel("d4", 1, 1), Dark);  // untouched
  App->Selected = SquareOf("e7");            // an opponent's man
  Render();
  EXPECT_EQ(SquarePixel("e7", 0, 0), Highlight(Dark));
  EXPECT_EQ(SquarePixel("e7", 15, 15), Highlight(FakeBlackMan));
  EXPECT_EQ(SquarePixel("e4", 1, 1), Light);
  App->Selected = -1;
  Render();
  for (const TFakeSquare& s : System->Squares) EXPECT_FALSE(s.Look.Selected);
  App->Selected = SquareOf("e4");
  App->Theme = 3;  // the theme applies after the highlight
  Render();
  EXPECT_EQ(SquarePixel("e4", 1, 1), ApplyTheme(3, 0x787E84));
}

TEST_F(RenderTest, FlipMirrorsBothAxes) {
  App->Flipped = true;
  App->Selected = SquareOf("h8");
  Render();
  // h8's black rook at the bottom left, highlighted, on a dark square.
  EXPECT_EQ(At(0, 0).Look.Piece, BlackRook);
  EXPECT_TRUE(At(0, 0).Look.Selected);
  EXPECT_EQ(Pixel(0, 239), Highlight(Dark));
  EXPECT_EQ(Pixel(3 * 30 + 5, 4 * 30 + 5), Dark);
  EXPECT_EQ(Pixel(4 * 30 + 5, 4 * 30 + 5), Light);
  // e1's white king is now at the top, in screen column 3, still on a dark square.
  EXPECT_EQ(At(3, 7).Look.Piece, WhiteKing);
  EXPECT_EQ(At(3, 7).Look.Ground, Dark);
}

TEST_F(RenderTest, CursorFrameTwoPixelsInsideTheSquare) {
  App->CursorVisible = true;
  App->CursorFile = 4;
  App->CursorRank = 3;
  App->Selected = SquareOf("e4");
  Render();
  const int x0 = 120, y0 = 120;  // e4's top left on the screen
  for (int i = 0; i < 30; ++i)
    for (int w = 0; w < 2; ++w) {
      EXPECT_EQ(Pixel(x0 + i, y0 + w), 0u);
      EXPECT_EQ(Pixel(x0 + i, y0 + 29 - w), 0u);
      EXPECT_EQ(Pixel(x0 + w, y0 + i), 0u);
      EXPECT_EQ(Pixel(x0 + 29 - w, y0 + i), 0u);
    }
  EXPECT_EQ(Pixel(x0 + 2, y0 + 2), 0x787E84u);  // over the highlight, inside the frame
  // On a flipped board the cursor keeps its screen square.
  App->Flipped = true;
  Render();
  EXPECT_EQ(Pixel(x0, y0), 0u);
  EXPECT_EQ(Pixel(x0 + 2, y0 + 2), Light);  // the square under the cursor is now d5, not selected
}

TEST_F(RenderTest, ThemeCommandsRedrawTheBoard) {
  System->Command(CmdBlue);
  EXPECT_EQ(SquarePixel("e4", 3, 3), 0xC8DCF0u);
  System->Command(CmdGray);
  EXPECT_EQ(SquarePixel("d4", 3, 3), 0x898989u);
  System->Command(CmdGreen);
  EXPECT_EQ(SquarePixel("d4", 3, 3), 0x8CC846u);
  System->Command(CmdRed);
  EXPECT_EQ(SquarePixel("d4", 3, 3), Dark);
}

class SmallRenderTest : public UiTest {
 protected:
  void SetUp() override {
    System = std::make_unique<FakeWindowSystem>(320, 240);
    System->BoxAnswers = {IdCancel};  // keep the landscape screen
    Start();
    System->Command(CmdBoardMarks);
  }
};

TEST_F(SmallRenderTest, SquaresAre22By21OnTheCentredBoard) {
  EXPECT_EQ(App->BoardWidth, 176);
  EXPECT_EQ(App->BoardHeight, 168);
  EXPECT_EQ(App->BoardLeft, 72);
  System->Squares.clear();
  RedrawBoard(App->Window);
  ASSERT_EQ(System->Squares.size(), 64u);
  const TRect a1 = System->Squares[0].Rect, h8 = System->Squares[63].Rect;
  EXPECT_EQ((std::vector<int>{a1.Left, a1.Top, a1.Right, a1.Bottom}), (std::vector<int>{72, 147, 94, 168}));
  EXPECT_EQ((std::vector<int>{h8.Left, h8.Top, h8.Right, h8.Bottom}), (std::vector<int>{226, 0, 248, 21}));
  EXPECT_EQ(System->ScreenPixel(71, 160), 0xFFFFFFu);
  EXPECT_EQ(System->ScreenPixel(72, 160), Dark);
}
