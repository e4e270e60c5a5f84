// Start-up, the window's events and the menu commands.
#include "tests/ui/ui_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "ui/application.h"
#include "ui/board_input.h"
#include "ui/dialogs.h"
#include "ui/game_transfer.h"
#include "ui/menu.h"
#include "ui/result_notice.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

// Runs the trainer on a scripted window system and checks what a start, a menu command, a message
// or a timer tick leaves behind. A test queues box answers first, then acts, then reads the boxes,
// texts, squares and posted messages the fake recorded, next to the state in App and Game().
// Posted messages wait until RunPosted, so a test can look at the queue before its effects. Tests
// that need a special screen or a failing service build System themselves before the start. Those
// that call RunApplication directly must also install it with SetWindowSystem, and most of them
// expect App to stay null.
class ShellTest : public UiTest {};

TEST_F(ShellTest, StartUpState) {
  Start();
  EXPECT_TRUE(System->Shown);
  EXPECT_GE(System->Updates, 1);
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_EQ(App->Window, System->MainWindow);
  EXPECT_EQ(App->ScreenWidth, 240);
  EXPECT_EQ(App->ScreenHeight, 320);
  EXPECT_EQ(App->ChosenLevel, 1800);
  EXPECT_EQ(App->Selected, -1);
  EXPECT_FALSE(App->Flipped);
  EXPECT_EQ(App->Theme, 0);
  EXPECT_EQ(App->CursorFile, 3);
  EXPECT_EQ(App->CursorRank, 3);
  EXPECT_FALSE(App->CursorVisible);
  EXPECT_FALSE(App->Playing);
  // Two hours in seconds, the same value that New game paints as 2:00:00.
  EXPECT_EQ(App->ClockSeconds, 7200);
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_FALSE(App->TimerPaused);
  EXPECT_TRUE(App->BonusPending);
  EXPECT_TRUE(App->FirstPlayPending);
  EXPECT_EQ(App->PromotionChoice, "q");
  EXPECT_EQ(App->LastMoveText, "Ready");
  EXPECT_EQ(App->WhiteName, "Human");
  EXPECT_EQ(App->BlackName, "Zorvi 1800");
  EXPECT_EQ(App->Result, "*");
  EXPECT_EQ(App->ResignMargin, 5);
  // The controller holds the margin a hundred times finer than App does: 5 there is 500 here.
  EXPECT_EQ(Game().ResignThreshold, 500);
  EXPECT_FALSE(App->InfoMode);
  EXPECT_EQ(App->SelectStreak, 0);
  EXPECT_FALSE(App->RotatedAtStart);
  EXPECT_NE(App->ChangeDisplay, nullptr);
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_FALSE(Game().BlackToMove);
  EXPECT_TRUE(System->Posted.empty());
  EXPECT_TRUE(System->Texts.empty());  // nothing is painted before the first paint event
}

TEST_F(ShellTest, ASecondStartBringsTheFirstForward) {
  // The start is made by hand because this run ends before App exists. 77 is just a recognisable
  // handle that has to come back in Foreground.
  System = std::make_unique<FakeWindowSystem>();
  System->RunningInstance = 77;
  SetWindowSystem(System.get());
  RunApplication();
  EXPECT_EQ(App, nullptr);
  EXPECT_EQ(System->Foreground, 77u);
  EXPECT_FALSE(System->Shown);
  EXPECT_TRUE(System->Boxes.empty());
}

// A second start with a position or game hands it to the running instance
// and ends; false when that did not take it.
TEST_F(ShellTest, ASecondStartHandsItsStartTextOver) {
  // Both outcomes send the text and bring the other window forward. The return value alone tells
  // the caller whether the text was taken.
  for (const bool takes : {true, false}) {
    System = std::make_unique<FakeWindowSystem>();
    System->RunningInstance = 77;
    System->RunningTakesText = takes;
    SetWindowSystem(System.get());
    SetStartGameText("1. e4 e5");
    EXPECT_EQ(RunApplication(), takes);
    EXPECT_EQ(App, nullptr);
    EXPECT_EQ(System->Foreground, 77u);
    EXPECT_EQ(System->TextsSent, std::vector<std::string>{"1. e4 e5"});
    EXPECT_FALSE(System->Shown);
    EXPECT_TRUE(System->Boxes.empty());
  }
  // The earlier run used up the start text. The fake still refuses texts from the last loop turn,
  // so a true result and an unchanged count of 1 show that no hand-over was tried.
  EXPECT_TRUE(RunApplication());  // nothing to hand over
  EXPECT_EQ(System->TextsSent.size(), 1u);
}

// A --fen handed over is read by the running instance as a FEN, whatever it
// looks like, as at its own start.
TEST_F(ShellTest, AHandedFenIsReadAsAFen) {
  System = std::make_unique<FakeWindowSystem>();
  System->RunningInstance = 77;
  SetWindowSystem(System.get());
  // The second argument marks the text as a FEN. Without that mark the word could be taken for a
  // game text, and the refusal would come from another reader.
  SetStartGameText("garbage", true);
  EXPECT_TRUE(RunApplication());
  ASSERT_EQ(System->TextsSent.size(), 1u);
  // Copied out before System is replaced, because the record of sent texts is destroyed with the
  // old fake.
  const std::string handed = System->TextsSent[0];
  System = std::make_unique<FakeWindowSystem>();  // the running instance's
  Start();
  // The string goes over exactly as it was recorded, so whatever marks it as a FEN has to travel
  // inside it. One word is one field, hence the complaint about 2 to 6 fields.
  EXPECT_TRUE(System->SendText(System->MainWindow, handed));
  EXPECT_EQ(System->RunPosted(), 1);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Set up position");
  EXPECT_EQ(System->Boxes[0].Text, "The position cannot be set up:\r\na FEN has 2 to 6 fields.");
  EXPECT_EQ(Game().CurrentFen(), StartFen);
}

// The running instance takes a handed text at once and reads it from its
// queue as a paste: a refusal is its notice, and the game stays.
TEST_F(ShellTest, TheRunningInstanceReadsAHandedTextAsAPaste) {
  Start();
  Play("g1f3");
  EXPECT_TRUE(System->SendText(System->MainWindow, "8/8/8/8/8/8/8/8 w - - 0 1"));
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_EQ(System->RunPosted(), 1);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Set up position");
  EXPECT_EQ(Game().GameMovesText(false), "1. Nf3 ");
  // The game in progress is given up after New game's question.
  EXPECT_TRUE(System->SendText(System->MainWindow, "1. d4 d5 2. c4"));
  // No answer is queued here, so the question gets the fake's default answer, which has to be an
  // acceptance for the new game to replace 1. Nf3.
  EXPECT_EQ(System->RunPosted(), 1);
  EXPECT_EQ(Game().GameMovesText(false), "1. d4 d5 2. c4 ");
  // Three half-moves were read, so the field shows White's second move. After a Black move it has
  // the form of "1.. e5".
  EXPECT_EQ(App->LastMoveText, "2  c4");
  ASSERT_EQ(System->Boxes.size(), 2u);
  EXPECT_EQ(System->Boxes[1].Caption, "Confirm");
  EXPECT_EQ(System->Boxes[1].Text, "New game?");
}

// Without a window class there is nothing to show, so the start gives one error box and ends with
// App still null.
TEST_F(ShellTest, ClassRegistrationFailure) {
  System = std::make_unique<FakeWindowSystem>();
  System->ClassRegisters = false;
  SetWindowSystem(System.get());
  RunApplication();
  EXPECT_EQ(App, nullptr);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Text, "RegisterClass");
  EXPECT_EQ(System->Boxes[0].Caption, "Error");
  EXPECT_EQ(System->Boxes[0].Style, BoxOk | BoxIconStop);
}

TEST_F(ShellTest, MenuBarFailureBeepsTwiceAndGoesOn) {
  System = std::make_unique<FakeWindowSystem>();
  System->MenuBarWorks = false;
  Start();
  EXPECT_EQ(System->Beeps, 2);
  // One pause goes with the two beeps. The missing menu bar is not fatal: the window is shown all
  // the same.
  EXPECT_EQ(System->Sleeps, std::vector<uint32_t>{100});
  EXPECT_TRUE(System->Shown);
}

TEST_F(ShellTest, LandscapeScreenOffersRotation) {
  struct Case {
    int Answer;
    bool HasDisplay;
    int Width, Height;
    bool Rotated;
  };
  // The last case accepts the rotation on a device that cannot change its display. The screen then
  // stays 320 x 240 and must not count as rotated, or quitting would offer to turn it back.
  for (const Case c :
       {Case{IdCancel, true, 320, 240, false}, {IdOk, true, 240, 320, true}, {IdOk, false, 320, 240, false}}) {
    System = std::make_unique<FakeWindowSystem>(320, 240);
    System->HasDisplaySettings = c.HasDisplay;
    System->BoxAnswers = {c.Answer};
    // The fake built above decides the screen size, not the defaults of Start: the box names 320 x
    // 240.
    Start();
    ASSERT_EQ(System->Boxes.size(), 1u);
    EXPECT_EQ(System->Boxes[0].Text, "320 x 240 landscape. Rotate the screen?");
    EXPECT_EQ(System->Boxes[0].Caption, "Screen orientation");
    EXPECT_EQ(System->Boxes[0].Style, 0x42021u);
    EXPECT_EQ(App->ScreenWidth, c.Width);
    EXPECT_EQ(App->ScreenHeight, c.Height);
    EXPECT_EQ(App->RotatedAtStart, c.Rotated);
    // The board takes the full width of 240 in portrait, but 176 in landscape, where the height is
    // the tighter limit.
    EXPECT_EQ(App->BoardWidth, c.Width == 320 ? 176 : 240);
    // App has to end before the next turn of the loop replaces the window system it runs on.
    EndApplication();
  }
}

TEST_F(ShellTest, NoRotationQuestionOnOtherScreens) {
  // 640 x 480 is wider than high and still brings no question, so the offer does not depend on the
  // shape of the screen alone.
  for (const auto& [w, h] : {std::pair{240, 320}, {480, 640}, {240, 240}, {640, 480}}) {
    System = std::make_unique<FakeWindowSystem>(w, h);
    Start();
    EXPECT_TRUE(System->Boxes.empty()) << w << "x" << h;
    EndApplication();
  }
}

TEST_F(ShellTest, QuitAsksThenClosesTheWindow) {
  Start();
  System->BoxAnswers = {IdCancel};
  System->Command(CmdQuit);
  EXPECT_EQ(System->Boxes.back().Text, "Quit Zorvi Trainer?");
  EXPECT_EQ(System->Boxes.back().Caption, "Confirm");
  // A cancelled question leaves the queue empty, so nothing closes the window later.
  EXPECT_TRUE(System->Posted.empty());
  System->BoxAnswers = {IdOk};
  System->Command(CmdQuit);
  ASSERT_EQ(System->Posted.size(), 1u);
  EXPECT_EQ(System->Posted[0].Message, MsgClose);
  // Accepting the question does no more than post the close message. The window and App go when
  // the queue is run.
  System->RunPosted();
  EXPECT_TRUE(System->Destroyed);
  EXPECT_EQ(App, nullptr);
  EXPECT_EQ(System->QuitCode, 0);
}

TEST_F(ShellTest, QuitTurnsARotatedScreenBackOnRequest) {
  for (const int answer : {IdOk, IdCancel}) {
    System = std::make_unique<FakeWindowSystem>(320, 240);
    // The start has to be accepted into portrait, since quitting asks about the screen just when
    // RotatedAtStart is set.
    System->BoxAnswers = {IdOk};
    Start();
    ASSERT_TRUE(App->RotatedAtStart);
    // Answers are taken in order: the first confirms quitting, the second decides about the
    // screen.
    System->BoxAnswers = {IdOk, answer};
    System->Command(CmdQuit);
    EXPECT_EQ(System->Boxes.back().Text, "Rotate the screen?");
    EXPECT_EQ(System->Boxes.back().Caption, "Screen orientation");
    // Accepting brings back the width of 320 and orientation 0; declining leaves 240 and
    // orientation 1. The program ends in both cases.
    EXPECT_EQ(System->ScreenWidth, answer == IdOk ? 320 : 240);
    EXPECT_EQ(System->Orientation, answer == IdOk ? 0u : 1u);
    System->RunPosted();
    EXPECT_EQ(App, nullptr);
  }
}

TEST_F(ShellTest, NewGameAsksAndResets) {
  Start();
  Play("e2e4 e7e5");
  // These fields are moved away from their starting values so that the reset shows. Playing, for
  // example, would be false at the end even if New game did not touch it.
  App->Playing = true;
  App->Flipped = true;
  App->FirstPlayPending = false;
  App->ClockSeconds = 10;
  App->BonusPending = false;
  App->Result = "1/2-1/2 {Draw}";
  App->CursorVisible = true;
  App->CursorFile = 6;
  App->Selected = SquareOf("g1");
  App->ChosenLevel = 2000;
  System->BoxAnswers = {IdCancel};
  System->Command(CmdNewGame);
  // Cancel keeps both half-moves, so the question comes before anything is reset.
  EXPECT_EQ(Game().Boards->Count(), 2);
  System->BoxAnswers = {IdOk};
  // Cleared so that the indexes 0 to 2 below count from this command's own redraw.
  System->Texts.clear();
  System->Command(CmdNewGame);
  EXPECT_EQ(System->Boxes.back().Text, "New game?");
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_FALSE(App->Playing);
  EXPECT_FALSE(App->Flipped);
  EXPECT_TRUE(App->FirstPlayPending);
  EXPECT_EQ(App->ClockSeconds, 7200);
  EXPECT_TRUE(App->BonusPending);
  EXPECT_EQ(App->Result, "*");
  // The chosen level outlives the game: the name is built again from 2000 and not from the 1800 of
  // the start.
  EXPECT_EQ(App->BlackName, "Zorvi 2000");
  EXPECT_EQ(App->WhiteName, "Human");
  EXPECT_FALSE(App->CursorVisible);
  EXPECT_EQ(App->CursorFile, 3);
  EXPECT_EQ(App->LastMoveText, "");
  EXPECT_EQ(App->Selected, SquareOf("g1"));  // a pending selection survives
  // Redrawn: move field, level, clock.
  ASSERT_GE(System->Texts.size(), 3u);
  // An empty move text is painted as a run of blanks, which covers the move shown before.
  EXPECT_EQ(System->Texts[0].Text, "                 ");
  EXPECT_EQ(System->Texts[1].Text, "  2000 elo ");
  EXPECT_EQ(System->Texts[2].Text, "        2:00:00       ");
}

TEST_F(ShellTest, AdjudicationEndsPlay) {
  Start();
  struct Case {
    int Command;
    const char* Moves;
    const char* Result;
  };
  // The side to move is the one that resigns: White in a fresh game, Black after e2e4.
  for (const Case c : {Case{CmdDraw, "", "1/2-1/2 {Draw}"},
                       {CmdResign, "", "0-1 {White resigns}"},
                       {CmdResign, "e2e4", "1-0 {Black resigns}"}}) {
    // The controller is reset directly, so the loop gets no "New game?" box and each case starts
    // with White to move.
    Game().NewGame();
    if (*c.Moves) Play(c.Moves);
    App->Playing = true;
    System->Command(c.Command);
    EXPECT_EQ(App->Result, c.Result);
    EXPECT_FALSE(App->Playing);
    EXPECT_EQ(System->Boxes.back().Caption, "End of game");
    EXPECT_EQ(System->Boxes.back().Text, c.Result);
    EXPECT_EQ(System->Boxes.back().Style, 0x42040u);
  }
}

TEST_F(ShellTest, PlayFlipsOnceAndNamesTheEngine) {
  Start();
  // With White to move the engine takes White, so the board turns to put the human's Black at the
  // bottom and the names change places.
  System->Command(CmdPlay);
  EXPECT_TRUE(App->Playing);
  EXPECT_TRUE(App->Flipped);
  EXPECT_FALSE(App->FirstPlayPending);
  EXPECT_EQ(App->WhiteName, "Zorvi 1800");
  EXPECT_EQ(App->BlackName, "Human");
  ASSERT_EQ(System->Posted.size(), 1u);
  EXPECT_EQ(System->Posted[0].Message, 0x040Au);
  EXPECT_EQ(System->Posted[0].First, 0u);
  EXPECT_EQ(System->Posted[0].Second, 130172);
  // The posted message is dropped without being run, so the game still has no move and White is to
  // move again at the second CmdPlay. The board then stays as it is because FirstPlayPending is
  // already spent.
  System->Posted.clear();
  // Never again in this game, even after "Flip board".
  System->Command(CmdFlip);
  EXPECT_FALSE(App->Flipped);
  System->Command(CmdPlay);
  EXPECT_FALSE(App->Flipped);
}

TEST_F(ShellTest, PlayForBlackKeepsTheBoardAndNamesBlack) {
  Start();
  Play("e2e4");
  System->Command(CmdPlay);
  EXPECT_FALSE(App->Flipped);
  // The first play uses up its flag even when no flip was needed, so a later CmdPlay for White
  // will not turn the board.
  EXPECT_FALSE(App->FirstPlayPending);
  EXPECT_EQ(App->WhiteName, "Human");
  EXPECT_EQ(App->BlackName, "Zorvi 1800");
}

TEST_F(ShellTest, PlayAfterFlipDoesNotFlipBack) {
  Start();
  // The board is already turned by hand. A play command that toggled it, instead of making sure it
  // is flipped, would turn it back.
  System->Command(CmdFlip);
  System->Command(CmdPlay);
  EXPECT_TRUE(App->Flipped);
  EXPECT_FALSE(App->FirstPlayPending);
}

TEST_F(ShellTest, StopOnlySwitchesPlayOff) {
  Start();
  App->Playing = true;
  StartClock(App->Window);
  System->Command(CmdStop);
  EXPECT_FALSE(App->Playing);
  EXPECT_TRUE(App->TimerRunning);  // the timer may run on; its ticks do not count
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, 7200);
}

// The timer can run on (a window activated again after a box restarts it):
// after the game's end and under another screen its ticks neither count
// nor paint the clock over what is shown.
TEST_F(ShellTest, TicksCountOnlyForAGameGoingOnAndInSight) {
  // This screen paints nothing, so a clock text found while it is on top must come from the tick.
  class TCover final : public TScreen {
   public:
    void Paint(DeviceHandle) override {}
    void Tap(WindowHandle, int, int) override {}
  };
  const auto clockDrawn = [this] {
    for (const TFakeText& t : System->Texts)
      if (t.Rect.Left == ClockRect().Left && t.Rect.Top == ClockRect().Top) return true;
    return false;
  };
  Start();
  Play("e2e4 e7e5");
  App->Playing = true;
  PushScreen(App->Window, std::make_unique<TCover>());
  StartClock(App->Window);
  // Drops the texts painted so far, which could include the clock and would make the check below
  // fail.
  System->ClearRecord();
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, 7200);
  EXPECT_FALSE(clockDrawn());
  PopScreen(App->Window);
  System->Tick();
  // Of the two ticks so far just the second counted, so 7200 has become 7199.
  EXPECT_EQ(App->ClockSeconds, 7199);  // in sight again, the game goes on

  // Continues 1. e4 e5 with 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7, which is mate, so the game has a
  // result.
  Play("f1c4 b8c6 d1h5 g8f6 h5f7");
  ASSERT_FALSE(Game().GameResult().empty());
  AnnounceResult(App->Window, Game().GameResult());  // as after the engine's move
  // Started once more after the announcement, so that the tick meets a running timer and it is the
  // finished game that keeps it from counting.
  StartClock(App->Window);
  System->ClearRecord();
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, 7199);
  EXPECT_FALSE(clockDrawn());
}

TEST_F(ShellTest, TakebackStopsTheClock) {
  Start();
  Play("e2e4 e7e5");
  App->Playing = true;
  App->LastMoveText = "1.. e5";
  StartClock(App->Window);
  System->Texts.clear();
  System->Command(CmdTakeback);
  EXPECT_EQ(Game().Boards->Count(), 1);
  EXPECT_TRUE(Game().BlackToMove);
  EXPECT_EQ(App->LastMoveText, "");
  EXPECT_FALSE(App->TimerRunning);
  // Taking back stops the clock but does not end play against the engine.
  EXPECT_TRUE(App->Playing);
  EXPECT_EQ(System->Texts.size(), 3u);
  System->Command(CmdTakeback);
  // The first takeback left one half-move and the second removed it. This third one finds an empty
  // list and must leave the count at 0.
  System->Command(CmdTakeback);  // nothing left to take back
  EXPECT_EQ(Game().Boards->Count(), 0);
}

TEST_F(ShellTest, ThemesAndFlipRedrawOnlyTheBoard) {
  Start();
  struct Case {
    int Command, Theme;
  };
  // Red is theme 0, the one set at the start, so it comes last: going from 3 to 0 is a change that
  // can be seen.
  for (const Case c : {Case{CmdBlue, 1}, {CmdGreen, 2}, {CmdGray, 3}, {CmdRed, 0}}) {
    System->Texts.clear();
    System->Squares.clear();
    System->Command(c.Command);
    EXPECT_EQ(App->Theme, c.Theme);
    // A theme change repaints all 64 squares and no text field.
    EXPECT_EQ(System->Squares.size(), 64u);
    EXPECT_TRUE(System->Texts.empty());
  }
  System->Command(CmdFlip);
  EXPECT_TRUE(App->Flipped);
  System->Command(CmdFlip);
  EXPECT_FALSE(App->Flipped);
}

TEST_F(ShellTest, DialogCommandsOpenTheirDialogs) {
  Start();
  System->Command(CmdAbout);
  System->Command(CmdLevel);
  System->Command(CmdShowMoves);
  EXPECT_EQ(System->Dialogs, (std::vector<int>{201, 203, 204}));
  System->Command(CmdHelp);
  ASSERT_EQ(System->Started.size(), 1u);
  EXPECT_EQ(System->Started[0].first, "peghelp.exe");
  // No file name comes back, as when the user cancels, so the command stops after its dialog.
  System->SaveAnswers = {std::nullopt};
  System->Command(CmdSavePgn);
  EXPECT_EQ(System->SaveDialogTitles, std::vector<std::string>{"Save into database"});
}

TEST_F(ShellTest, UnknownMessagesAreIgnored) {
  Start();
  System->Texts.clear();
  System->Squares.clear();
  for (const int id : {0, 1, 40000, 40005, 40009, 40024, 40240, 40245, 65535}) System->Command(id);
  System->Send(MsgTimer, 1);
  // With this second value the engine's message leads to no move, as the count of 0 at the end
  // shows.
  System->Send(MsgEngineMove, 0, 130171);
  System->Send(MsgKeyDown, 'A');
  EXPECT_TRUE(System->Texts.empty());
  EXPECT_TRUE(System->Squares.empty());
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_TRUE(System->Dialogs.empty());
  EXPECT_EQ(Game().Boards->Count(), 0);
}

// Lets a test swap the services the start-up uses. They are global, so a replacement left in place
// would reach the tests that run later.
class StartUpFailureTest : public UiTest {
 protected:
  void TearDown() override {
    StartUpServices = Saved;
    UiTest::TearDown();
  }
  // Copied when the fixture is built, before a test body can replace a service.
  const TStartUpServices Saved = StartUpServices;
};

TEST_F(StartUpFailureTest, UnreadableBookGivesOneNoticeAndPlayGoesOn) {
  // A folder where the book file should be exists but cannot be read as a file.
  static std::string folder;
  // The process id keeps runs at the same time from sharing a folder.
  folder = ::testing::TempDir() + "zorvi-book-folder-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  // The path is static so that this lambda can use it without capturing anything.
  StartUpServices.MakeController = [] { return TZorvi::Create(folder); };
  Start();
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Opening book");
  EXPECT_NE(System->Boxes[0].Text.find("cannot be read"), std::string::npos);
  EXPECT_EQ(System->Boxes[0].Style, 0x42040u);
  EXPECT_EQ(Game().Book->RecordCount, 0);
  // Without a book the engine searches its first move.
  App->ChosenLevel = 1000;
  App->InfoMode = true;
  System->Command(CmdPlay);
  System->RunPosted();
  EXPECT_EQ(Game().Boards->Count(), 1);
  // A move from the book would leave no search lines, so these show that the engine did think.
  EXPECT_FALSE(App->InfoLines.empty());  // the think's lines
  // The notice belongs to the start: playing on without the book does not repeat it.
  EXPECT_EQ(System->Boxes.size(), 1u);
  std::filesystem::remove_all(folder);
}

TEST_F(StartUpFailureTest, MissingBookSaysNothing) {
  // A file that does not exist counts as having no book, unlike one that exists but cannot be
  // read.
  StartUpServices.MakeController = [] { return TZorvi::Create(::testing::TempDir() + "no-such-book.bok"); };
  Start();
  EXPECT_TRUE(System->Boxes.empty());
}

TEST_F(StartUpFailureTest, NoMemoryForTheTableGivesANoticeAndTheGameGoesOn) {
  StartUpServices.SizeTable = [](int) { return false; };
  Start();
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Text, "Out of memory");
  EXPECT_EQ(System->Boxes[0].Caption, "Error");
  EXPECT_EQ(App->LastMoveText, "Ready");
  EXPECT_TRUE(System->Posted.empty());  // no shutdown
  ASSERT_NE(App, nullptr);
}

// What the start-up asks or tells comes over the shown window, not before it.
TEST_F(StartUpFailureTest, StartUpBoxesComeOverTheShownWindow) {
  // Arrange is a plain function pointer, so its lambdas capture nothing and act through global
  // state. It has to run before Start, which reads that state.
  const struct {
    const char* Name;
    int Width, Height;
    void (*Arrange)();
    const char* Caption;
  } cases[] = {
      {"landscape screen", 320, 240, [] {}, "Screen orientation"},
      {"no table", 240, 320, [] { StartUpServices.SizeTable = [](int) { return false; }; }, "Error"},
      {"bad position", 240, 320, [] { SetStartGameText("8/8/8/8/8/8/8/8 w - - 0 1"); }, "Set up position"},
      {"bad game", 240, 320, [] { SetStartGameText("1. e4 e5 2. Ke3"); }, "Read game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    System = std::make_unique<FakeWindowSystem>(c.Width, c.Height);
    // Cancel declines the rotation in the landscape case, so the question stays the one box of
    // that start.
    System->DefaultAnswer = IdCancel;
    c.Arrange();
    Start(c.Width, c.Height);
    ASSERT_EQ(System->Boxes.size(), 1u);
    EXPECT_EQ(System->Boxes[0].Caption, c.Caption);
    EXPECT_TRUE(System->Boxes[0].OverWindow);
    EndApplication();
    // Put back within the loop too: the failing SizeTable of the second case would otherwise add
    // its "Error" box to the two cases after it.
    StartUpServices = Saved;
  }
}

// Turned at the start, over the window shown in landscape, the screen gets
// the portrait layout and a thinking bar of its board.
TEST_F(ShellTest, ATurnAtTheStartLaysTheScreenOutAgain) {
  System = std::make_unique<FakeWindowSystem>(320, 240);
  System->BoxAnswers = {IdOk};
  Start(320, 240);
  ASSERT_TRUE(App->RotatedAtStart);
  // The landscape layout has a board of 176, so 240 here shows that the sizes were worked out
  // again after the turn.
  EXPECT_EQ(App->BoardWidth, 240);
  EXPECT_EQ(App->BoardLeft, 0);
  EXPECT_EQ(App->ProgressDib->Width, 80);
  EXPECT_EQ(App->ProgressDib->Height, BarHeight);
}
