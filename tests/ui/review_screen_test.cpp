// The review screen over the scripted window system and a scripted
// analyser: its keys and the wheel, the key moments, the punishment line,
// the retry (accepted, refused, Show; the best move hidden before), the
// note of the analyser or of a stopped review, the mate's text, and the
// screen alone over another.
#include <sstream>

#include "core/movegen.h"
#include "core/notation.h"
#include "tests/ui/coach_script.h"
#include "tests/ui/scripted_coach_test.h"
#include "tests/ui/ui_fixture.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/board_marks.h"
#include "ui/board_render.h"
#include "ui/coach_commands.h"
#include "ui/coach_state.h"
#include "ui/hint_marks.h"
#include "ui/menu.h"
#include "ui/review_screen.h"
#include "ui/screen_stack.h"

namespace {

TMove Coord(const char* move) { return TMove(ParseCoordMove(move)); }

TAnalysis Scored(int whiteCentipawns, const char* line = "") {
  TAnalysis a;
  a.Score = CentipawnScore(whiteCentipawns);
  std::istringstream moves(line);
  std::string move;
  while (moves >> move) a.Line.push_back(Coord(move.c_str()));
  return a;
}

// Scholar's mate; Black's third move walks into it.
constexpr const char* MateGame = "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7";
// Twenty plies out of every book.
constexpr const char* LongGame =
    "a2a3 a7a6 b2b3 b7b6 c2c3 c7c6 d2d3 d7d6 e2e3 e7e6 f2f3 f7f6 g2g3 g7g6 h2h3 h7h6 a3a4 a6a5 b3b4 b6b5";

// A screen under the review when it is tested alone.
class TBlankScreen final : public TScreen {
 public:
  void Paint(DeviceHandle) override {}
  void Tap(WindowHandle, int, int) override {}
};

}  // namespace

class ReviewScreenTest : public ScriptedCoachTest {
 protected:
  TReviewScreen& Screen() { return *ShownReview(); }
  TReviewLayout Layout() const { return ComputeReviewLayout(App->ScreenWidth, App->ScreenHeight); }
  void Review() {
    System->Command(CmdReviewGame);
    RunCoach();
    ASSERT_TRUE(ReviewScreenOpen());
  }
  // The mate game with Black as the person: 3.. Nf6?? is the key moment,
  // g6 the better move, Qxf7# the punishment.
  void ReviewMateGameAsBlack() {
    Script.ByPlies = {{0, Scored(20)}, {1, Scored(25)}, {2, Scored(20)},
                      {3, Scored(30)}, {4, Scored(35)}, {5, Scored(30, "g7g6 c4b3")}};
    TAnalysis mate;
    mate.Score = MateScoreFor(White, 1);
    mate.Line = {Coord("h5f7")};
    Script.ByPlies[6] = mate;
    Play(MateGame);
    App->WhiteName = "Zorvi 1800";
    App->BlackName = PersonName;
    Review();
    ASSERT_EQ(Screen().Selected(), 5);
    ASSERT_TRUE(Screen().KeyMoment(5));
  }
  // The long game: White (the person) blunders at plies 4 and 12, Black at
  // ply 7.
  void ReviewLongGame() {
    for (int position = 0; position <= 20; ++position) {
      const bool down = (position >= 5 && position <= 7) || position >= 13;
      Script.ByPlies[position] = Scored(down ? -900 : 0);
    }
    Play(LongGame);
    Review();
  }
  void TapRect(const TRect& r) { System->Tap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  TRect SquareRect(const char* square) const {
    const TRect board = Layout().Board;
    const int sw = (board.Right - board.Left) / 8, sh = (board.Bottom - board.Top) / 8;
    const int f = square[0] - 'a', r = square[1] - '1';
    return {board.Left + f * sw, board.Top + (7 - r) * sh, board.Left + (f + 1) * sw, board.Top + (8 - r) * sh};
  }
  void TapReviewSquare(const char* square) { TapRect(SquareRect(square)); }
  std::string Status() const {
    const TRect status = Layout().Status;
    return System->LastTextAt(status.Left, status.Top);
  }
  // Whether the last painting shows the better move: a square with the hint's
  // tint, or an arrow.
  bool HintShown() const {
    const uint32_t hinted[] = {Tinted(LightSquareColour, HintTint[0]), Tinted(DarkSquareColour, HintTint[0])};
    for (const TFakeSquare& square : System->Squares)
      if (square.Look.Ground == hinted[0] || square.Look.Ground == hinted[1]) return true;
    return !System->Polygons.empty() && System->Polygons.back().Colour == HintArrow[0];
  }
};

TEST_F(ReviewScreenTest, KeysMoveThroughThePlies) {
  Start();
  ReviewLongGame();
  const int page = (Layout().List.Bottom - Layout().List.Top) / ReviewLineHeight;
  struct TCase {
    int From;
    uint32_t Key;
    int To;
  };
  const TCase cases[] = {
      {4, KeyRight, 5},   {4, KeyDown, 5},       {4, KeyLeft, 3}, {4, KeyUp, 3},          {0, KeyLeft, 0},
      {19, KeyRight, 19}, {7, KeyHome, 0},       {7, KeyEnd, 19}, {0, KeyPageDown, page}, {19, KeyPageUp, 19 - page},
      {2, KeyPageUp, 0},  {17, KeyPageDown, 19},
  };
  for (const TCase& c : cases) {
    Screen().Select(App->Window, c.From);
    System->ClearRecord();
    System->Key(c.Key);
    EXPECT_EQ(Screen().Selected(), c.To) << "from " << c.From << " key " << c.Key;
    EXPECT_EQ(Status(), ReviewStatusText(Screen().Sheet().Review.Plies[size_t(c.To)]));
  }
  // The selection stays in the list's sight.
  System->Key(KeyHome);
  EXPECT_EQ(Screen().FirstLine(), 0);
  System->Key(KeyEnd);
  EXPECT_EQ(Screen().FirstLine(), 20 - page);
  System->Key(KeyEscape);
  EXPECT_FALSE(ReviewScreenOpen());
  EXPECT_EQ(ScreenCount(), 1);
}

TEST_F(ReviewScreenTest, KeyMomentsAreThePersonsMistakesByKeyAndButton) {
  Start();
  ReviewLongGame();
  const std::vector<TPlyReview>& plies = Screen().Sheet().Review.Plies;
  ASSERT_EQ(plies.size(), 20u);
  EXPECT_EQ(plies[4].Class, TMoveClass::Blunder);
  EXPECT_EQ(plies[7].Class, TMoveClass::Blunder);  // Black's: the engine's, not a key moment
  EXPECT_EQ(plies[12].Class, TMoveClass::Blunder);
  EXPECT_EQ(Screen().Selected(), 4);
  System->Key(KeyN);
  EXPECT_EQ(Screen().Selected(), 12);
  const int beeps = System->Beeps;
  System->Key(KeyN);
  EXPECT_EQ(Screen().Selected(), 12);  // none after: a beep
  EXPECT_EQ(System->Beeps, beeps + 1);
  System->Key(KeyP);
  EXPECT_EQ(Screen().Selected(), 4);
  Screen().Select(App->Window, 7);
  TapRect(Layout().Moments[1]);
  EXPECT_EQ(Screen().Selected(), 12);
  TapRect(Layout().Moments[0]);
  EXPECT_EQ(Screen().Selected(), 4);
  TapRect(Layout().Moments[0]);
  EXPECT_EQ(Screen().Selected(), 4);
  // Both buttons show on both screens.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(System->LastTextAt(Layout().Moments[i].Left + 1,
                                 Layout().Moments[i].Top + 1 +
                                     (Layout().Moments[i].Bottom - Layout().Moments[i].Top - 2 - ReviewLineHeight) / 2),
              MomentButtonTexts[i]);
}

TEST_F(ReviewScreenTest, ALoadedGameHasBothSidesKeyMoments) {
  TReviewSheet sheet;
  SetPlayers(sheet, "Jo", "Bo");
  EXPECT_TRUE(sheet.Human[0] && sheet.Human[1]);
  SetPlayers(sheet, PersonName, "Zorvi 1800");
  EXPECT_TRUE(sheet.Human[0] && !sheet.Human[1]);
  SetPlayers(sheet, "Zorvi 1800", PersonName);
  EXPECT_TRUE(!sheet.Human[0] && sheet.Human[1]);
}

TEST_F(ReviewScreenTest, TheWheelScrollsTheListOnly) {
  Start();
  ReviewLongGame();
  const int lines = (Layout().List.Bottom - Layout().List.Top) / ReviewLineHeight;
  const int selected = Screen().Selected();
  ASSERT_EQ(Screen().FirstLine(), 0);
  System->Wheel(-1);  // toward the user: later moves
  EXPECT_EQ(Screen().FirstLine(), 3);
  System->Wheel(-10);
  EXPECT_EQ(Screen().FirstLine(), 20 - lines);
  Screen().Wheel(App->Window, 1);
  EXPECT_EQ(Screen().FirstLine(), 17 - lines);
  Screen().Wheel(App->Window, 10);
  EXPECT_EQ(Screen().FirstLine(), 0);
  EXPECT_EQ(Screen().Selected(), selected);
}

TEST_F(ReviewScreenTest, EnterStepsThroughThePunishmentThenTheBetterLine) {
  Start();
  ReviewMateGameAsBlack();
  const TPlyReview& ply = Screen().Sheet().Review.Plies[5];
  ASSERT_EQ(ply.ReplyLine.size(), 1u);
  struct TStep {
    const char* Status;
    const char* Square;  // where a man now stands
    uint8_t Man;
  };
  const std::string after = ply.Reason.empty() ? "#1" : ply.Reason;
  const TStep steps[] = {
      {"3.. Nf6 ", "f6", BlackKnight},
      {"4 Qxf7#", "f7", WhiteQueen},
      {"Better: 3.. g6 0.30", "g6", BlackPawn},
      {"Better: 4 Bb3 0.30", "b3", WhiteBishop},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    System->ClearRecord();
    System->Key(KeyEnter);
    ASSERT_EQ(Screen().Mode(), TReviewScreen::TMode::Line);
    EXPECT_EQ(Screen().LineStep(), int(i));
    // The reply names the played move beside the reason, which is that move's.
    std::string expected = steps[i].Status;
    if (i == 0) expected += after;
    if (i == 1) expected += ply.Reason.empty() ? "" : ": 3.. Nf6 " + ply.Reason;
    EXPECT_EQ(Status(), expected);
    const char* sq = steps[i].Square;
    EXPECT_EQ(Screen().ShownPosition().At((sq[1] - '1') * 16 + (sq[0] - 'a')), steps[i].Man) << sq;
    EXPECT_FALSE(HintShown());
  }
  // Past the end the ply is shown again; Escape leaves a line, not the screen.
  System->Key(KeyEnter);
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
  EXPECT_EQ(Status(), ReviewStatusText(ply));
  System->Key(KeyEnter);
  System->Key(KeyEnter);
  System->Key(KeyEscape);
  EXPECT_TRUE(ReviewScreenOpen());
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
  // A tap on the better move's text steps too; another ply leaves the line.
  TapRect(Layout().Status);
  EXPECT_EQ(Screen().LineStep(), 0);
  System->Key(KeyLeft);
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
  EXPECT_EQ(Screen().Selected(), 4);
}

TEST_F(ReviewScreenTest, TheReasonIsShownWithThePunishment) {
  Start();
  Play(MateGame);
  auto sheet = std::make_unique<TReviewSheet>();
  sheet->Game.Start = Game().Stack().At(0);
  for (int i = 0; i < Game().Ply(); ++i) sheet->Game.Moves.push_back(Game().GameMoves[i]);
  TScriptedAnalyser analyser;
  Script.ByPlies = {{5, Scored(30, "g7g6")}, {6, Scored(900, "h5f7")}};
  sheet->Review = ReviewGame(analyser, sheet->Game, TReviewOptions{});
  sheet->Review.Plies[5].Reason = "allows mate in 1 (Qxf7#)";
  const int below = ScreenCount();  // the game's screen
  PushScreen(App->Window, std::make_unique<TBlankScreen>());
  PushScreen(App->Window, MakeReviewScreen(std::move(sheet)));
  ASSERT_TRUE(ReviewScreenOpen());
  Screen().Select(App->Window, 5);
  System->Key(KeyEnter);
  EXPECT_EQ(Status(), "3.. Nf6 allows mate in 1 (Qxf7#)");
  System->Key(KeyEnter);
  // The reply names the move the reason is about, not reading as its own.
  EXPECT_EQ(Status(), "4 Qxf7#: 3.. Nf6 allows mate in 1 (Qxf7#)");
  // Without a runner no retry is offered.
  EXPECT_FALSE(Screen().CanRetry(5));
  System->Key(KeyEscape);
  System->Key(KeyEscape);
  EXPECT_EQ(ScreenCount(), below + 1);  // the blank screen under it is left
  PopScreen(App->Window);
}

TEST_F(ReviewScreenTest, RetryAcceptsAMoveAsGoodAsTheBestWithoutShowingIt) {
  Start();
  ReviewMateGameAsBlack();
  Script.ByLastMove[{6, Coord("g7g6")}] = Scored(30);
  System->ClearRecord();
  TapRect(Layout().Retry);
  ASSERT_EQ(Screen().Mode(), TReviewScreen::TMode::Retry);
  // Nothing gives the best move away before the try.
  EXPECT_EQ(Status(), RetryPrompt);
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(Screen().ShownArrow(), NoMove);
  for (const TFakeText& text : System->Texts) EXPECT_EQ(text.Text.find("g6"), std::string::npos) << text.Text;
  for (const TFakeSquare& square : System->Squares) EXPECT_FALSE(square.Look.Selected);  // no square singled out
  TapReviewSquare("g7");
  EXPECT_FALSE(HintShown());
  TapReviewSquare("g6");
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Judging);
  EXPECT_EQ(Status(), std::string(JudgingText) + "g6");
  EXPECT_TRUE(CoachBusy());
  RunCoach();
  EXPECT_NE(Script.Thread, std::this_thread::get_id());  // judged on the coach's worker
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Accepted);
  EXPECT_EQ(Status(), std::string("g6") + AcceptedText);
  EXPECT_EQ(Screen().ShownPosition().At(SquareOf("g6")), BlackPawn);
  // The game is as it was.
  EXPECT_EQ(Game().Ply(), 7);
}

TEST_F(ReviewScreenTest, RetryRefusesAWorseMoveAndShowRevealsTheBest) {
  Start();
  ReviewMateGameAsBlack();
  TapRect(Layout().Retry);
  System->ClearRecord();
  // a6 lets the mate come: refused.
  TapReviewSquare("a7");
  TapReviewSquare("a6");
  RunCoach();
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Refused);
  EXPECT_EQ(Status(), RefusedText);
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(Screen().ShownPosition().At(SquareOf("a7")), BlackPawn);  // back to the position before
  const TRect retry = Layout().Retry;
  EXPECT_EQ(System->LastTextAt(retry.Left + 1, retry.Top + 1 + (retry.Bottom - retry.Top - 2 - ReviewLineHeight) / 2),
            ShowButtonText);
  // A refused move may be tried again.
  Script.ByLastMove[{6, Coord("d7d5")}] = Scored(900);
  TapReviewSquare("d7");
  TapReviewSquare("d5");
  RunCoach();
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Refused);
  System->ClearRecord();
  TapRect(retry);  // Show
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Shown);
  EXPECT_EQ(Status(), std::string("g6") + ShownText);
  EXPECT_EQ(Screen().ShownArrow(), Coord("g7g6"));
  EXPECT_TRUE(HintShown());
  System->Key(KeyEscape);
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
  EXPECT_TRUE(ReviewScreenOpen());
}

TEST_F(ReviewScreenTest, RetryByKeysAndByDragging) {
  Start();
  ReviewMateGameAsBlack();
  Script.ByLastMove[{6, Coord("g7g6")}] = Scored(30);
  TapRect(Layout().Retry);
  // The keys start on the man played, g8.
  System->Key(KeyDown);
  System->Key(KeyEnter);  // g7 chosen
  System->Key(KeyDown);
  System->Key(KeyEnter);  // to g6
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Judging);
  RunCoach();
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Accepted);
  // Again, dragging g7 to g6: pressed on g7, released on g6.
  System->Key(KeyEscape);
  TapRect(Layout().Retry);
  TapReviewSquare("g7");
  const TRect g6 = SquareRect("g6");
  System->ClearRecord();
  Screen().PointerMove(App->Window, g6.Left + 2, g6.Top + 2);
  ASSERT_FALSE(System->Squares.empty());
  bool emptied = false;
  for (const TFakeSquare& square : System->Squares)
    emptied |= square.Rect.Left == SquareRect("g7").Left && square.Rect.Top == SquareRect("g7").Top &&
               square.Look.Piece == Empty;
  EXPECT_TRUE(emptied);  // the man is under the pointer, not on its square
  Screen().Release(App->Window, g6.Left + 2, g6.Top + 2);
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Judging);
  RunCoach();
  EXPECT_EQ(Screen().Verdict(), TReviewScreen::TVerdict::Accepted);
}

// A judgement that comes back after the player left the retry, or after the
// screen closed, is dropped.
TEST_F(ReviewScreenTest, ALateJudgementIsDropped) {
  Start();
  ReviewMateGameAsBlack();
  TapRect(Layout().Retry);
  TapReviewSquare("a7");
  TapReviewSquare("a6");
  System->Key(KeyEscape);
  RunCoach();
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
  EXPECT_EQ(Status(), ReviewStatusText(Screen().Sheet().Review.Plies[5]));
  TapRect(Layout().Retry);
  TapReviewSquare("a7");
  TapReviewSquare("a6");
  TapRect(Layout().Buttons[0]);  // Close
  EXPECT_FALSE(ReviewScreenOpen());
  RunCoach();
  EXPECT_FALSE(ReviewScreenOpen());
  EXPECT_FALSE(CoachBusy());
}

TEST_F(ReviewScreenTest, NoRetryOnTheEnginesMovesOrGoodOnes) {
  Start();
  ReviewLongGame();
  EXPECT_TRUE(Screen().CanRetry(4));
  EXPECT_FALSE(Screen().CanRetry(7));  // Black's, the engine's
  EXPECT_FALSE(Screen().CanRetry(5));
  Screen().Select(App->Window, 7);
  TapRect(Layout().Retry);
  EXPECT_EQ(Screen().Mode(), TReviewScreen::TMode::Browse);
}

TEST_F(ReviewScreenTest, TheNoteNamesTheAnalyserAndItsBudgetOrWhereItStopped) {
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}}) {
    System.reset();
    System = std::make_unique<FakeWindowSystem>(width, height);
    System->BoxAnswers = {IdCancel};
    Start(width, height);
    ReviewLongGame();
    const TReviewLayout layout = Layout();
    std::vector<std::string> drawn;  // as first painted
    for (const TFakeText& text : System->Texts)
      if (text.Rect.Top >= layout.Note.Top && text.Rect.Bottom <= layout.Note.Bottom &&
          drawn.size() < size_t(layout.NoteLines))
        drawn.push_back(text.Text);
    if (layout.NoteLines == 1) {
      EXPECT_EQ(drawn, std::vector<std::string>{"judged by Scripted, 200,000 nodes a position"});
    } else {
      EXPECT_EQ(drawn, (std::vector<std::string>{"judged by Scripted,", "200,000 nodes a position"}));
    }
    EndApplication();
  }
  TReviewSheet sheet;
  sheet.Analyser = "Stockfish 15.1";
  sheet.Nodes = 50000;
  sheet.Review.Complete = true;
  EXPECT_EQ(NoteLines(sheet, 1), std::vector<std::string>{"judged by Stockfish 15.1, 50,000 nodes a position"});
}

TEST_F(ReviewScreenTest, AStoppedReviewSaysWhereOnTheScreen) {
  Start();
  Play(MateGame);
  Script.BlockAt = 4;
  System->Command(CmdReviewGame);
  ASSERT_TRUE(Script.WaitBlocked());
  System->Command(CmdStop);
  RunCoach();
  ASSERT_TRUE(ReviewScreenOpen());
  bool shown = false;
  for (const TFakeText& text : System->Texts) shown |= text.Text == "stopped after move 2 of 4, judged by Scripted";
  EXPECT_TRUE(shown);
  EXPECT_EQ(NoteLines(Screen().Sheet(), 2),
            (std::vector<std::string>{"stopped after move 2 of 4,", "judged by Scripted"}));
}

TEST_F(ReviewScreenTest, AMateOnTheBoardReadsMate) {
  Start();
  ReviewMateGameAsBlack();
  const TPlyReview& mating = Screen().Sheet().Review.Plies[6];
  ASSERT_TRUE(mating.After.IsMate);
  ASSERT_EQ(mating.After.MateMoves, 0);
  EXPECT_EQ(ReviewStatusText(mating), "4 Qxf7# mate");
  EXPECT_EQ(ScoreText(MateScoreFor(Black, 0)), "mate");
  EXPECT_EQ(ScoreText(MateScoreFor(White, 3)), "#3");
  System->Key(KeyEnd);
  EXPECT_EQ(Status(), "4 Qxf7# mate");
}

TEST_F(ReviewScreenTest, ViewCommandsKeepTheScreenOthersCloseIt) {
  Start();
  ReviewMateGameAsBlack();
  System->Command(CmdFlip);
  EXPECT_TRUE(ReviewScreenOpen());
  EXPECT_TRUE(App->Flipped);
  System->Command(CmdTakeback);
  EXPECT_FALSE(ReviewScreenOpen());
}

TEST_F(ReviewScreenTest, TheGraphsAxisIsLabelled) {
  Start();
  ReviewLongGame();
  const TRect graph = Layout().Graph;
  const std::vector<TGraphLabel> labels = GraphLabels(graph, Screen().Sheet().Review);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels[0].Text, "100%");
  EXPECT_EQ(labels[1].Text, "50%");
  EXPECT_EQ(labels[2].Text, "0%");
  // Ten moves on 214 pixels: every move numbered.
  std::vector<std::string> numbers;
  for (size_t i = 3; i < labels.size(); ++i) numbers.push_back(labels[i].Text);
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  for (const TGraphLabel& label : labels) {
    bool drawn = false;
    for (const TFakeLabel& l : System->Labels) drawn |= l.Text == label.Text && l.Rect.Top == label.Rect.Top;
    EXPECT_TRUE(drawn) << label.Text;
  }
}

// A move into a mate has its chance on the plot's edge; its mark is still a
// whole square inside the plot, not half of one.
TEST_F(ReviewScreenTest, AMarkOnTheGraphsEdgeIsWhole) {
  Start();
  ReviewMateGameAsBlack();
  const TRect plot = GraphPlot(Layout().Graph);
  int marks = 0;
  for (const auto& [r, colour] : System->Fills) {
    if (colour != BlunderColour && colour != MistakeColour && colour != InaccuracyColour) continue;
    if (r.Left < plot.Left || r.Right > plot.Right || r.Top < plot.Top || r.Bottom > plot.Bottom) continue;
    ++marks;
    EXPECT_EQ(r.Right - r.Left, GraphMarkSize);
    EXPECT_EQ(r.Bottom - r.Top, GraphMarkSize);
  }
  EXPECT_GT(marks, 0);
}

// The move numbers keep their room however long the game: every move, or
// every 2nd, 5th, 10th... numbered, none overlapping.
TEST(EvalGraphAxis, MoveNumbersKeepTheirRoom) {
  struct TCase {
    int Plies;
    int Width;
    int Step;
  };
  const TCase cases[] = {{20, 240, 1}, {40, 240, 2}, {100, 240, 5}, {160, 320, 10}, {400, 240, 20}, {2, 240, 1}};
  for (const TCase& c : cases) {
    TGameReview review;
    for (int i = 0; i < c.Plies; ++i) {
      TPlyReview ply;
      ply.MoveNumber = 1 + i / 2;
      ply.BlackMoved = i % 2 == 1;
      review.Plies.push_back(ply);
    }
    const TRect graph{0, 44, c.Width, 104};
    const std::vector<TGraphLabel> labels = GraphLabels(graph, review);
    ASSERT_GE(labels.size(), 4u) << c.Plies;
    EXPECT_EQ(labels[3].Text, std::to_string(c.Step == 1 ? 1 : c.Step)) << c.Plies;
    for (size_t i = 4; i < labels.size(); ++i) {
      EXPECT_EQ(std::stoi(labels[i].Text) - std::stoi(labels[i - 1].Text), c.Step) << c.Plies;
      EXPECT_LE(labels[i - 1].Rect.Right, labels[i].Rect.Left) << c.Plies << " " << labels[i].Text;
    }
    for (const TGraphLabel& label : labels) {
      EXPECT_GE(label.Rect.Left, graph.Left) << label.Text;
      EXPECT_LE(label.Rect.Right, graph.Right) << label.Text;
      EXPECT_LE(label.Rect.Bottom, graph.Bottom) << label.Text;
    }
  }
}
