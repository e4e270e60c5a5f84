// The main window's stack of screens: the window hands each event to the
// top screen, a command the top screen leaves goes to the game's commands,
// a screen popped from its own handler lives until the event has returned,
// and the game's screen below comes back as it was.
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"
#include "ui/application.h"
#include "ui/game_screen.h"
#include "ui/menu.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

namespace {

// A screen that writes down what it is handed; a tap pops it when asked.
class TRecordingScreen final : public TScreen {
 public:
  TRecordingScreen(std::vector<std::string>& log, bool* alive) : Log(log), Alive(alive) { *Alive = true; }
  ~TRecordingScreen() override { *Alive = false; }
  void Activate(WindowHandle) override { Log.push_back("activate"); }
  void Deactivate(WindowHandle) override { Log.push_back("deactivate"); }
  void Paint(DeviceHandle) override { Log.push_back("paint"); }
  void Tap(WindowHandle window, int x, int y) override {
    Log.push_back("tap " + std::to_string(x) + "," + std::to_string(y));
    if (PopOnTap) {
      PopScreen(window);
      Log.push_back(*Alive ? "alive after pop" : "gone after pop");
    }
  }
  void PointerMove(WindowHandle, int x, int y) override {
    Log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void Release(WindowHandle, int x, int y) override {
    Log.push_back("release " + std::to_string(x) + "," + std::to_string(y));
  }
  void Wheel(WindowHandle, int steps) override { Log.push_back("wheel " + std::to_string(steps)); }
  void Key(WindowHandle, uint32_t key) override { Log.push_back("key " + std::to_string(key)); }
  bool Command(WindowHandle, int id) override {
    Log.push_back("command " + std::to_string(id));
    return id != CmdFlip;  // the side shown is left to the game's commands
  }
  bool PopOnTap = false;

 private:
  std::vector<std::string>& Log;
  bool* Alive;
};

}  // namespace

class ScreenStackTest : public UiTest {
 protected:
  void SetUp() override { Start(); }
  TRecordingScreen& Push() {
    auto screen = std::make_unique<TRecordingScreen>(Log, &Alive);
    TRecordingScreen& pushed = *screen;
    PushScreen(App->Window, std::move(screen));
    return pushed;
  }
  std::vector<std::string> Log;
  bool Alive = false;
};

TEST_F(ScreenStackTest, TheGameIsTheBottomScreenAndCannotBePopped) {
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_FALSE(BottomCovered());
  PopScreen(App->Window);
  EXPECT_EQ(ScreenCount(), 1);
  // Its taps reach the board.
  TapSquare("e2");
  EXPECT_EQ(App->Selected, SquareOf("e2"));
}

TEST_F(ScreenStackTest, EveryEventGoesToTheTopScreenOnly) {
  Push();
  EXPECT_EQ(Log, (std::vector<std::string>{"activate", "paint"}));
  EXPECT_TRUE(BottomCovered());
  Log.clear();
  System->Tap(SquareX("e2"), SquareY("e2"));
  System->PointerMove(30, 40);
  System->Release(31, 41);
  System->Wheel(-2);
  System->Key(KeyEnter);
  System->Send(MsgPaint);
  System->Command(CmdTakeback);
  EXPECT_EQ(Log, (std::vector<std::string>{"tap " + std::to_string(SquareX("e2")) + "," + std::to_string(SquareY("e2")),
                                           "move 30,40", "release 31,41", "wheel -2", "key " + std::to_string(KeyEnter),
                                           "paint", "command " + std::to_string(CmdTakeback)}));
  EXPECT_EQ(App->Selected, -1);  // the board under it took nothing
  EXPECT_FALSE(App->CursorVisible);
}

// A command the screen leaves runs as a game command, and the board's
// redraw paints the covering screen instead of the board.
TEST_F(ScreenStackTest, ACommandTheScreenLeavesRunsAsTheGamesAndPaintsTheTopScreen) {
  Push();
  Log.clear();
  System->ClearRecord();
  System->Command(CmdFlip);
  EXPECT_TRUE(App->Flipped);
  EXPECT_EQ(Log, (std::vector<std::string>{"command " + std::to_string(CmdFlip), "paint"}));
  EXPECT_TRUE(System->Squares.empty());
}

TEST_F(ScreenStackTest, AScreenPoppedFromItsOwnTapLivesUntilTheEventHasReturned) {
  Push().PopOnTap = true;
  Log.clear();
  System->ClearRecord();
  System->Tap(5, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"tap 5,5", "deactivate", "alive after pop"}));
  EXPECT_FALSE(Alive);
  EXPECT_EQ(ScreenCount(), 1);
  // The game's screen is painted again as it is.
  EXPECT_EQ(System->LastTextAt(MoveFieldRect().Left, MoveFieldRect().Top), MoveFieldText(App->LastMoveText));
  EXPECT_FALSE(System->Squares.empty());
}

TEST_F(ScreenStackTest, PopCoveringScreensLeavesTheGame) {
  bool secondAlive = false;
  std::vector<std::string> secondLog;
  Push();
  PushScreen(App->Window, std::make_unique<TRecordingScreen>(secondLog, &secondAlive));
  EXPECT_EQ(ScreenCount(), 3);
  PopCoveringScreens(App->Window);
  ReleasePoppedScreens();
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_FALSE(Alive);
  EXPECT_FALSE(secondAlive);
}

// The game's screen alone, painted on a device of its own: the move field,
// the level field, the clock and the board.
TEST_F(ScreenStackTest, TheGameScreenPaintsTheGameWindowAlone) {
  TGameScreen screen;
  App->LastMoveText = "1  e4";
  System->ClearRecord();
  const DeviceHandle device = Ws().GetDC(App->Window);
  screen.Paint(device);
  Ws().ReleaseDC(App->Window, device);
  EXPECT_EQ(System->LastTextAt(MoveFieldRect().Left, MoveFieldRect().Top), MoveFieldText("1  e4"));
  EXPECT_EQ(System->LastTextAt(LevelFieldRect().Left, LevelFieldRect().Top), LevelFieldText(App->ChosenLevel));
  EXPECT_EQ(System->LastTextAt(ClockRect().Left, ClockRect().Top), ClockText(App->ClockSeconds));
  EXPECT_EQ(System->Squares.size(), 64u);
}
