// Screen rotation and the help page.
#include "tests/ui/ui_fixture.h"

#include "ui/menu.h"
#include "ui/screen_rotation.h"
#include "ui/show_help.h"

// Checks which way the screen is turned and by which routes the help page is shown.
// TurnedOrientation() sends 0 and 2 to 1, and 1 and 4 to 0; TurnScreen() applies such a turn to
// the current setting. Help goes down a chain, first the help window, then two programs in turn
// and at last a notice, and the tests cut it off link by link through the fake system.
TEST(Rotation, TurnedOrientations) {
  EXPECT_EQ(TurnedOrientation(0), 1u);
  EXPECT_EQ(TurnedOrientation(2), 1u);  // 180 degrees becomes 90
  EXPECT_EQ(TurnedOrientation(1), 0u);
  EXPECT_EQ(TurnedOrientation(4), 0u);
}

class DeviceTest : public UiTest {};

TEST_F(DeviceTest, TurnScreenReadsThenSets) {
  Start();
  System->Orientation = 2;
  TurnScreen();
  EXPECT_EQ(System->DisplayCalls, (std::vector<uint32_t>{DisplayTest, DisplayReset}));
  EXPECT_EQ(System->Orientation, 1u);
  TurnScreen();
  EXPECT_EQ(System->Orientation, 0u);
}

TEST_F(DeviceTest, WithoutDisplaySettingsNothingTurns) {
  System = std::make_unique<FakeWindowSystem>();
  // Set before Start(), after which App->ChangeDisplay is null; TurnScreen() has to cope with that
  // and do nothing.
  System->HasDisplaySettings = false;
  Start();
  EXPECT_EQ(App->ChangeDisplay, nullptr);
  TurnScreen();
  EXPECT_TRUE(System->DisplayCalls.empty());
}

// The program's path is cut after its last slash or backslash; a bare name leaves no folder.
TEST(Help, AddressBesideTheProgram) {
  EXPECT_EQ(HelpAddress("/opt/zorvi/bin/zorvi"), "file:/opt/zorvi/bin/Zorvi.htm");
  EXPECT_EQ(HelpAddress("\\Program Files\\Zorvi\\Zorvi.exe"), "file:\\Program Files\\Zorvi\\Zorvi.htm");
  EXPECT_EQ(HelpAddress("zorvi"), "file:Zorvi.htm");
}

TEST_F(DeviceTest, HelpTriesTheViewerThenTheBrowser) {
  Start();
  System->Command(CmdHelp);
  ASSERT_EQ(System->Started.size(), 1u);
  EXPECT_EQ(System->Started[0].second, "file:/opt/zorvi/Zorvi.htm");
  System->Started.clear();
  // The fake records failed starts too, so peghelp.exe stands before iexplore.exe in Started
  // although it did not start.
  System->StartableViewers = {"iexplore.exe"};
  System->Command(CmdHelp);
  ASSERT_EQ(System->Started.size(), 2u);
  EXPECT_EQ(System->Started[0].first, "peghelp.exe");
  EXPECT_EQ(System->Started[1].first, "iexplore.exe");
  EXPECT_EQ(System->Started[1].second, "file:/opt/zorvi/Zorvi.htm");
  System->StartableViewers.clear();
  System->Command(CmdHelp);
  // Neither starts: a notice says where the page is.
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Help");
  EXPECT_EQ(System->Boxes[0].Text, "The help page cannot be shown. It is the file\r\n/opt/zorvi/Zorvi.htm");
}

TEST_F(DeviceTest, HelpWindowShowsThePageFirst) {
  System = std::make_unique<FakeWindowSystem>();
  System->HelpWindowShows = true;
  Start();
  System->Shortcut("F1");
  EXPECT_EQ(System->HelpPages, std::vector<std::string>{"/opt/zorvi/Zorvi.htm"});
  EXPECT_TRUE(System->Started.empty());
  EXPECT_TRUE(System->Boxes.empty());
}
