// The message boxes and the level, moves-list and about dialogs.
#include "tests/ui/ui_fixture.h"

#include "ui/dialogs.h"
#include "ui/menu.h"
#include "zorvi_version.h"

// Works the dialogs from inside: a script queued in System->DialogScripts gets the FakeDialog when
// a command opens it, presses buttons or sends messages, and reads back texts, places and the
// scroll position. The script has to be queued before the command, and the command run while the
// locals the script refers to still exist. SetUp() starts the application, and PressLevel() wraps
// the whole round for the level dialog, whose steps arrive in App->ChosenLevel.
class DialogsTest : public UiTest {
 protected:
  void SetUp() override { Start(); }
  // Runs the level dialog, pressing the buttons given; returns the value
  // button's texts after each press.
  std::vector<std::string> PressLevel(std::vector<int> buttons) {
    std::vector<std::string> shown;
    System->DialogScripts.push_back([&](FakeDialog& d) {
      EXPECT_EQ(d.Focus, LevelValueId);
      // The text before the first press goes in first, so shown[i] is the text after press i and
      // the result is one longer than buttons.
      shown.push_back(d.Texts[LevelValueId]);
      for (int id : buttons) {
        EXPECT_TRUE(d.Command(id));
        shown.push_back(d.Texts[LevelValueId]);
      }
    });
    System->Command(CmdLevel);
    return shown;
  }
};

TEST_F(DialogsTest, BoxForms) {
  System->BoxAnswers = {IdOk, IdCancel};
  EXPECT_TRUE(AskOkCancel(App->Window, "Cap", "Text?"));
  EXPECT_FALSE(AskOkCancel(App->Window, "Cap", "Text?"));
  System->BoxAnswers = {0};  // a box that cannot be shown
  EXPECT_FALSE(AskOkCancel(App->Window, "Cap", "Text?"));
  ShowNotice(App->Window, "Note", "Said");
  EXPECT_EQ(System->Boxes[0].Style, 0x42021u);
  EXPECT_EQ(System->Boxes.back().Style, 0x42040u);
  EXPECT_EQ(System->Boxes.back().Caption, "Note");
  EXPECT_EQ(System->Boxes.back().Text, "Said");
}

TEST_F(DialogsTest, LevelStepsAndLimits) {
  // A fast step is 200 and the floor 1000: 1800 takes four steps to reach it and the fifth changes
  // nothing.
  EXPECT_EQ(PressLevel({LevelDownFastId, LevelDownFastId, LevelDownFastId, LevelDownFastId, LevelDownFastId}),
            (std::vector<std::string>{"1800", "1600", "1400", "1200", "1000", "1000"}));
  EXPECT_EQ(App->ChosenLevel, 1000);
  // From 1000, six fast steps give 2200; the seventh would give 2400 and stops at 2300. The eighth
  // and the slow step leave it there.
  std::vector<int> up(8, LevelUpFastId);
  up.push_back(LevelUpId);
  const auto shown = PressLevel(up);
  EXPECT_EQ(shown.back(), "2300");
  EXPECT_EQ(shown[8], "2300");
  EXPECT_EQ(App->ChosenLevel, 2300);
  // Slow steps are 50: 2300 - 50 - 50 + 50 - 50 = 2200.
  PressLevel({LevelDownId, LevelDownId, LevelUpId, LevelDownId});
  EXPECT_EQ(App->ChosenLevel, 2200);
  EXPECT_EQ(App->ChosenLevel % 50, 0);
}

TEST_F(DialogsTest, LevelDialogClosesOnOtherButtons) {
  // The value button closes the dialog just as OK and Cancel do; with no step pressed the level
  // stays 1800.
  for (const int id : {LevelValueId, IdOk, IdCancel}) {
    bool ended = false;
    System->DialogScripts.push_back([&](FakeDialog& d) {
      d.Command(id);
      ended = d.Ended;
    });
    System->Command(CmdLevel);
    EXPECT_TRUE(ended) << id;
  }
  EXPECT_EQ(App->ChosenLevel, 1800);
}

TEST_F(DialogsTest, LevelRenamesTheEnginesSide) {
  System->Texts.clear();
  PressLevel({LevelUpFastId});
  EXPECT_EQ(App->BlackName, "Zorvi 2000");
  EXPECT_EQ(App->WhiteName, "Human");
  EXPECT_EQ(System->Texts.back().Text, "  2000 elo ");
  // The engine plays White: White is renamed.
  System->Command(CmdPlay);
  // Drops the engine's request, so that no move is made and White stays its side.
  System->Posted.clear();
  ASSERT_EQ(App->WhiteName, "Zorvi 2000");
  PressLevel({LevelDownId});
  EXPECT_EQ(App->WhiteName, "Zorvi 1950");
  EXPECT_EQ(App->BlackName, "Human");
}

TEST_F(DialogsTest, TemplatesAsGiven) {
  EXPECT_STREQ(LevelTemplate.Caption, "ELO");
  EXPECT_EQ(LevelTemplate.Width, 100);
  EXPECT_EQ(LevelTemplate.Height, 27);
  EXPECT_EQ(LevelTemplate.FontSize, 9);
  ASSERT_EQ(LevelTemplate.ControlCount, 5);
  // The ids do not follow the order on screen. The places do: each control starts 4 units after
  // the one before it ends, as 39 + 23 + 4 = 66 behind the wide middle one.
  const int ids[] = {2034, 2035, 2031, 2032, 2033};
  const int xs[] = {5, 22, 39, 66, 83};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(LevelTemplate.Controls[i].Id, ids[i]);
    EXPECT_EQ(LevelTemplate.Controls[i].X, xs[i]);
    EXPECT_EQ(LevelTemplate.Controls[i].Width, i == 2 ? 23 : 13);
  }
  EXPECT_STREQ(MovesTemplate.Caption, "Moves list");
  EXPECT_TRUE(MovesTemplate.Style & StyleVScroll);
  EXPECT_EQ(MovesTemplate.Controls[0].Id, 2041);
  EXPECT_STREQ(AboutTemplate.Caption, "About Zorvi");
  EXPECT_EQ(AboutTemplate.Width, 107);
  EXPECT_EQ(AboutTemplate.Height, 88);
  EXPECT_STREQ(AboutTemplate.Controls[2].Text, "Pocket Zorvi Trainer");
  // The one version of the project, as zorvi --version prints it.
  EXPECT_EQ(std::string(AboutTemplate.Controls[3].Text), std::string("Version ") + ZORVI_VERSION);
}

TEST_F(DialogsTest, MovesListTextAndScrolling) {
  Play("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3");
  System->DialogScripts.push_back([](FakeDialog& d) {
    EXPECT_TRUE(d.FullScreen);
    EXPECT_EQ(d.Texts[MovesTextId],
              MovesListText("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 "));
    d.TextHeights[MovesTextId] = 750;  // as long as the text control
    EXPECT_EQ(d.ScrollMin, 0);
    EXPECT_EQ(d.ScrollMax, 800);
    EXPECT_EQ(d.Places[MovesTextId].Top, 0);
    EXPECT_EQ(d.Places[MovesTextId].Right - d.Places[MovesTextId].Left, d.Client.Right - 10);
    EXPECT_EQ(d.Places[MovesTextId].Bottom - d.Places[MovesTextId].Top, 750);
    d.Send(MsgVScroll, ScrollLineDown);
    EXPECT_EQ(d.ScrollPos, 14);
    EXPECT_EQ(d.Places[MovesTextId].Top, -14);
    d.Send(MsgVScroll, ScrollLineUp);
    d.Send(MsgVScroll, ScrollLineUp);  // at the top it stays at 0
    EXPECT_EQ(d.ScrollPos, 0);
    EXPECT_EQ(d.Places[MovesTextId].Top, 0);
    // The thumb's position travels in the high word, above the scroll code.
    d.Send(MsgVScroll, ScrollThumbTrack | (300u << 16));
    EXPECT_EQ(d.ScrollPos, 300);
    EXPECT_EQ(d.Places[MovesTextId].Top, -300);
    d.Send(MsgVScroll, ScrollPageDown);  // other codes do nothing
    EXPECT_EQ(d.ScrollPos, 300);
    // Taps: the upper part scrolls up three lines, the lower part down, the band between not at all.
    d.Tap(20, 50);
    // A tap scrolls through a posted message, so the position changes here and not in Tap(). Three
    // lines of 14 make the 42.
    d.RunPosted();
    EXPECT_EQ(d.ScrollPos, 300 - 42);
    d.Tap(20, 200);
    d.RunPosted();
    EXPECT_EQ(d.ScrollPos, 300);
    for (const int y : {100, 115, 130}) {
      d.Tap(20, y);
      d.RunPosted();
      EXPECT_EQ(d.ScrollPos, 300) << y;
    }
    // The text control's command is handled but does not close the list; OK does.
    EXPECT_TRUE(d.Command(MovesTextId));
    EXPECT_FALSE(d.Ended);
    d.Command(IdOk);
    EXPECT_TRUE(d.Ended);
  });
  System->Command(CmdShowMoves);
  EXPECT_EQ(System->Dialogs, std::vector<int>{204});
}

TEST_F(DialogsTest, MovesListKeepsNumbersWithTheirMovesAndShortListsInSight) {
  // The number is tied to its move by a no-break space, C2 A0 in UTF-8. The literals are split
  // after it because B, e and d are hex digits, which the escape would otherwise swallow.
  EXPECT_EQ(MovesListText("3. Bb5 a6 4. Ba4 "),
            "3.\xC2\xA0"
            "Bb5 a6 4.\xC2\xA0"
            "Ba4 ");
  EXPECT_EQ(MovesListText("12... e5 13. d4 "),
            "12...\xC2\xA0"
            "e5 13.\xC2\xA0"
            "d4 ");
  Play("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3");
  System->DialogScripts.push_back([](FakeDialog& d) {
    d.TextHeights[MovesTextId] = 28;  // two lines: nothing to scroll
    d.Tap(20, 200);
    d.RunPosted();
    EXPECT_EQ(d.ScrollPos, 0);
    EXPECT_EQ(d.Places[MovesTextId].Top, 0);
    // The view is 294 high, so the furthest scroll is the text height less 294, here 20. A tap
    // asks for 42 and the thumb for 300; both end at 20.
    d.TextHeights[MovesTextId] = 294 + 20;  // the last line 20 pixels below the bottom
    d.Tap(20, 200);
    d.RunPosted();
    EXPECT_EQ(d.ScrollPos, 20);
    d.Send(MsgVScroll, ScrollThumbTrack | (300u << 16));
    EXPECT_EQ(d.ScrollPos, 20);
  });
  System->Command(CmdShowMoves);
}

TEST_F(DialogsTest, EmptyGameShowsAnEmptyList) {
  // A script that never ran would leave "unset", so the check for an empty text cannot pass by
  // accident.
  std::string text = "unset";
  System->DialogScripts.push_back([&](FakeDialog& d) { text = d.Texts[MovesTextId]; });
  System->Command(CmdShowMoves);
  EXPECT_EQ(text, "");
}

TEST_F(DialogsTest, AboutClosesOnAnyCommand) {
  bool ended = false;
  System->DialogScripts.push_back([&](FakeDialog& d) {
    EXPECT_FALSE(d.Send(MsgPaint));
    d.Command(IdOk);
    ended = d.Ended;
  });
  System->Command(CmdAbout);
  EXPECT_TRUE(ended);
}
