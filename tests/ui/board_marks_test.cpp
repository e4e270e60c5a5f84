// The board marks: the last move's squares, the king in check and the
// coordinates; off, the plain picture.
#include <algorithm>
#include <cstdlib>

#include "tests/ui/ui_fixture.h"

#include "ui/application.h"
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

TEST_F(BoardMarksTest, TheColorsMenuChecksTheThemeInUse) {
  Start();
  const int commands[] = {CmdRed, CmdBlue, CmdGreen, CmdGray};  // by theme
  for (const int chosen : {-1, 3, 1, 0, 2}) {
    if (chosen >= 0) System->Command(commands[chosen]);
    for (int theme = 0; theme < 4; ++theme)
      EXPECT_EQ(System->MenuChecks[commands[theme]], theme == std::max(chosen, 0)) << chosen << " " << theme;
  }
}

TEST_F(BoardMarksTest, TheLastMoveInEveryTheme) {
  Start();
  Play("e2e4");
  for (int theme = 0; theme < 4; ++theme) {
    App->Theme = theme;
    Redraw();
    // e2 and e4 are light; the tint lies on the plain square, not on the pawn.
    EXPECT_EQ(Plain("e2"), ApplyTheme(theme, Tinted(Light, LastMoveTintLight[theme]))) << theme;
    EXPECT_EQ(Plain("e4"), ApplyTheme(theme, Tinted(Light, LastMoveTintLight[theme]))) << theme;
    EXPECT_EQ(Plain("d4"), ApplyTheme(theme, Dark)) << theme;
    EXPECT_NE(SquarePixel("e4", 15, 15), Plain("e4"));  // the pawn itself
  }
}

// Grey levels as the grey theme weighs red, green and blue.
int GreyLevel(uint32_t colour) { return int(ApplyTheme(3, colour) & 0xFF); }

// On every theme the last move's squares stand out from both square colours
// as the screen shows them, measured on the drawn board.
TEST_F(BoardMarksTest, TheLastMoveStandsOutOnBothSquareColours) {
  Start();
  Play("e2e3");  // e2 is light, e3 dark
  for (int theme = 0; theme < 4; ++theme) {
    App->Theme = theme;
    Redraw();
    const int light = GreyLevel(ApplyTheme(theme, Light)), dark = GreyLevel(ApplyTheme(theme, Dark));
    const int onLight = GreyLevel(Plain("e2")), onDark = GreyLevel(Plain("e3"));
    EXPECT_GE(std::abs(onLight - light), MarkContrast) << theme << ": " << onLight << " on " << light;
    EXPECT_GE(std::abs(onDark - dark), MarkContrast) << theme << ": " << onDark << " on " << dark;
    // The mark is not the check's.
    EXPECT_NE(Plain("e2"), ApplyTheme(theme, Tinted(Light, CheckTint[theme]))) << theme;
  }
}

TEST_F(BoardMarksTest, TheKingInCheck) {
  Start();
  Play("e2e4 f7f6 d1h5");
  Redraw();
  EXPECT_EQ(Plain("e8"), Tinted(Light, CheckTint[0]));
  EXPECT_EQ(Plain("h5"), Tinted(Light, LastMoveTintLight[0]));
  Play("g7g6");
  Redraw();
  EXPECT_EQ(Plain("e8"), Light);
}

TEST_F(BoardMarksTest, CoordinatesAsTextInTheFreeCornersFollowTheFlip) {
  System = std::make_unique<FakeWindowSystem>();
  System->DeviceScale = 2;
  Start();
  for (const bool flipped : {true, false}) {
    System->ClearRecord();
    System->Command(CmdFlip);
    ASSERT_EQ(App->Flipped, flipped);
    ASSERT_EQ(System->Labels.size(), 16u);
    std::string files, ranks;
    for (const TFakeLabel& label : System->Labels) {
      // A file letter low right on the bottom row, a rank number high left
      // on the left column (rank 8 and the h-file when flipped), in the
      // other square colour.
      const bool file = label.Text[0] >= 'a';
      const std::string square = file ? label.Text + (flipped ? "8" : "1") : (flipped ? "h" : "a") + label.Text;
      (file ? files : ranks) += label.Text;
      EXPECT_EQ(label.Align, file ? TextRight | TextBottom : TextLeft) << square;
      EXPECT_TRUE(label.Rect.Left < SquareX(square.c_str()) && SquareX(square.c_str()) < label.Rect.Right &&
                  label.Rect.Top < SquareY(square.c_str()) && SquareY(square.c_str()) < label.Rect.Bottom)
          << square;
      const bool dark = ((square[0] - 'a' + square[1] - '1') & 1) == 0;
      EXPECT_EQ(label.Colour, dark ? Light : Dark) << square;
      EXPECT_EQ(SquarePixel(square.c_str(), file ? 27 : 2, file ? 27 : 2), label.Colour) << square;
      EXPECT_EQ(label.Face, "Tahoma");
      EXPECT_EQ(label.Height, 7);  // a quarter of the square
    }
    EXPECT_EQ(files, flipped ? "hgfedcba" : "abcdefgh");
    EXPECT_EQ(ranks, flipped ? "87654321" : "12345678");
  }
}

// A quarter of a square is 7 screen pixels on the large board and 5 on the
// small one: drawn from 8 of the display's pixels on.
TEST_F(BoardMarksTest, CoordinatesOnlyWhereTheyCanBeRead) {
  const struct {
    int Width, Height, Scale;
    bool Drawn;
  } cases[] = {{240, 320, 1, false}, {240, 320, 2, true}, {320, 240, 1, false}, {320, 240, 2, true}};
  for (const auto& c : cases) {
    System = std::make_unique<FakeWindowSystem>(c.Width, c.Height);
    System->DeviceScale = c.Scale;
    System->DefaultAnswer = IdCancel;  // the landscape screen stays
    Start(c.Width, c.Height);
    System->ClearRecord();
    System->Command(CmdFlip);
    EXPECT_EQ(System->Labels.size(), c.Drawn ? 16u : 0u) << c.Width << "x" << c.Height << " at " << c.Scale;
    EndApplication();
  }
}

// With the marks on, a finished game says its result on a band across the
// board's middle until a takeback or a new game; the end notice keeps its
// text. A game that arrives mated or stalemated is over at once.
TEST_F(BoardMarksTest, AFinishedGameSaysItsResultOnTheBoard) {
  const struct {
    const char* Name;
    const char* Pasted;  // the position or game, then the command that ends it (0: none)
    int Ending;
    const char* Result;
    const char* Words;
  } cases[] = {
      {"the engine mates", "k7/8/1K6/8/8/8/8/7R w - - 0 1", CmdPlay, "1-0 {White mates}", "White mates: 1-0"},
      {"a draw by agreement", "", CmdDraw, "1/2-1/2 {Draw}", "Draw: 1/2-1/2"},
      {"a resignation", "", CmdResign, "0-1 {White resigns}", "White resigns: 0-1"},
      {"a mated game read", "1. f3 e5 2. g4 Qh4#", 0, "0-1 {Black mates}", "Black mates: 0-1"},
      {"a stalemate set up", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", 0, "1/2-1/2 {Stalemate}", "Draw by stalemate"},
  };
  const auto band = [this]() -> std::string {
    for (const TFakeLabel& label : System->Labels)
      if (label.Rect.Left == App->BoardLeft && label.Rect.Right == App->BoardLeft + App->BoardWidth) return label.Text;
    return {};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Start();
    if (*c.Pasted != 0) {
      System->Clipboard = c.Pasted;
      System->Command(CmdPaste);
    }
    if (c.Ending != 0) {
      EXPECT_EQ(band(), "");
      System->Command(c.Ending);
      System->RunPosted();
      ASSERT_FALSE(System->Boxes.empty());
      EXPECT_EQ(System->Boxes.back().Caption, "End of game");
      EXPECT_EQ(System->Boxes.back().Text, c.Result);
    } else {
      EXPECT_TRUE(System->Boxes.empty());
    }
    EXPECT_EQ(App->Result, c.Result);
    EXPECT_EQ(band(), c.Words);
    // Across the middle of the board, over the squares.
    const uint32_t middle = System->ScreenPixel(App->BoardLeft + 2, App->BoardTop + App->BoardHeight / 2);
    EXPECT_TRUE(middle != Light && middle != Dark) << std::hex << middle;
    System->Command(CmdCopyGame);
    EXPECT_NE(System->Clipboard.find(c.Result), std::string::npos) << System->Clipboard;
    // Until a takeback.
    System->ClearRecord();
    Redraw();
    EXPECT_EQ(band(), c.Words);
    System->ClearRecord();
    System->Command(CmdTakeback);
    EXPECT_EQ(band(), "");
    EndApplication();
  }
}

// The band lets the final position show through: a man under it is told
// from an empty square of the same colour beside it.
TEST_F(BoardMarksTest, TheResultBandLetsTheMatedPositionShow) {
  Start();
  System->Clipboard = "1. f3 e5 2. g4 Qh4#";
  System->Command(CmdPaste);
  ASSERT_EQ(App->Result, "0-1 {Black mates}");
  ASSERT_EQ(System->Shades.size(), 1u);
  EXPECT_TRUE(System->Fills.empty());
  const TRect band = System->Shades.front().first;
  const int sh = App->BoardHeight / 8;
  // Below the words, inside the band, through the middle of the queen on h4
  // and of the empty dark square f4.
  const int y = band.Bottom - 2;
  ASSERT_GT(y, App->BoardTop + 4 * sh + sh / 3);
  const uint32_t queen = System->ScreenPixel(App->BoardLeft + 7 * sh + sh / 2, y);
  const uint32_t empty = System->ScreenPixel(App->BoardLeft + 5 * sh + sh / 2, y);
  EXPECT_NE(queen, empty);
  EXPECT_NE(empty, Dark);  // shaded
}

// A game read with a result but no mate on the board (a resignation, say)
// shows its result as a mated one does, until the game moves on.
TEST_F(BoardMarksTest, ALoadedResignedGameShowsItsResult) {
  Start();
  System->Clipboard = "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0";
  System->Command(CmdPaste);
  ASSERT_EQ(Game().Ply(), 3);
  const auto band = [this]() -> std::string {
    for (const TFakeLabel& label : System->Labels)
      if (label.Rect.Left == App->BoardLeft && label.Rect.Right == App->BoardLeft + App->BoardWidth) return label.Text;
    return {};
  };
  System->ClearRecord();
  Redraw();
  EXPECT_EQ(band(), "White wins: 1-0");
  System->Command(CmdCopyGame);
  EXPECT_NE(System->Clipboard.find("1-0"), std::string::npos);
  System->ClearRecord();
  System->Command(CmdTakeback);
  EXPECT_EQ(band(), "");
}

TEST_F(BoardMarksTest, TheResultBandGoesWithANewGameAndStaysOffWithTheMarks) {
  Start();
  System->Clipboard = "1. f3 e5 2. g4 Qh4#";
  System->Command(CmdPaste);
  ASSERT_EQ(App->Result, "0-1 {Black mates}");
  System->Command(CmdBoardMarks);
  const std::vector<uint32_t> off = System->Screen;
  System->ClearRecord();
  Redraw();
  EXPECT_TRUE(System->Labels.empty());
  EXPECT_TRUE(System->Fills.empty());
  System->Command(CmdBoardMarks);
  EXPECT_NE(System->Screen, off);
  System->Command(CmdNewGame);
  System->ClearRecord();
  Redraw();
  for (const TFakeLabel& label : System->Labels) EXPECT_EQ(label.Text.size(), 1u) << label.Text;  // coordinates only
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
  System->ClearRecord();
  Redraw();
  EXPECT_EQ(System->Screen, off);
  EXPECT_TRUE(System->Labels.empty());
  for (const char* square : {"e2", "e8", "a1", "h8", "d1"})
    EXPECT_EQ(Plain(square), ((square[0] - 'a' + square[1] - '1') & 1) ? Light : Dark) << square;
}

}  // namespace
