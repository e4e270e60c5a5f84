// The board marks: the last move's squares, the king in check and the
// coordinates; off, the plain picture.
#include "tests/ui/ui_fixture.h"

#include "ui/board_marks.h"
#include "ui/menu.h"
#include "ui/theme.h"

namespace {

constexpr uint32_t Light = 0xF0DCC8;
constexpr uint32_t Dark = 0xC88C46;

class BoardMarksTest : public UiTest {
 protected:
  void Redraw() { System->Command(CmdFlip), System->Command(CmdFlip); }
  // A plain pixel of the square, away from its corners.
  uint32_t Plain(const char* square) { return SquarePixel(square, 15, 2); }
};

TEST_F(BoardMarksTest, OnAtStartAndAnEntryToSwitchThem) {
  Start();
  EXPECT_TRUE(App->BoardMarks);
  EXPECT_EQ(System->MenuChecks[CmdBoardMarks], true);
  System->Command(CmdBoardMarks);
  EXPECT_FALSE(App->BoardMarks);
  EXPECT_EQ(System->MenuChecks[CmdBoardMarks], false);
}

TEST_F(BoardMarksTest, TheLastMoveInEveryTheme) {
  Start();
  Play("e2e4");
  for (int theme = 0; theme < 4; ++theme) {
    App->Theme = theme;
    Redraw();
    // e2 and e4 are light; the tint lies on the plain square, not on the pawn.
    EXPECT_EQ(Plain("e2"), ApplyTheme(theme, Tinted(Light, LastMoveTint[theme]))) << theme;
    EXPECT_EQ(Plain("e4"), ApplyTheme(theme, Tinted(Light, LastMoveTint[theme]))) << theme;
    EXPECT_EQ(Plain("d4"), ApplyTheme(theme, Dark)) << theme;
    EXPECT_NE(SquarePixel("e4", 15, 15), Plain("e4"));  // the pawn itself
  }
}

TEST_F(BoardMarksTest, TheKingInCheck) {
  Start();
  Play("e2e4 f7f6 d1h5");
  Redraw();
  EXPECT_EQ(Plain("e8"), Tinted(Light, CheckTint[0]));
  EXPECT_EQ(Plain("h5"), Tinted(Light, LastMoveTint[0]));
  Play("g7g6");
  Redraw();
  EXPECT_EQ(Plain("e8"), Light);
}

TEST_F(BoardMarksTest, CoordinatesOnTheEdgeSquaresFollowTheFlip) {
  Start();
  Redraw();
  // The rank number in a8's top-left corner (a8 light: a dark glyph), the
  // file letter in h1's bottom-right corner (h1 light).
  auto glyph = [this](const char* square, int x0, int y0, uint32_t colour) {
    int found = 0;
    for (int y = y0; y < y0 + 11; ++y)
      for (int x = x0; x < x0 + 7; ++x) found += SquarePixel(square, x, y) == colour;
    return found;
  };
  EXPECT_GT(glyph("a8", 0, 0, Dark), 0);
  EXPECT_GT(glyph("h1", 23, 19, Dark), 0);
  EXPECT_EQ(glyph("e4", 0, 0, Dark), 0);
  System->Command(CmdFlip);
  EXPECT_GT(glyph("h1", 0, 0, Dark), 0);  // now the top-left square
  EXPECT_EQ(glyph("a8", 0, 0, Dark), 0);
}

TEST_F(BoardMarksTest, OffGivesThePlainPicture) {
  Start();
  Play("e2e4 f7f6 d1h5");
  System->Command(CmdBoardMarks);
  const std::vector<uint32_t> off = System->Screen;
  // The same position drawn with no game behind it: the plain picture.
  App->BoardMarks = true;
  Redraw();
  EXPECT_NE(System->Screen, off);
  App->BoardMarks = false;
  Redraw();
  EXPECT_EQ(System->Screen, off);
  for (const char* square : {"e2", "e8", "a1", "h8", "d1"})
    EXPECT_EQ(Plain(square), ((square[0] - 'a' + square[1] - '1') & 1) ? Light : Dark) << square;
}

}  // namespace
