// The status line's texts and places, the thinking bar and the clock.
#include "tests/ui/ui_fixture.h"

#include "ui/application.h"
#include "ui/menu.h"
#include "ui/status_line.h"

// An empty move text still gives a string of blanks, not an empty one. In the clock, hours are not
// padded but minutes and seconds are: 61 gives 0:01:01 and 36000 gives 10:00:00. Zero is still
// shown as a time; the change to "* TIME *" comes at -1.
TEST(StatusTexts, FieldsWithTheirBlanks) {
  EXPECT_EQ(MoveFieldText("Ready"), " Ready                ");
  EXPECT_EQ(MoveFieldText(""), "                 ");
  EXPECT_EQ(MoveFieldText("12.. e5"), " 12.. e5                ");
  EXPECT_EQ(LevelFieldText(1800), "  1800 elo ");
  struct Case {
    int Seconds;
    const char* Text;
  };
  for (const Case c : {Case{7200, "        2:00:00       "},
                       {3599, "        0:59:59       "},
                       {36000, "        10:00:00       "},
                       {0, "        0:00:00       "},
                       {61, "        0:01:01       "},
                       {-1, "       * TIME *       "},
                       {-5000, "       * TIME *       "}})
    EXPECT_EQ(ClockText(c.Seconds), c.Text) << c.Seconds;
}

// The rectangles, the bar and the clock depend on the layout that Start computes for the fake
// screen, so each test starts the application before asking for them. Expected places are written
// as numbers or as sums of the layout's parts.
class StatusTest : public UiTest {};

TEST_F(StatusTest, PlacesOnThePortraitScreen) {
  Start();
  const TRect move = MoveFieldRect(), clock = ClockRect(), level = LevelFieldRect();
  // The three fields meet without gaps: 0 to 75, 75 to 165 and 165 to 240. The bar, 80 wide from x
  // = 80, lies inside the clock's field, so the two share one place on the screen.
  EXPECT_EQ((std::vector<int>{move.Left, move.Top, move.Right, move.Bottom}), (std::vector<int>{0, 248, 75, 262}));
  EXPECT_EQ((std::vector<int>{clock.Left, clock.Top, clock.Right, clock.Bottom}),
            (std::vector<int>{75, 246, 165, 264}));
  EXPECT_EQ((std::vector<int>{level.Left, level.Top, level.Right, level.Bottom}),
            (std::vector<int>{165, 248, 240, 262}));
  EXPECT_EQ(App->ProgressDib->Width, 80);
  EXPECT_EQ(App->ProgressDib->Height, 15);
  EXPECT_EQ(BarLeft(), 80);
  EXPECT_EQ(BarTop(), 248);
}

TEST_F(StatusTest, PlacesOnTheLandscapeAndTheLargeScreen) {
  System = std::make_unique<FakeWindowSystem>(320, 240);
  System->BoxAnswers = {IdCancel};
  Start();
  // The 176-wide board is centred on the 320-wide screen: (320 - 176) / 2 = 72. The field edges
  // shrink with the board: 75 * 176 / 240 = 55 and 165 * 176 / 240 = 121.
  const int l = 72;
  EXPECT_EQ(MoveFieldRect().Left, l);
  EXPECT_EQ(MoveFieldRect().Top, 174);
  EXPECT_EQ(MoveFieldRect().Right, l + 55);
  EXPECT_EQ(ClockRect().Left, l + 55);
  EXPECT_EQ(ClockRect().Top, 172);
  EXPECT_EQ(ClockRect().Right, l + 121);
  EXPECT_EQ(ClockRect().Bottom, 190);
  EXPECT_EQ(LevelFieldRect().Left, l + 121);
  EXPECT_EQ(LevelFieldRect().Right, l + 176);
  EXPECT_EQ(App->ProgressDib->Width, 58);
  EXPECT_EQ(App->ProgressDib->Height, 15);
  EXPECT_EQ(BarLeft(), l + 59);
  EXPECT_EQ(BarTop(), 173);
  EndApplication();

  System = std::make_unique<FakeWindowSystem>(480, 640);
  Start();
  // The layout is not scaled up on the large screen. It keeps its 240 width and is centred: (480 -
  // 240) / 2 = 120.
  EXPECT_EQ(MoveFieldRect().Left, 120);
  EXPECT_EQ(MoveFieldRect().Top, 4 + 248);
}

TEST_F(StatusTest, LowScreenMovesTheFieldsUp) {
  System = std::make_unique<FakeWindowSystem>(240, 200);
  Start();
  EXPECT_TRUE(LowScreen());
  EXPECT_EQ(App->BoardWidth, 176);
  // Small board: sq 22; fields 6 higher, clock 4 higher in the 14-pixel font, bar 5 higher and 12 high.
  EXPECT_EQ(MoveFieldRect().Top, 168 + 6 - 6);
  EXPECT_EQ(ClockRect().Top, 168 + 4 - 4);
  EXPECT_EQ(BarTop(), 168 + 5 - 5);
  EXPECT_EQ(App->ProgressDib->Height, 12);
  System->Texts.clear();
  DrawClock(1);
  ASSERT_EQ(System->Texts.size(), 1u);
  EXPECT_EQ(System->Texts[0].Height, 14);
}

TEST_F(StatusTest, FirstPaintDrawsTheFieldsThenTheBoard) {
  Start();
  // What Start has drawn is dropped, so the counts below belong to this one paint message.
  System->Texts.clear();
  System->Squares.clear();
  System->Send(MsgPaint);
  ASSERT_EQ(System->Texts.size(), 3u);
  EXPECT_EQ(System->Texts[0].Text, " Ready                ");
  EXPECT_EQ(System->Texts[0].Align, TextLeft | TextFit);
  EXPECT_EQ(System->Texts[0].Height, 14);
  EXPECT_EQ(System->Texts[0].Face, "Tahoma");
  EXPECT_EQ(System->Texts[1].Text, "  1800 elo ");
  EXPECT_EQ(System->Texts[1].Align, TextRight);
  EXPECT_EQ(System->Texts[2].Text, "        2:00:00       ");
  EXPECT_EQ(System->Texts[2].Align, TextCentre);
  EXPECT_EQ(System->Texts[2].Height, 18);
  ASSERT_EQ(System->Squares.size(), 64u);
  // The devices opened for painting must have been released by the time the message is handled.
  EXPECT_EQ(System->OpenDevices, 0);
}

TEST_F(StatusTest, ThinkingBar) {
  Start();
  TUDib& bar = *App->ProgressDib;
  // Counts the columns that are not white along row 5, leaving out the first and last, which
  // belong to the frame.
  const auto filledColumns = [&] {
    int n = 0;
    for (int i = 1; i < bar.Width - 1; ++i) n += bar.GetPixel(i, 5) != 0xFFFFFF;
    return n;
  };
  DrawProgress(App->Window, 0);
  EXPECT_EQ(filledColumns(), 0);
  for (int i = 0; i < bar.Width; ++i) EXPECT_EQ(bar.GetPixel(i, 0), 0u);  // the frame
  // Progress below zero draws an empty bar, the same as 0.
  DrawProgress(App->Window, -20);
  EXPECT_EQ(filledColumns(), 0);
  DrawProgress(App->Window, 100);
  // 77 coloured columns; the frame covers column 0, the three rightmost stay white.
  EXPECT_EQ(bar.GetPixel(1, 5), 0xFFEE00u - 0x300u);
  EXPECT_EQ(bar.GetPixel(76, 5), 0xFFEE00u - 0x300u * 76);
  EXPECT_EQ(bar.GetPixel(77, 5), 0xFFFFFFu);
  EXPECT_EQ(bar.GetPixel(78, 5), 0xFFFFFFu);
  EXPECT_EQ(bar.GetPixel(79, 5), 0u);
  DrawProgress(App->Window, 110);
  // Above 100 the bar fills its inside, 80 - 2 = 78 columns, and goes no further, so the frame
  // stays whole.
  EXPECT_EQ(filledColumns(), 78);
  EXPECT_EQ(bar.GetPixel(78, 5), 0xFFEE00u - 0x300u * 78);
  // It is copied to its place on the screen.
  EXPECT_EQ(System->ScreenPixel(80 + 5, 248 + 7), 0xFFEE00u - 0x300u * 5);
}

TEST_F(StatusTest, ClockCountsOnlyWhilePlaying) {
  Start();
  StartClock(App->Window);
  EXPECT_TRUE(App->TimerRunning);
  EXPECT_EQ(System->Timers.count(ClockTimerId), 1u);
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, 7200);  // not playing
  App->Playing = true;
  System->Texts.clear();
  System->Tick();
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, 7198);
  EXPECT_EQ(System->Texts.back().Text, "        1:59:58       ");
  // A timer with another identifier is ignored.
  System->Send(MsgTimer, 77);
  EXPECT_EQ(App->ClockSeconds, 7198);
  StopClock(App->Window);
  // Stopping a clock that is already stopped must do no harm.
  StopClock(App->Window);
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_TRUE(System->Timers.empty());
  App->ClockSeconds = 0;
  StartClock(App->Window);
  System->Tick();
  // One tick takes the clock from 0 to -1, the first value shown as run out.
  EXPECT_EQ(System->Texts.back().Text, "       * TIME *       ");
  System->Tick();
  EXPECT_EQ(App->ClockSeconds, -2);  // it keeps counting
}

TEST_F(StatusTest, DeactivationPausesTheClock) {
  Start();
  // If this set TimerPaused, the next activation would start a clock that was not running before.
  System->Send(MsgActivate, 0);  // nothing runs: nothing to pause
  EXPECT_FALSE(App->TimerPaused);
  StartClock(App->Window);
  System->Send(MsgActivate, 0);
  EXPECT_TRUE(App->TimerPaused);
  EXPECT_FALSE(App->TimerRunning);
  EXPECT_TRUE(System->Timers.empty());
  System->Send(MsgActivate, 1);
  EXPECT_FALSE(App->TimerPaused);
  EXPECT_TRUE(App->TimerRunning);
  // A second activation finds nothing paused and must leave the running timer as it is.
  System->Send(MsgActivate, 1);
  EXPECT_TRUE(App->TimerRunning);
}
