// The practice screen alone, over the fake window system and a scripted
// analyser: a journal with a blunder gives a position, a right move is
// accepted, a wrong one refused three times and then shown, the results are
// scheduled in practice.tsv, and Escape gives the screen below back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "game/journal.h"
#include "platform/fake/fake_window_system.h"
#include "tests/ui/coach_script.h"
#include "ui/board_render.h"
#include "ui/hint_marks.h"
#include "ui/menu.h"
#include "ui/practice_screen.h"
#include "ui/screen_stack.h"

namespace {

namespace fs = std::filesystem;

// A game the player lost as White, as zorvi-engine review writes it: two
// blunders of White's, 5. Nxf7 and 6. Rf1.
constexpr const char* ReviewedGame = R"([Event "Zorvi game"]
[White "Human"]
[Black "Zorvi 1200"]
[Result "0-1"]
[Annotator "zorvi-engine 0.1.0"]

{ White: accuracy 56.4%, average loss 265 cp, 2 inaccuracies, 0 mistakes, 2
blunders. Black: accuracy 94.8%, average loss 15 cp, 1 inaccuracy, 0 mistakes,
0 blunders. } 1. e4 { [%eval 0.13] Book move. } 1... e5 { [%eval 0.24] Book
move. } 2. Nf3 { [%eval 0.24] Book move. } 2... Nc6 { [%eval 0.12] Book move. }
3. Bc4 { [%eval 0.07] Book move. } 3... Nd4 $6 { [%eval 0.80] Inaccuracy. Nf6
was best. } (3... Nf6) 4. Nxe5 $6 { [%eval 0.06] Inaccuracy. Nc3 was best. }
(4. Nc3) 4... Qg5 { [%eval 0.06] } 5. Nxf7 $4 { [%eval -3.27] Blunder. Bxf7+
was best. } (5. Bxf7+ Ke7) 5... Qxg2 { [%eval -3.27] } 6. Rf1 $4 { [%eval -7.42]
Blunder. d3 was best. } (6. d3 Qxh1+) 6... Qxe4+ { [%eval -7.63] } 7. Be2 $6 {
[%eval #-1] Inaccuracy. Walks into a forced mate. Qe2 was best. } (7. Qe2) 7...
Nf3# 0-1

)";
constexpr const char* UnreviewedGame = "[White \"Human\"]\n[Black \"Zorvi 1000\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n";

constexpr const char* BeforeNxf7 = "r1b1kbnr/pppp1ppp/8/4N1q1/2BnP3/8/PPPP1PPP/RNBQK2R w KQkq - 1 5";
constexpr int32_t Today = 20823;  // 2027-01-05

// The game's screen as far as these tests need it: it only counts.
class TBottomScreen final : public TScreen {
 public:
  int Activations = 0, Paints = 0, Keys = 0;
  void Activate(WindowHandle) override { ++Activations; }
  void Paint(DeviceHandle) override { ++Paints; }
  void Tap(WindowHandle, int, int) override {}
  void Key(WindowHandle, uint32_t) override { ++Keys; }
};

TPracticeScreen* Practice() { return dynamic_cast<TPracticeScreen*>(TopScreen()); }

// The main window hands the worker's ends to the practice screen and its
// events to the top screen.
intptr_t Procedure(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) {
  TScreen* top = TopScreen();
  if (top == nullptr) return 0;
  const int x = int(second & 0xFFFF), y = int((second >> 16) & 0xFFFF);
  switch (message) {
    case MsgCoachDone:
      if (TPracticeScreen* practice = Practice()) practice->WorkerDone(window, uint32_t(first));
      break;
    case MsgLButtonDown: top->Tap(window, x, y); break;
    case MsgLButtonUp: top->Release(window, x, y); break;
    case MsgKeyDown: top->Key(window, uint32_t(first)); break;
    default: break;
  }
  ReleasePoppedScreens();
  return 0;
}

TMove MoveIn(const char* fen, const char* san) {
  TChessBoard board;
  const TFenCheck check = SetupFromOutsideFen(board, fen);
  return MoveOfText(board, !check.WhiteToMove, san);
}

TAnalysis Scored(int centipawns, std::vector<TMove> line = {}) {
  TAnalysis a;
  a.Score = CentipawnScore(centipawns);
  a.Line = std::move(line);
  a.Nodes = 1;
  return a;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PracticeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script.Clear();
    Folder = fs::temp_directory_path() / ("zorvi-practice-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Journal = Folder / "journal.pgn";
    SetWindowSystem(&System);
    System.RegisterClass("practice", Procedure);
    Window = System.CreateWindow("practice", "Practice test");
    Worker = std::make_unique<TWorker>(Window, MakeScripted());
    auto bottom = std::make_unique<TBottomScreen>();
    Bottom = bottom.get();
    PushScreen(Window, std::move(bottom));
  }
  void TearDown() override {
    ClearScreens();
    Worker.reset();
    SetWindowSystem(nullptr);
    fs::remove_all(Folder);
  }
  void WriteJournal(const std::string& text) { std::ofstream(Journal, std::ios::binary) << text; }
  // Opens the screen and waits for the journal's reading.
  void Open(int width = 240, int height = 320) {
    TPracticeSetup setup;
    setup.JournalPath = Journal.string();
    setup.Today = [] { return Today; };
    setup.Review.Nodes = 1;
    PushScreen(Window, std::make_unique<TPracticeScreen>(*Worker, setup, width, height));
    ASSERT_TRUE(System.RunUntilPosted(MsgCoachDone));
  }
  // Waits for the worker's judgement of a try or of Show.
  void Judged() { ASSERT_TRUE(System.RunUntilPosted(MsgCoachDone)); }
  // A man moved by taps on its two squares, the player's side at the bottom.
  void TapMove(const TPracticeLayout& layout, const char* from, const char* to, bool flipped = false) {
    System.Tap(Centre(layout, ParseSquare(from), flipped).first, Centre(layout, ParseSquare(from), flipped).second);
    System.Tap(Centre(layout, ParseSquare(to), flipped).first, Centre(layout, ParseSquare(to), flipped).second);
  }
  static std::pair<int, int> Centre(const TPracticeLayout& layout, int square, bool flipped) {
    int f = square & 7, r = square >> 4;
    if (flipped) {
      f = 7 - f;
      r = 7 - r;
    }
    const int sw = (layout.Board.Right - layout.Board.Left) / 8;
    return {layout.Board.Left + f * sw + sw / 2, layout.Board.Top + (7 - r) * sw + sw / 2};
  }
  // The script for the position before 5. Nxf7: level, Bxf7+ best; after a
  // try, the score given.
  void ScriptNxf7(int afterTry, std::vector<TMove> reply = {}) {
    Script.ByPlies[0] = Scored(6, {MoveIn(BeforeNxf7, "Bxf7+")});
    Script.ByPlies[1] = Scored(afterTry, std::move(reply));
  }

  FakeWindowSystem System{240, 320};
  WindowHandle Window = 0;
  std::unique_ptr<TWorker> Worker;
  TBottomScreen* Bottom = nullptr;
  fs::path Folder, Journal;
};

TEST_F(PracticeScreenTest, ABlunderInTheJournalIsPractisedAndAGoodMoveAccepted) {
  WriteJournal(ReviewedGame);
  Open();
  TPracticeScreen& screen = *Practice();
  EXPECT_TRUE(System.Boxes.empty());  // every game reviewed: no question
  TPracticeView view = screen.View();
  ASSERT_EQ(view.Phase, TPracticePhase::Trying);
  // The worst first; the best move is nowhere on the screen yet.
  EXPECT_EQ(view.Prompt, "Find a better move than 5. Nxf7");
  EXPECT_EQ(screen.Position()->Fen, BeforeNxf7);
  EXPECT_EQ(view.Summary, "Today 0 solved, 2 due");
  EXPECT_EQ(view.Boxes, "Boxes 0 0 0 0 0");
  EXPECT_EQ(view.Trend, "Accuracy 56%");
  EXPECT_FALSE(view.ShowEnabled);
  for (const TFakeText& text : System.Texts) EXPECT_EQ(text.Text.find("Bxf7"), std::string::npos) << text.Text;
  for (const TFakeText& text : System.Texts) EXPECT_EQ(text.Face, "Tahoma");

  // Bxf7+ by taps: judged on the worker, as good as the analyser's best.
  ScriptNxf7(0);
  const TPracticeLayout layout = ComputePracticeLayout(240, 320);
  TapMove(layout, "c4", "f7");
  EXPECT_EQ(screen.View().Phase, TPracticePhase::Judging);
  Judged();
  view = screen.View();
  EXPECT_EQ(view.Phase, TPracticePhase::Solved);
  EXPECT_EQ(view.Message, "Solved! Bxf7+ holds.");
  EXPECT_EQ(view.Summary, "Today 1 solved, 1 due");
  EXPECT_EQ(view.Boxes, "Boxes 1 0 0 0 0");
  // Kept at once: back tomorrow, from the first box.
  const std::string state = FileText(Folder / PracticeFileName);
  EXPECT_NE(state.find("r1b1kbnr/pppp1ppp/8/4N1q1/2BnP3/8/PPPP1PPP/RNBQK2R w KQkq - Nxf7\t1\t2027-01-06\tsolved\t"
                       "2027-01-05\t1\t0\n"),
            std::string::npos)
      << state;

  // Enter goes on to the next one.
  System.Key(KeyEnter);
  EXPECT_EQ(screen.View().Prompt, "Find a better move than 6. Rf1");
}

TEST_F(PracticeScreenTest, AWrongMoveIsRefusedThreeTimesThenShownWithItsPunishment) {
  WriteJournal(ReviewedGame);
  Open();
  TPracticeScreen& screen = *Practice();
  const TPracticeLayout layout = ComputePracticeLayout(240, 320);
  ScriptNxf7(-400);
  // By taps, by a drag and by the keys: each loses far more than an inaccuracy.
  TapMove(layout, "d2", "d3");
  Judged();
  EXPECT_EQ(screen.View().Message, TryAgainText);
  EXPECT_EQ(screen.View().Tries, 1);
  EXPECT_EQ(screen.ShownBoard().At(ParseSquare("d2")), WhitePawn);  // the try is taken back
  const auto [bx, by] = Centre(layout, ParseSquare("b1"), false);
  const auto [cx, cy] = Centre(layout, ParseSquare("c3"), false);
  System.Tap(bx, by);
  System.PointerMove(cx, cy);
  System.Release(cx, cy);
  Judged();
  EXPECT_EQ(screen.View().Message, TryAgainText);
  // The cursor starts on e2: up one, Enter, up one more, Enter: e2-e3... is
  // no move (e4 stands there), so a2-a3 instead.
  for (int i = 0; i < 4; ++i) System.Key(KeyLeft);
  System.Key(KeyEnter);
  System.Key(KeyUp);
  System.Key(KeyEnter);
  Judged();
  TPracticeView view = screen.View();
  EXPECT_EQ(view.Phase, TPracticePhase::Missed);
  EXPECT_EQ(view.Message, NoMoreTriesText);
  EXPECT_TRUE(view.ShowEnabled);
  // No fourth try.
  EXPECT_FALSE(screen.TryMove(Window, ParseSquare("h2"), ParseSquare("h3")));
  for (const TFakeText& text : System.Texts) EXPECT_EQ(text.Text.find("Bxf7"), std::string::npos) << text.Text;

  // Show: the best move, then the move played and the analyser's answer to it.
  const TMove played = MoveIn(BeforeNxf7, "Nxf7");
  TChessBoard after;
  SetupFromOutsideFen(after, BeforeNxf7);
  MakeMove(after, played);
  const TMove reply = MoveOfText(after, true, "Qxg2");
  ScriptNxf7(-327, {reply});
  System.Tap((layout.Buttons[0].Left + layout.Buttons[0].Right) / 2,
             (layout.Buttons[0].Top + layout.Buttons[0].Bottom) / 2);
  Judged();
  view = screen.View();
  EXPECT_EQ(view.Phase, TPracticePhase::Shown);
  EXPECT_EQ(view.Message, "Best was Bxf7+");
  EXPECT_EQ(screen.ShownBest(), MoveIn(BeforeNxf7, "Bxf7+"));
  EXPECT_NE(view.Line.find("5. Nxf7 Qxg2"), std::string::npos) << view.Line;
  // The best move's squares are tinted as a hint is, and the arrow joins them.
  const auto lastGround = [&](const char* name) {
    const auto [x, y] = Centre(layout, ParseSquare(name), false);
    uint32_t ground = 0;
    for (const TFakeSquare& square : System.Squares)
      if (x >= square.Rect.Left && x < square.Rect.Right && y >= square.Rect.Top && y < square.Rect.Bottom)
        ground = square.Look.Ground;
    return ground;
  };
  EXPECT_EQ(lastGround("c4"), HintGround(screen.ShownBest(), ParseSquare("c4"), 0, LightSquareColour));
  EXPECT_NE(lastGround("c4"), LightSquareColour);
  EXPECT_EQ(lastGround("d2"), DarkSquareColour);
  EXPECT_FALSE(System.Polygons.empty());
  System.Key(KeyEnter);
  EXPECT_EQ(screen.ShownBoard().At(ParseSquare("f7")), WhiteKnight);
  System.Key(KeyEnter);
  EXPECT_EQ(screen.ShownBoard().At(ParseSquare("g2")), BlackQueen);
  System.Key(KeyLeft);
  EXPECT_EQ(screen.ShownBoard().At(ParseSquare("g2")), WhitePawn);
}

TEST_F(PracticeScreenTest, AFailedPositionComesAgainAtTheSessionsEnd) {
  WriteJournal(ReviewedGame);
  Open();
  TPracticeScreen& screen = *Practice();
  ScriptNxf7(-400);
  for (const auto& [from, to] : {std::pair{"d2", "d3"}, std::pair{"a2", "a3"}, std::pair{"h2", "h3"}}) {
    ASSERT_TRUE(screen.TryMove(Window, ParseSquare(from), ParseSquare(to)));
    Judged();
  }
  ASSERT_EQ(screen.View().Phase, TPracticePhase::Missed);
  screen.Next(Window);
  EXPECT_EQ(screen.View().Prompt, "Find a better move than 6. Rf1");
  EXPECT_EQ(screen.View().Summary, "Today 0 solved, 2 due");
  EXPECT_EQ(screen.View().Boxes, "Boxes 1 0 0 0 0");
  const std::string state = FileText(Folder / PracticeFileName);
  EXPECT_NE(state.find(" w KQkq - Nxf7\t1\t2027-01-05\tfailed\t2027-01-05\t0\t1\n"), std::string::npos) << state;
  // 6. Rf1 solved; then 5. Nxf7 again.
  Script.ByPlies[0] = Scored(-327, {});
  Script.ByPlies[1] = Scored(-327);
  ASSERT_TRUE(screen.TryMove(Window, ParseSquare("d2"), ParseSquare("d3")));
  Judged();
  ASSERT_EQ(screen.View().Phase, TPracticePhase::Solved);
  screen.Next(Window);
  EXPECT_EQ(screen.View().Prompt, "Find a better move than 5. Nxf7");
}

TEST_F(PracticeScreenTest, AStateFileThatCannotBeReadIsToldAndLeftAlone) {
  WriteJournal(ReviewedGame);
  fs::create_directories(Folder / PracticeFileName / "inside");
  Open();
  ASSERT_EQ(System.Boxes.size(), 1u);
  EXPECT_NE(System.Boxes[0].Text.find("practice.tsv"), std::string::npos) << System.Boxes[0].Text;
  // The session goes on, kept in memory only, and nothing more is said.
  TPracticeScreen& screen = *Practice();
  ScriptNxf7(0);
  ASSERT_TRUE(screen.TryMove(Window, ParseSquare("c4"), ParseSquare("f7")));
  Judged();
  EXPECT_EQ(screen.View().Phase, TPracticePhase::Solved);
  EXPECT_EQ(screen.View().Summary, "Today 1 solved, 1 due");
  EXPECT_EQ(System.Boxes.size(), 1u);
  EXPECT_TRUE(fs::is_directory(Folder / PracticeFileName / "inside"));
}

TEST_F(PracticeScreenTest, EscapeGivesTheScreenBelowBackAsItWas) {
  WriteJournal(ReviewedGame);
  Open();
  ASSERT_NE(Practice(), nullptr);
  const int activations = Bottom->Activations;
  const int paints = Bottom->Paints;
  // A try on the worker when Escape comes: its end is dropped.
  ScriptNxf7(0);
  ASSERT_TRUE(Practice()->TryMove(Window, ParseSquare("d2"), ParseSquare("d3")));
  System.Key(KeyEscape);
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_EQ(TopScreen(), Bottom);
  EXPECT_EQ(Bottom->Activations, activations + 1);
  EXPECT_EQ(Bottom->Paints, paints + 1);
  EXPECT_EQ(Bottom->Keys, 0);  // the Escape was the practice screen's
  ASSERT_TRUE(System.RunUntilPosted(MsgCoachDone));
  EXPECT_FALSE(fs::exists(Folder / PracticeFileName));
}

// The screen below leaves its board under the practice screen: each paint
// first covers the whole screen, on both forms and on a larger screen that
// centres the form.
TEST_F(PracticeScreenTest, EachPaintCoversTheWholeScreenFirst) {
  WriteJournal(ReviewedGame);
  for (const auto& [width, height] : {std::pair{240, 320}, std::pair{320, 240}, std::pair{480, 640}}) {
    System.ClearRecord();
    Open(width, height);
    ASSERT_NE(Practice(), nullptr);
    ASSERT_FALSE(System.Fills.empty());
    const auto& [first, colour] = System.Fills.front();
    EXPECT_EQ(first.Left, 0) << width << "x" << height;
    EXPECT_EQ(first.Top, 0) << width << "x" << height;
    EXPECT_EQ(first.Right, width) << width << "x" << height;
    EXPECT_EQ(first.Bottom, height) << width << "x" << height;
    EXPECT_EQ(colour, 0xFFFFFFu);
    System.Key(KeyEscape);
    ASSERT_EQ(TopScreen(), Bottom);
  }
}

TEST_F(PracticeScreenTest, UnreviewedGamesAreReviewedFirstWhenThePlayerSaysSo) {
  WriteJournal(std::string(UnreviewedGame));
  System.BoxAnswers = {IdNo};
  Open();
  ASSERT_EQ(System.Boxes.size(), 1u);
  EXPECT_EQ(System.Boxes[0].Text, "1 game is not reviewed yet. Review it first, to practise its mistakes too?");
  EXPECT_EQ(Practice()->View().Phase, TPracticePhase::Done);
  EXPECT_EQ(Practice()->View().Prompt, NoMistakesText);
  PopScreen(Window);
  ReleasePoppedScreens();

  // Yes: reviewed on the worker (every position level: no mistake) and
  // appended to the journal, so that it is not asked about again.
  System.BoxAnswers = {IdYes};
  Open();
  ASSERT_TRUE(System.RunUntilPosted(MsgCoachDone));
  EXPECT_EQ(Practice()->View().Phase, TPracticePhase::Done);
  const TJournalRead journal = ReadJournal(Journal.string());
  ASSERT_EQ(journal.Games.size(), 2u);
  EXPECT_NE(journal.Games[1].find("White: "), std::string::npos) << journal.Games[1];
  PopScreen(Window);
  ReleasePoppedScreens();
  System.Boxes.clear();
  Open();
  EXPECT_TRUE(System.Boxes.empty());
}

TEST_F(PracticeScreenTest, StopEndsTheReviewsAndThePracticeGoesOn) {
  const std::string other = "[White \"Human\"]\n[Black \"Zorvi 1400\"]\n[Result \"*\"]\n\n1. e4 c5 *\n\n";
  WriteJournal(ReviewedGame + std::string(UnreviewedGame) + other);
  System.BoxAnswers = {IdYes};
  Script.BlockAt = 1;  // in the first game's review
  Open();
  ASSERT_EQ(System.Boxes.size(), 1u);
  EXPECT_EQ(System.Boxes[0].Text, "2 games are not reviewed yet. Review them first, to practise their mistakes too?");
  ASSERT_TRUE(Script.WaitBlocked());
  TPracticeScreen& screen = *Practice();
  EXPECT_EQ(screen.View().Phase, TPracticePhase::Reviewing);
  EXPECT_EQ(screen.View().Prompt.rfind(ReviewingText, 0), 0u) << screen.View().Prompt;
  EXPECT_TRUE(screen.Command(Window, CmdNewGame));  // the game under the screen waits
  EXPECT_TRUE(screen.Command(Window, CmdStop));
  Judged();
  // A review cut short is not kept; the reviewed game's blunders are there.
  EXPECT_EQ(screen.View().Prompt, "Find a better move than 5. Nxf7");
  EXPECT_EQ(ReadJournal(Journal.string()).Games.size(), 3u);
}

TEST_F(PracticeScreenTest, TheBoardFromTheBlackPlayersSideInLandscape) {
  // The player as Black lets a mate in one go.
  WriteJournal(R"([White "Zorvi 1400"]
[Black "Human"]
[Result "*"]

{ White: accuracy 20.0%, average loss 400 cp, 0 inaccuracies, 0 mistakes, 1
blunder. Black: accuracy 71.5%, average loss 90 cp, 1 inaccuracy, 0 mistakes,
0 blunders. } 1. f3 { [%eval -0.50] } 1... e5 { [%eval -0.40] } 2. g4 $4
{ [%eval #-1] Blunder. } 2... Nc6 $6 { [%eval -2.00] Inaccuracy. Misses a
forced mate. Qh4# was best. } (2... Qh4#) 3. h3 { [%eval -2.10] } *

)");
  Open(320, 240);
  TPracticeScreen& screen = *Practice();
  ASSERT_EQ(screen.View().Phase, TPracticePhase::Trying);
  EXPECT_EQ(screen.View().Prompt, "Find a better move than 2... Nc6");
  EXPECT_EQ(screen.View().Trend, "Accuracy 72%");
  const char* const before = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";
  Script.ByPlies[0].Score = MateScoreFor(Black, 1);
  Script.ByPlies[0].Line = {MoveIn(before, "Qh4#")};
  Script.ByPlies[1].Score = MateScoreFor(Black, 0);
  // Black's men at the bottom: the queen's square d8 is at the bottom, h4
  // at the left.
  const TPracticeLayout layout = ComputePracticeLayout(320, 240);
  const auto [qx, qy] = Centre(layout, ParseSquare("d8"), true);
  EXPECT_GT(qy, (layout.Board.Top + layout.Board.Bottom) / 2);
  const auto [hx, hy] = Centre(layout, ParseSquare("h4"), true);
  EXPECT_LT(hx, (layout.Board.Left + layout.Board.Right) / 2);
  System.Tap(qx, qy);
  System.Tap(hx, hy);
  Judged();
  EXPECT_EQ(screen.View().Phase, TPracticePhase::Solved);
  EXPECT_EQ(screen.View().Message, "Solved! Qh4# holds.");
  // The square drawn at the top left is h1's.
  const TFakeSquare* topLeft = nullptr;
  for (const TFakeSquare& square : System.Squares)
    if (square.Rect.Left == layout.Board.Left && square.Rect.Top == layout.Board.Top) topLeft = &square;
  ASSERT_NE(topLeft, nullptr);
  EXPECT_EQ(topLeft->Look.Piece, WhiteRook);
}

}  // namespace
