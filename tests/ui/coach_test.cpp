// The coach over the scripted window system and a scripted analyser: the
// hint's marks and text, the blunder warning's question and its answers,
// and the review screen's layout, selection, Close, Copy and Save.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/movegen.h"
#include "core/notation.h"
#include "tests/ui/coach_script.h"
#include "tests/ui/scripted_coach_test.h"
#include "tests/ui/ui_fixture.h"
#include "ui/application.h"
#include "ui/board_marks.h"
#include "ui/board_render.h"
#include "ui/coach_commands.h"
#include "ui/coach_state.h"
#include "ui/hint_marks.h"
#include "ui/menu.h"
#include "ui/review_screen.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"
#include "ui/theme.h"
#include "ui/worker.h"
#include "zorvi_version.h"

namespace {

TAnalysis Scored(int whiteCentipawns, const char* line = "") {
  TAnalysis a;
  a.Score = CentipawnScore(whiteCentipawns);
  std::istringstream moves(line);
  std::string move;
  while (moves >> move) a.Line.push_back(TMove(ParseCoordMove(move)));
  return a;
}

// Scholar's mate; Black's third move walks into it.
constexpr const char* MateGame = "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7";

}  // namespace

class CoachTest : public ScriptedCoachTest {
 protected:
  const TFakeSquare* SquareAt(const TRect& rect) const {
    for (auto it = System->Squares.rbegin(); it != System->Squares.rend(); ++it)
      if (it->Rect.Left == rect.Left && it->Rect.Top == rect.Top) return &*it;
    return nullptr;
  }
  // The ground a square of the main board was last drawn with.
  uint32_t GroundOf(const char* square) const {
    const int f = square[0] - 'a', r = square[1] - '1';
    const TFakeSquare* drawn = SquareAt(App->Flipped ? ScreenSquareRect(7 - f, 7 - r) : ScreenSquareRect(f, r));
    return drawn != nullptr ? drawn->Look.Ground : 0;
  }
  static uint32_t PlainGround(const char* square) {
    return (((square[0] - 'a') ^ (square[1] - '1')) & 1) == 0 ? DarkSquareColour : LightSquareColour;
  }
  void ReviewMateGame() {
    Script.ByPlies = {{0, Scored(20, "e2e4")}, {1, Scored(25)}, {2, Scored(20)},
                      {3, Scored(30)},         {4, Scored(35)}, {5, Scored(30, "g7g6")}};
    TAnalysis mate;
    mate.Score = MateScoreFor(White, 1);
    mate.Line = {TMove(ParseCoordMove("h5f7"))};
    Script.ByPlies[6] = mate;
    Play(MateGame);
    System->Command(CmdReviewGame);
    RunCoach();
    ASSERT_TRUE(ReviewScreenOpen());
  }
};

TEST_F(CoachTest, HintMarksTheBestMoveAndChangesNothingInTheGame) {
  Start();
  Script.ByPlies[0] = Scored(30, "g1f3 d7d5");
  const std::string fen = Game().CurrentFen();
  for (const int theme : {0, 1, 3}) {
    Game().NewGame();
    ResetInterface();
    App->Theme = theme;
    System->ClearRecord();
    System->Shortcut("H");
    RunCoach();
    EXPECT_EQ(App->LastMoveText, "Hint Nf3");
    EXPECT_EQ(System->LastTextAt(MoveFieldRect().Left, MoveFieldRect().Top), MoveFieldText("Hint Nf3"));
    EXPECT_EQ(GroundOf("g1"), HintGround(TMove(ParseCoordMove("g1f3")), SquareOf("g1"), theme, PlainGround("g1")));
    EXPECT_EQ(GroundOf("f3"), Tinted(PlainGround("f3"), HintTint[theme]));
    EXPECT_EQ(GroundOf("e2"), PlainGround("e2"));
    ASSERT_FALSE(System->Polygons.empty());
    EXPECT_EQ(System->Polygons.back().Colour, HintArrow[theme]);
    // The arrow's shaft on the screen, half way from g1 to f3.
    const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
    EXPECT_EQ(System->ScreenPixel(App->BoardLeft + 6 * sw, App->BoardTop + 13 * sh / 2), HintArrow[theme]);
    EXPECT_EQ(Game().CurrentFen(), fen);
    EXPECT_EQ(Game().Ply(), 0);
    EXPECT_EQ(App->Coach->HintsUsed[0], 1);
  }
  // Once the position moves on the marks go.
  Play("e2e4");
  System->ClearRecord();
  RedrawBoard(App->Window);
  EXPECT_EQ(GroundOf("g1"), PlainGround("g1"));
  EXPECT_TRUE(System->Polygons.empty());
}

// The thinking bar follows the hint's search: it fills part of the way
// before the hint is found, and wholly once it is.
TEST_F(CoachTest, TheThinkingBarFollowsAHintOnTheEngine) {
  CoachServices.MakeAnalyser = CreateEngineAnalyser;
  Start();
  Play("e2e4 e7e5 g1f3");
  const TUDib& bar = *App->ProgressDib;
  // The columns inside the frame that are filled; all but the last when full.
  const int full = bar.Width - 4;
  const auto filled = [&bar] {
    int n = 0;
    for (int x = 1; x < bar.Width - 1; ++x) n += bar.GetPixel(x, bar.Height / 2) != BarWhite;
    return n;
  };
  System->Shortcut("H");
  bool partly = false;
  for (int n = 0; n < full;) {
    ASSERT_TRUE(System->RunUntilPosted(MsgCoachProgress));
    n = filled();
    partly = partly || (n > 0 && n < full);
  }
  RunCoach();
  EXPECT_TRUE(partly);
  EXPECT_EQ(App->LastMoveText.rfind("Hint ", 0), 0u) << App->LastMoveText;
}

// Two neighbouring squares have no room for an arrow: a frame round each
// tells them from the last move's squares.
TEST_F(CoachTest, AHintNextToItsSquareIsFramed) {
  Start();
  Play("e2e4 e7e5");
  Script.ByPlies[2] = Scored(30, "e1e2");
  for (int theme = 0; theme < ThemeCount; ++theme) {
    App->Theme = theme;
    System->ClearRecord();
    System->Command(CmdHint);
    RunCoach();
    EXPECT_EQ(App->LastMoveText, "Hint Ke2");
    EXPECT_EQ(GroundOf("e2"), Tinted(PlainGround("e2"), HintTint[theme]));
    ASSERT_EQ(System->Polygons.size(), 8u) << theme;  // four bars a square
    for (const auto& polygon : System->Polygons) EXPECT_EQ(polygon.Colour, HintFrame[theme]);
    // The frame lies on the square's edge, not on its middle.
    const TRect e2 = ScreenSquareRect(4, 1);
    EXPECT_EQ(System->ScreenPixel(e2.Left + 1, (e2.Top + e2.Bottom) / 2), HintFrame[theme]) << theme;
    EXPECT_NE(System->ScreenPixel(e2.Left + (e2.Right - e2.Left) / 4, (e2.Top + e2.Bottom) / 2), HintFrame[theme]);
  }
}

// Grey levels as the grey theme weighs red, green and blue.
int GreyLevel(uint32_t colour) { return int(ApplyTheme(3, colour) & 0xFF); }

// On every theme a hint's squares stand out from both square colours as the
// last move's do, measured on the drawn board.
TEST_F(CoachTest, AHintStandsOutOnBothSquareColoursInEveryTheme) {
  Start();
  Script.ByPlies[0] = Scored(30, "g1f3");  // g1 dark, f3 light
  for (int theme = 0; theme < ThemeCount; ++theme) {
    Game().NewGame();
    ResetInterface();
    App->Theme = theme;
    System->ClearRecord();
    System->Command(CmdHint);
    RunCoach();
    const int light = GreyLevel(ApplyTheme(theme, LightSquareColour));
    const int dark = GreyLevel(ApplyTheme(theme, DarkSquareColour));
    const int onLight = GreyLevel(ApplyTheme(theme, GroundOf("f3")));
    const int onDark = GreyLevel(ApplyTheme(theme, GroundOf("g1")));
    EXPECT_GE(std::abs(onLight - light), MarkContrast) << theme << ": " << onLight << " on " << light;
    EXPECT_GE(std::abs(onDark - dark), MarkContrast) << theme << ": " << onDark << " on " << dark;
  }
}

TEST_F(CoachTest, BlunderWarningAsksAndBothAnswersAreKept) {
  Start();
  EXPECT_FALSE(System->MenuChecks[CmdWarnBlunders]);  // off at start
  System->Command(CmdWarnBlunders);
  EXPECT_TRUE(System->MenuChecks[CmdWarnBlunders]);
  struct TCase {
    int AfterScore;     // White's view after Bxf7+
    const char* Reply;  // the analyser's line after it
    const char* Text;
    int Answer;
    bool Asked;
    int Plies;
    bool EngineAsked;
    const char* MoveField;
  };
  const TCase cases[] = {
      {-300, "", "Bxf7+ loses about 3 pawns; Nf3 was better. Take it back?", IdYes, true, 4, false,
       "2.. Nc6"},  // the move now last on the board
      {-300, "e8f7 g1f3", "Bxf7+ loses a bishop after ...Kxf7; Nf3 was better. Take it back?", IdNo, true, 5, true,
       "3  Bxf7+"},
      {40, "", "", IdYes, false, 5, true, "3  Bxf7+"},
  };
  for (const TCase& c : cases) {
    Game().NewGame();
    ResetInterface();
    Play("e2e4 e7e5 f1c4 b8c6");
    App->Playing = true;
    Script.ByPlies = {{4, Scored(30, "g1f3")}, {5, Scored(c.AfterScore, c.Reply)}};
    System->ClearRecord();
    System->BoxAnswers = {c.Answer};
    TapSquare("c4");
    TapSquare("f7");
    RunCoach();
    ASSERT_EQ(System->Boxes.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
      EXPECT_EQ(System->Boxes[0].Text, c.Text);
      EXPECT_EQ(System->Boxes[0].Caption, "Blunder");
      EXPECT_EQ(System->Boxes[0].Style & 0xF, BoxYesNo);
    }
    EXPECT_EQ(Game().Ply(), c.Plies);
    EXPECT_EQ(App->LastMoveText, c.MoveField);
    const bool engineAsked = !System->Posted.empty() && System->Posted.back().Message == MsgEngineMove;
    EXPECT_EQ(engineAsked, c.EngineAsked);
    System->Posted.clear();
  }
}

TEST_F(CoachTest, ReviewGameIsEnabledOnceTheGameHasAMove) {
  Start();
  EXPECT_FALSE(System->MenuEnabled[CmdReviewGame]);
  System->Command(CmdReviewGame);
  EXPECT_EQ(System->Beeps, 1);
  TapSquare("e2");
  TapSquare("e4");
  EXPECT_TRUE(System->MenuEnabled[CmdReviewGame]);
  System->Command(CmdTakeback);
  EXPECT_FALSE(System->MenuEnabled[CmdReviewGame]);
}

TEST_F(CoachTest, ReviewScreenLayoutSelectionAndClose) {
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}}) {
    System.reset();
    System = std::make_unique<FakeWindowSystem>(width, height);
    System->BoxAnswers = {IdCancel};  // a landscape screen stays so
    Start(width, height);
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    App->Selected = SquareOf("a2");
    StartClock(App->Window);
    System->ClearRecord();
    ReviewMateGame();
    const std::string fenBefore = Game().CurrentFen();
    EXPECT_FALSE(App->TimerRunning) << name;  // the human's time waits while the review is shown
    const TReviewLayout layout = ComputeReviewLayout(width, height);
    // Everything lies on the screen and apart.
    const TRect parts[] = {layout.Summary, layout.Note,       layout.Graph,      layout.Board,
                           layout.List,    layout.Moments[0], layout.Moments[1], layout.Retry,
                           layout.Status,  layout.Buttons[0], layout.Buttons[1], layout.Buttons[2]};
    for (size_t i = 0; i < std::size(parts); ++i) {
      EXPECT_TRUE(parts[i].Left >= 0 && parts[i].Top >= 0 && parts[i].Right <= width && parts[i].Bottom <= height)
          << name << " part " << i;
      for (size_t j = 0; j < i; ++j)
        EXPECT_TRUE(parts[i].Right <= parts[j].Left || parts[j].Right <= parts[i].Left ||
                    parts[i].Bottom <= parts[j].Top || parts[j].Bottom <= parts[i].Top)
            << name << " parts " << j << " and " << i << " overlap";
    }
    // The blunder 3.. Nf6 is selected first: the board shows the position
    // before it, the move played and the mate's refutation, g6, marked.
    EXPECT_EQ(SelectedReviewPly(), 5) << name;
    const std::vector<TPlyReview>& plies = ShownReview()->Sheet().Review.Plies;
    ASSERT_EQ(plies.size(), 7u);
    EXPECT_EQ(plies[5].Class, TMoveClass::Blunder);
    EXPECT_EQ(System->LastTextAt(layout.Status.Left, layout.Status.Top), ReviewStatusText(plies[5])) << name;
    EXPECT_EQ(ReviewStatusText(plies[5]), "3.. Nf6?? #1 (g6 0.30)");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(System->LastTextAt(layout.Buttons[i].Left + 1,
                                   layout.Buttons[i].Top + 1 +
                                       (layout.Buttons[i].Bottom - layout.Buttons[i].Top - 2 - ReviewLineHeight) / 2),
                ReviewButtonTexts[i])
          << name;
    bool listed = false, summarised = false;
    for (const TFakeLabel& label : System->Labels) {
      listed |= label.Text == "??" && label.Colour == BlunderColour && label.Rect.Left > layout.List.Left;
      summarised |= label.Text == "1??" && label.Colour == BlunderColour && label.Rect.Top < layout.Summary.Bottom;
    }
    EXPECT_TRUE(listed && summarised) << name;
    const int sw = (layout.Board.Right - layout.Board.Left) / 8, sh = (layout.Board.Bottom - layout.Board.Top) / 8;
    const TFakeSquare* g8 = SquareAt({layout.Board.Left + 6 * sw, layout.Board.Top, 0, 0});
    ASSERT_NE(g8, nullptr) << name;
    EXPECT_EQ(g8->Look.Piece, BlackMan | Knight);
    EXPECT_NE(g8->Look.Ground, LightSquareColour);  // the move played
    const TFakeSquare* g6 = SquareAt({layout.Board.Left + 6 * sw, layout.Board.Top + 2 * sh, 0, 0});
    ASSERT_NE(g6, nullptr);
    EXPECT_EQ(g6->Look.Ground, Tinted(LightSquareColour, HintTint[0]));  // the better move

    // Selection by key, by a tap on the list and by a tap on the graph.
    System->Key(KeyRight);
    EXPECT_EQ(SelectedReviewPly(), 6) << name;
    System->Key(KeyRight);
    EXPECT_EQ(SelectedReviewPly(), 6) << name;
    System->Key(KeyUp);
    EXPECT_EQ(SelectedReviewPly(), 5) << name;
    const int firstLine = ShownReview()->FirstLine();
    ASSERT_LT(firstLine, 5) << name;
    System->Tap(layout.List.Left + 5, layout.List.Top + 3);  // the list's first line
    EXPECT_EQ(SelectedReviewPly(), firstLine) << name;
    System->ClearRecord();
    System->Tap(GraphX(GraphPlot(layout.Graph), 7, 2), layout.Graph.Top + 3);
    EXPECT_EQ(SelectedReviewPly(), 1) << name;
    EXPECT_EQ(System->LastTextAt(layout.Status.Left, layout.Status.Top), ReviewStatusText(plies[1])) << name;
    bool selectionLine = false;
    for (const auto& [rect, colour] : System->Fills)
      selectionLine |= colour == GraphSelection && rect.Left == GraphX(GraphPlot(layout.Graph), 7, 2);
    EXPECT_TRUE(selectionLine) << name;

    // Copy puts the annotated game on the clipboard.
    System->Shortcut("Ctrl+C");
    EXPECT_NE(System->Clipboard.find("Nf6 $4"), std::string::npos) << System->Clipboard;
    EXPECT_NE(System->Clipboard.find("[White \"Human\"]"), std::string::npos) << System->Clipboard;

    // Close: the game as it was, the clock running again.
    System->Tap(layout.Buttons[0].Left + 3, layout.Buttons[0].Top + 3);
    EXPECT_FALSE(ReviewScreenOpen()) << name;
    EXPECT_EQ(Game().CurrentFen(), fenBefore);
    EXPECT_EQ(Game().Ply(), 7);
    EXPECT_EQ(App->Selected, SquareOf("a2"));
    EXPECT_TRUE(App->TimerRunning);
    EXPECT_EQ(System->LastTextAt(ClockRect().Left, ClockRect().Top), ClockText(App->ClockSeconds));
    EndApplication();
  }
}

// A loaded game's tags reach the annotated game as they were read: a quote
// in a name is escaped once, and the name is whole.
TEST_F(CoachTest, TheReviewKeepsALoadedGamesTagsWhole) {
  Start();
  ASSERT_TRUE(Game().LoadPgn("[White \"Jo \\\"Q\\\" Smith\"]\n[Black \"B\\\\C\"]\n\n1. e4 e5 *").Ok);
  ResetInterface();
  System->Command(CmdReviewGame);
  RunCoach();
  ASSERT_TRUE(ReviewScreenOpen());
  const std::string text = ReviewRecordText(ShownReview()->Sheet());
  EXPECT_NE(text.find("[White \"Jo \\\"Q\\\" Smith\"]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Black \"B\\\\C\"]\n"), std::string::npos) << text;
}

TEST_F(CoachTest, SaveAppendsTheAnnotatedGame) {
  Start();
  ReviewMateGame();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zorvi_coach_test.pgn";
  std::filesystem::remove(file);
  System->SaveAnswers = {file.string()};
  System->Shortcut("Ctrl+S");
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // In the games file's form: CR LF line ends, after an empty line.
  EXPECT_EQ(text, GamesFileRecord(ReviewRecordText(ShownReview()->Sheet())));
  EXPECT_EQ(text.substr(0, 3), "\r\n[");
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_EQ(text[at - 1], '\r') << at;
  EXPECT_NE(text.find("Nf6 $4"), std::string::npos);
  EXPECT_TRUE(ReviewScreenOpen());
  std::filesystem::remove(file);
}

TEST_F(CoachTest, AStoppedReviewShowsWhatItHas) {
  Start();
  Play(MateGame);
  Script.BlockAt = 4;
  System->Command(CmdReviewGame);
  ASSERT_TRUE(Script.WaitBlocked());
  EXPECT_TRUE(CoachBusy());
  System->Command(CmdStop);
  RunCoach();
  ASSERT_TRUE(ReviewScreenOpen());
  EXPECT_EQ(ShownReview()->Sheet().Review.Plies.size(), 3u);
  EXPECT_FALSE(ShownReview()->Sheet().Review.Complete);
  EXPECT_NE(ReviewRecordText(ShownReview()->Sheet()).find("stopped after 3 of 7"), std::string::npos);
}

TEST_F(CoachTest, TheEndOfAGameTheCoachHelpedInOffersAReview) {
  Start();
  Script.ByPlies[0] = Scored(30, "e2e4");
  System->Command(CmdHint);
  RunCoach();
  Play("e2e4 e7e5");
  System->BoxAnswers = {IdOk, IdNo};
  System->Command(CmdDraw);
  ASSERT_EQ(System->Boxes.size(), 2u);
  EXPECT_EQ(System->Boxes[1].Text, "Review the game?");
  EXPECT_FALSE(CoachBusy());
  System->BoxAnswers = {IdOk, IdYes};
  System->Command(CmdDraw);
  EXPECT_TRUE(CoachBusy());
  RunCoach();
  EXPECT_TRUE(ReviewScreenOpen());
}

// The opponent with the coach at work between its moves (a hint before each
// of the human's moves, the blunder check after it, a review after each
// reply) plays the game it plays without: the same moves, each found on the
// same number of nodes. The coach runs its real engine here.
TEST_F(CoachTest, TheOpponentPlaysTheSameWithTheCoachBetweenItsMoves) {
  CoachServices.MakeAnalyser = CreateEngineAnalyser;
  Start();
  constexpr int HumanMoves = 5;
  constexpr uint32_t OpponentSeed = 99;
  struct TReply {
    TMove Move;
    int64_t Nodes;
    bool operator==(const TReply&) const = default;
  };
  const auto play = [this](bool coached) -> std::vector<TReply> {
    Game().NewGame();
    ResetInterface();
    Game().Engine().ClearTable();
    Game().Engine().Random().Seed(OpponentSeed);
    if (App->Coach->WarnBlunders != coached) System->Command(CmdWarnBlunders);
    System->DefaultAnswer = IdNo;  // a warned move is played on
    App->Playing = true;
    std::vector<TReply> replies;
    for (int i = 0; i < HumanMoves && Game().GameResult().empty(); ++i) {
      if (coached) {
        System->Command(CmdHint);
        RunCoach();
      }
      // The human plays the first legal move in the generator's order.
      TMove legal[MaxMoves];
      EXPECT_GT(GenerateLegalMoves(Game().CurrentBoard(), Game().SideToMove(), legal), 0);
      const std::string move = CoordMoveText(legal[0]);
      TapSquare(move.substr(0, 2).c_str());
      TapSquare(move.substr(2, 2).c_str());
      if (coached) RunCoach();
      // The reply asked for, the opponent thinks as the shell has it think.
      EXPECT_TRUE(System->Posted.size() == 1 && System->Posted.front().Message == MsgEngineMove);
      System->Posted.clear();
      Game().SetLevel(App->ChosenLevel);
      const TThinkResult reply = Game().Think();
      replies.push_back({reply.Move, reply.Nodes});
      EXPECT_TRUE(Game().PlayMove(CoordMoveText(reply.Move)));
      if (coached) {
        System->Command(CmdReviewGame);
        RunCoach();
        EXPECT_TRUE(ReviewScreenOpen());
        CloseReviewScreen(App->Window);
      }
    }
    return replies;
  };
  const std::vector<TReply> alone = play(false);
  const std::vector<TReply> coached = play(true);
  ASSERT_EQ(alone.size(), size_t(HumanMoves));
  EXPECT_GT(alone.back().Nodes, 0);  // out of the book, searched
  EXPECT_TRUE(alone == coached);
  for (size_t i = 0; i < std::min(alone.size(), coached.size()); ++i)
    EXPECT_EQ(alone[i].Nodes, coached[i].Nodes) << "reply " << i;
}

// Every end of a game the coach helped in offers its review: the game's own
// ends after the human's or the engine's move, the engine's resignation the
// human accepts, and the ends the human chooses.
TEST_F(CoachTest, EveryKindOfGameEndOffersTheReview) {
  Start();
  struct TCase {
    const char* Name;
    const char* Fen;        // empty: the start position
    const char* Before;     // played before the end
    const char* HumanMove;  // tapped with the engine to reply; empty: none
    int EndCommand;         // 0: none
    int ResignThinks;       // the engine's hopeless thinks so far; -1: it does not resign
    std::string Result;
  };
  const TCase cases[] = {
      {"human mates", "", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6", "h5f7", 0, -1, "1-0 {White mates}"},
      {"engine mates", "r5k1/8/8/8/8/8/5PPP/7K w - - 0 1", "", "h1g1", 0, -1, "0-1 {Black mates}"},
      {"stalemate", "k7/8/8/8/8/8/8/KQ6 w - - 0 1", "", "b1b6", 0, -1, "1/2-1/2 {Stalemate}"},
      {"engine resigns", "k7/8/8/8/8/8/8/KQR5 w - - 0 1", "", "c1c2", 0, 2, "1-0 {Black resigns}"},
      {"human resigns", "", "e2e4 e7e5", "", CmdResign, -1, "0-1 {White resigns}"},
      {"draw", "", "e2e4 e7e5", "", CmdDraw, -1, "1/2-1/2 {Draw}"},
  };
  for (const TCase& c : cases) {
    if (ReviewScreenOpen()) CloseReviewScreen(App->Window);
    ASSERT_TRUE(c.Fen[0] == 0 ? (Game().NewGame(), true) : Game().SetUpGame(c.Fen, "")) << c.Name;
    ResetInterface();
    Play(c.Before);
    App->Coach->UsedInGame = true;  // a hint was taken, say
    System->ClearRecord();
    System->Posted.clear();
    // The end's notice or the resignation's question, then the review's.
    System->BoxAnswers = {IdOk, IdYes};
    if (c.HumanMove[0] != 0) {
      App->Playing = true;
      const std::string move = c.HumanMove;
      if (c.ResignThinks >= 0) Game().ResignCount = c.ResignThinks;
      TapSquare(move.substr(0, 2).c_str());
      TapSquare(move.substr(2, 2).c_str());
      ASSERT_FALSE(System->Posted.empty()) << c.Name;
      ASSERT_EQ(System->Posted.front().Message, MsgEngineMove) << c.Name;
      System->RunPosted();
    } else {
      System->Command(c.EndCommand);
    }
    EXPECT_EQ(App->Result, c.Result) << c.Name;
    ASSERT_EQ(System->Boxes.size(), 2u) << c.Name;
    EXPECT_EQ(System->Boxes[1].Caption, "Review") << c.Name;
    EXPECT_EQ(System->Boxes[1].Text, "Review the game?") << c.Name;
    // The review runs on the worker; its end may have come in with the
    // posted messages already.
    if (!ReviewScreenOpen()) RunCoach();
    EXPECT_TRUE(ReviewScreenOpen()) << c.Name;
  }
}

// New game, a paste or a second start's game ends a review that runs: no
// review of the old game opens over the new one, whenever its end comes.
TEST_F(CoachTest, ANewGameEndsTheReviewOfTheOldOne) {
  Start();
  struct TCase {
    const char* Name;
    void (*Replace)(FakeWindowSystem& system);
  };
  const TCase cases[] = {
      {"new game", [](FakeWindowSystem& system) { system.Shortcut("Ctrl+N"); }},
      {"paste",
       [](FakeWindowSystem& system) {
         system.Clipboard = "1. d4 d5 *";
         system.Shortcut("Ctrl+V");
       }},
      {"second start",
       [](FakeWindowSystem& system) {
         const std::string text = "1. c4 e5 *";
         system.Send(MsgCopyData, 0, intptr_t(&text));
       }},
  };
  for (const TCase& c : cases) {
    Game().NewGame();
    ResetInterface();
    Play(MateGame);
    Script.Clear();
    Script.BlockAt = 4;
    System->Command(CmdReviewGame);
    ASSERT_TRUE(Script.WaitBlocked()) << c.Name;
    System->BoxAnswers = {IdOk};  // New game? OK
    c.Replace(*System);
    System->RunPosted();
    EXPECT_FALSE(CoachBusy()) << c.Name;
    EXPECT_FALSE(ReviewScreenOpen()) << c.Name;
    EXPECT_EQ(ScreenCount(), 1) << c.Name;
    EXPECT_NE(Game().Ply(), 7) << c.Name;  // the new game is there
    // The coach takes the next job as ever.
    Script.BlockAt = -1;
    Play("e2e4");
    System->Command(CmdReviewGame);
    RunCoach();
    EXPECT_TRUE(ReviewScreenOpen()) << c.Name;
    CloseReviewScreen(App->Window);
  }
}

// A paste or a second start's game over a game in progress asks as New game
// does; an open review closes first, and Cancel keeps the game.
TEST_F(CoachTest, APasteOrASecondStartAsksBeforeReplacingTheGame) {
  Start();
  const std::string fen = "k7/8/8/8/8/8/8/KQR5 w - - 0 1";
  const auto paste = [this, &fen] {
    System->Clipboard = fen;
    System->Shortcut("Ctrl+V");
  };
  const auto secondStart = [this, &fen] {
    System->Send(MsgCopyData, 0, intptr_t(&fen));
    System->RunPosted();
  };
  for (const bool review : {false, true}) {
    for (const auto& replace : {std::function<void()>(paste), std::function<void()>(secondStart)}) {
      for (const int answer : {IdCancel, IdOk}) {
        Game().NewGame();
        ResetInterface();
        if (review) ReviewMateGame();
        else Play(MateGame);
        System->ClearRecord();
        System->BoxAnswers = {answer};
        replace();
        ASSERT_EQ(System->Boxes.size(), 1u);
        EXPECT_EQ(System->Boxes[0].Caption, "Confirm");
        EXPECT_EQ(System->Boxes[0].Text, "New game?");
        EXPECT_FALSE(ReviewScreenOpen());
        EXPECT_EQ(ScreenCount(), 1);
        EXPECT_EQ(Game().CurrentFen() == fen, answer == IdOk) << review << " " << answer;
        EXPECT_EQ(Game().Ply(), answer == IdOk ? 0 : 7);
      }
    }
  }
  // A fresh game is replaced without a question.
  Game().NewGame();
  ResetInterface();
  System->ClearRecord();
  paste();
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_EQ(Game().CurrentFen(), fen);
}

// Under the review the view's commands repaint the review, never the game's
// board over it; any other command closes the review first.
// Closing the review gives the game back with its status line: the move
// field shows the last move again, as it did before the review.
TEST_F(CoachTest, ClosingTheReviewShowsTheMoveFieldAsItWas) {
  Start();
  Play("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6");
  System->BoxAnswers = {IdOk};  // the end of the game's notice
  TapSquare("h5");
  TapSquare("f7");
  ASSERT_EQ(App->LastMoveText, "4  Qxf7#");
  System->Command(CmdReviewGame);
  RunCoach();
  ASSERT_TRUE(ReviewScreenOpen());
  System->ClearRecord();
  System->Key(KeyEscape);
  ASSERT_FALSE(ReviewScreenOpen());
  EXPECT_EQ(App->LastMoveText, "4  Qxf7#");
  EXPECT_EQ(System->LastTextAt(MoveFieldRect().Left, MoveFieldRect().Top), MoveFieldText("4  Qxf7#"));
}

// The annotated game the review screen copies names its judge and budget in
// the Annotator tag, as the review command's does.
TEST_F(CoachTest, TheCopiedReviewNamesItsJudge) {
  Start();
  ReviewMateGame();
  System->Command(CmdCopyGame);
  EXPECT_NE(System->Clipboard.find("[Annotator \"zorvi-engine " + std::string(ZORVI_VERSION) +
                                   ", Scripted, 200000 nodes a position\"]"),
            std::string::npos)
      << System->Clipboard;
}

TEST_F(CoachTest, TheReviewKeepsTheWindowForTheViewsCommands) {
  Start();
  ReviewMateGame();
  const TReviewLayout layout = ComputeReviewLayout(App->ScreenWidth, App->ScreenHeight);
  const int reviewSquare = (layout.Board.Right - layout.Board.Left) / 8;
  for (const int id : {CmdFlip, CmdGray, CmdBoardMarks}) {
    System->ClearRecord();
    System->Command(id);
    EXPECT_TRUE(ReviewScreenOpen()) << id;
    ASSERT_EQ(System->Squares.size(), 64u) << id;
    for (const TFakeSquare& square : System->Squares)
      ASSERT_EQ(square.Rect.Right - square.Rect.Left, reviewSquare) << id;
  }
  EXPECT_TRUE(App->Flipped);
  EXPECT_EQ(App->Theme, 3);
  System->ClearRecord();
  System->BoxAnswers = {IdCancel};
  System->Shortcut("Ctrl+N");
  EXPECT_FALSE(ReviewScreenOpen());
  EXPECT_EQ(ScreenCount(), 1);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Text, "New game?");
  EXPECT_EQ(Game().Ply(), 7);
  // The game's board is back at its own size.
  ASSERT_FALSE(System->Squares.empty());
  EXPECT_EQ(System->Squares.back().Rect.Right - System->Squares.back().Rect.Left, App->BoardWidth / 8);
}

// An outside engine that cannot start: the coach says so once, and the
// built-in engine gives the hints.
TEST_F(CoachTest, AnAnalyserThatCannotStartIsToldOnceAndTheBuiltInOneHints) {
  CoachServices.MakeAnalyser = MakeChosenAnalyser;
  CoachServices.AnalyserPath = "/nonexistent/stockfish";
  Start();
  for (int hint = 0; hint < 2; ++hint) {
    const size_t boxes = System->Boxes.size();
    System->Shortcut("H");
    RunCoach();
    EXPECT_EQ(App->LastMoveText.rfind("Hint ", 0), 0u) << App->LastMoveText;
    if (hint == 0) {
      ASSERT_EQ(System->Boxes.size(), boxes + 1);
      EXPECT_EQ(System->Boxes.back().Caption, AnalyserCaption);
      EXPECT_NE(System->Boxes.back().Text.find("/nonexistent/stockfish"), std::string::npos);
    } else {
      EXPECT_EQ(System->Boxes.size(), boxes);
    }
  }
}
