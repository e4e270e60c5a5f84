// The board picture: layout, themes, pieces, selection, cursor and flip.
#include "tests/ui/ui_fixture.h"

#include "ui/board_render.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/piece_strips.h"
#include "ui/theme.h"

namespace {

constexpr uint32_t Light = 0xF0DCC8;
constexpr uint32_t Dark = 0xC88C46;

// The summed red, green and blue of sprite k of a strip.
int64_t SpriteBrightness(const uint32_t* strip, int sprite, int stripWidth, int k) {
  int64_t sum = 0;
  for (int y = 0; y < sprite; ++y)
    for (int x = 0; x < sprite; ++x) {
      const uint32_t p = strip[k * sprite + x + stripWidth * y];
      sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
    }
  return sum;
}

}  // namespace

TEST(Layout, ByScreenSize) {
  struct Case {
    int W, H;
    TBoardLayout Expected;
  };
  const Case cases[] = {
      {240, 320, {240, 240, 0, 0, false}},   {240, 240, {176, 168, 32, 0, true}},
      {320, 240, {176, 168, 72, 0, true}},   {480, 640, {240, 240, 120, 4, false}},
      {320, 320, {240, 240, 40, 4, false}},  {640, 480, {240, 240, 200, 4, false}},
      {400, 240, {240, 240, 0, 0, false}},
  };
  for (const Case& c : cases) {
    const TBoardLayout got = ComputeLayout(c.W, c.H);
    EXPECT_EQ(got.Width, c.Expected.Width) << c.W << "x" << c.H;
    EXPECT_EQ(got.Height, c.Expected.Height) << c.W << "x" << c.H;
    EXPECT_EQ(got.Left, c.Expected.Left) << c.W << "x" << c.H;
    EXPECT_EQ(got.Top, c.Expected.Top) << c.W << "x" << c.H;
    EXPECT_EQ(got.SmallStrip, c.Expected.SmallStrip) << c.W << "x" << c.H;
  }
}

TEST(Theme, SquareColours) {
  struct Case {
    int Theme;
    uint32_t LightColour, DarkColour;
  };
  for (const Case c : {Case{0, Light, Dark}, {1, 0xC8DCF0, 0x468CC8}, {2, 0xDCF0C8, 0x8CC846}, {3, 0xDCDCDC, 0x898989}}) {
    EXPECT_EQ(ApplyTheme(c.Theme, Light), c.LightColour) << c.Theme;
    EXPECT_EQ(ApplyTheme(c.Theme, Dark), c.DarkColour) << c.Theme;
  }
  EXPECT_EQ(Highlight(Light), 0x787E84u);
}

TEST(Strips, PlainSquaresAndPieceGroups) {
  // Sprites 24 and 25 are the plain squares, in their exact colours.
  for (int y = 0; y < LargeSprite; ++y)
    for (int x = 0; x < LargeSprite; ++x) {
      ASSERT_EQ(LargeStrip[24 * LargeSprite + x + LargeStripWidth * y], Light);
      ASSERT_EQ(LargeStrip[25 * LargeSprite + x + LargeStripWidth * y], Dark);
    }
  for (int y = 0; y < SmallSprite; ++y)
    for (int x = 0; x < SmallSprite; ++x) {
      ASSERT_EQ(SmallStrip[24 * SmallSprite + x + SmallStripWidth * y], Light);
      ASSERT_EQ(SmallStrip[25 * SmallSprite + x + SmallStripWidth * y], Dark);
    }
  // Every piece picture keeps its square colour in the corners and draws a
  // white man lighter than a black one on the same square.
  for (int group = 0; group < 6; ++group) {
    for (int variant = 0; variant < 4; ++variant) {
      const int k = 4 * group + variant;
      const uint32_t square = (variant & 1) ? Dark : Light;
      EXPECT_EQ(LargeStrip[k * LargeSprite], square) << k;
      EXPECT_EQ(SmallStrip[k * SmallSprite + SmallStripWidth * (SmallSprite - 1)], square) << k;
      if (variant & 2) continue;
      EXPECT_GT(SpriteBrightness(LargeStrip, LargeSprite, LargeStripWidth, k),
                SpriteBrightness(LargeStrip, LargeSprite, LargeStripWidth, k + 2)) << k;
      EXPECT_GT(SpriteBrightness(SmallStrip, SmallSprite, SmallStripWidth, k),
                SpriteBrightness(SmallStrip, SmallSprite, SmallStripWidth, k + 2)) << k;
    }
  }
  EXPECT_EQ(SpriteGroup[Rook], 0);
  EXPECT_EQ(SpriteGroup[Bishop], 1);
  EXPECT_EQ(SpriteGroup[Pawn], 2);
  EXPECT_EQ(SpriteGroup[Knight], 3);
  EXPECT_EQ(SpriteGroup[King], 4);
  EXPECT_EQ(SpriteGroup[Queen], 5);
  EXPECT_EQ(SpriteGroup[Empty], 6);
}

class RenderTest : public UiTest {
 protected:
  void SetUp() override { Start(); }
  uint32_t Pixel(int x, int y) { return App->BoardDib->GetPixel(x, y); }
  void Render() { RenderBoard(*App->BoardDib, Game().CurrentBoard()); }
};

TEST_F(RenderTest, EmptySquaresInEachTheme) {
  // d4 is dark, e4 light, on the screen and in every theme; a1 is dark.
  for (int theme = 0; theme < 4; ++theme) {
    App->Theme = theme;
    Render();
    // Bitmap rows count from the bottom: rank 4 is rows 90..119.
    EXPECT_EQ(Pixel(3 * 30 + 5, 3 * 30 + 5), ApplyTheme(theme, Dark)) << theme;
    EXPECT_EQ(Pixel(4 * 30 + 5, 3 * 30 + 5), ApplyTheme(theme, Light)) << theme;
    EXPECT_EQ(Pixel(0, 0), ApplyTheme(theme, Dark)) << theme;
  }
}

TEST_F(RenderTest, PiecesComeFromTheirSprites) {
  Render();
  // White king on e1 (dark): sprite 4 * 4 + 1; black queen on d8 (dark): 4 * 5 + 3.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      ASSERT_EQ(Pixel(4 * 30 + x, y), LargeStrip[(4 * 4 + 1) * 30 + x + 780 * y]);
      ASSERT_EQ(Pixel(3 * 30 + x, 7 * 30 + y), LargeStrip[(4 * 5 + 3) * 30 + x + 780 * y]);
    }
}

TEST_F(RenderTest, SelectionDarkensAnySquare) {
  App->Selected = SquareOf("e4");
  Render();
  EXPECT_EQ(Pixel(4 * 30 + 1, 3 * 30 + 1), 0x787E84u);
  EXPECT_EQ(Pixel(3 * 30 + 1, 3 * 30 + 1), Dark);  // d4 untouched
  App->Selected = SquareOf("e7");                  // an opponent's man
  Render();
  EXPECT_EQ(Pixel(4 * 30, 6 * 30), Highlight(Dark));
  EXPECT_EQ(Pixel(4 * 30 + 1, 3 * 30 + 1), Light);
  App->Selected = -1;
  Render();
  for (int f = 0; f < 8; ++f)
    for (int r = 2; r < 6; ++r) EXPECT_EQ(Pixel(f * 30 + 1, r * 30 + 1), ((f ^ r) & 1) ? Light : Dark);
  App->Selected = SquareOf("e4");
  App->Theme = 3;  // the theme applies after the highlight
  Render();
  EXPECT_EQ(Pixel(4 * 30 + 1, 3 * 30 + 1), ApplyTheme(3, 0x787E84));
}

TEST_F(RenderTest, FlipMirrorsBothAxes) {
  App->Flipped = true;
  App->Selected = SquareOf("h8");
  Render();
  // h8's black rook at the bottom left, highlighted, on a dark square.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(Pixel(x, y), Highlight(LargeStrip[(0 * 4 + 2 + 1) * 30 + x + 780 * y])) << x << "," << y;
  EXPECT_EQ(Pixel(3 * 30 + 5, 3 * 30 + 5), Dark);
  EXPECT_EQ(Pixel(4 * 30 + 5, 3 * 30 + 5), Light);
  // e1's white king is now at the top, in screen column 3, still on a dark square.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(Pixel(3 * 30 + x, 7 * 30 + y), LargeStrip[(4 * 4 + 1) * 30 + x + 780 * y]);
}

TEST_F(RenderTest, CursorFrameTwoPixelsInsideTheSquare) {
  App->CursorVisible = true;
  App->CursorFile = 4;
  App->CursorRank = 3;
  App->Selected = SquareOf("e4");
  Render();
  const int x0 = 120, y0 = 90;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(Pixel(x0 + i, y0), 0u);
    EXPECT_EQ(Pixel(x0 + i, y0 + 29), 0u);
    EXPECT_EQ(Pixel(x0, y0 + i), 0u);
    EXPECT_EQ(Pixel(x0 + 29, y0 + i), 0u);
  }
  for (int i = 1; i < 29; ++i) {
    EXPECT_EQ(Pixel(x0 + i, y0 + 1), 0u);
    EXPECT_EQ(Pixel(x0 + 28, y0 + i), 0u);
  }
  EXPECT_EQ(Pixel(x0 + 2, y0 + 2), 0x787E84u);  // over the highlight, inside the frame
  // On a flipped board the cursor keeps its screen square.
  App->Flipped = true;
  Render();
  EXPECT_EQ(Pixel(x0, y0), 0u);
  EXPECT_EQ(Pixel(x0 + 2, y0 + 2), Light);  // the square under the cursor is now d5, not selected
}

TEST_F(RenderTest, PaintingCopiesTheBoardToItsPlace) {
  System->Blits.clear();
  RedrawBoard(App->Window);
  ASSERT_EQ(System->Blits.size(), 1u);
  EXPECT_EQ(System->Blits[0].X, 0);
  EXPECT_EQ(System->Blits[0].Y, 0);
  EXPECT_EQ(System->Blits[0].Width, 240);
  EXPECT_EQ(SquarePixel("d4", 3, 3), Dark);
  EXPECT_EQ(SquarePixel("e4", 3, 3), Light);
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
  }
};

TEST_F(SmallRenderTest, SquaresAre22By21WithTheFirstColumnTwice) {
  EXPECT_EQ(App->BoardWidth, 176);
  EXPECT_EQ(App->BoardHeight, 168);
  EXPECT_EQ(App->BoardLeft, 72);
  RenderBoard(*App->BoardDib, Game().CurrentBoard());
  // e1, white king on a dark square: sprite 17 of the small strip.
  const int k = 4 * 4 + 1;
  for (int y = 0; y < 21; ++y) {
    EXPECT_EQ(App->BoardDib->GetPixel(4 * 22 + 0, y), SmallStrip[k * 21 + 0 + 546 * y]);
    for (int x = 1; x < 22; ++x)
      ASSERT_EQ(App->BoardDib->GetPixel(4 * 22 + x, y), SmallStrip[k * 21 + (x - 1) + 546 * y]) << x << "," << y;
  }
  // The whole board is drawn at once onto its centred place.
  System->Blits.clear();
  RedrawBoard(App->Window);
  ASSERT_EQ(System->Blits.size(), 1u);
  EXPECT_EQ(System->Blits[0].X, 72);
  EXPECT_EQ(System->Blits[0].Width, 176);
  EXPECT_EQ(System->Blits[0].Height, 168);
}
