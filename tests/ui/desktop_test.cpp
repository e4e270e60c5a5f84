// The desktop's habits: shortcuts, the close button, the clipboard and a
// position or game to start with.
#include "tests/ui/ui_fixture.h"

#include "core/fen.h"
#include "game/pgn_input.h"
#include "ui/application.h"
#include "ui/game_transfer.h"
#include "ui/menu.h"

namespace {

// Drives the application through a fake window system: shortcuts, commands, close requests and
// clipboard text go in, and the tests read back the recorded message boxes, posted work and game
// state. Whatever must differ at startup, such as a start text or another screen size, is set
// before Start. BoxAnswers scripts the replies to questions, and RunPosted runs the queued work,
// so a test can look at the state between a request and its effect.
constexpr const char* EndgameFen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 7";

class DesktopTest : public UiTest {};

TEST(Shortcuts, EachRunsItsCommand) {
  const struct {
    const char* Keys;
    int Command;
  } cases[] = {
      {"Ctrl+N", CmdNewGame},
      {"Ctrl+S", CmdSavePgn},
      {"Ctrl+Z", CmdTakeback},
      {"Ctrl+Q", CmdQuit},
      {"Space", CmdPlay},
      {"Ctrl+.", CmdStop},
      {"Ctrl+F", CmdFlip},
      {"F1", CmdHelp},
      {"Ctrl+C", CmdCopyGame},
      {"Ctrl+Shift+C", CmdCopyPosition},
      {"Ctrl+V", CmdPaste},
      {"Ctrl+X", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandOfShortcut(c.Keys), c.Command) << c.Keys;
  // Zero stands for no command, and a null string gets it just as the unknown and empty ones in
  // the table do.
  EXPECT_EQ(CommandOfShortcut(nullptr), 0);
}

TEST_F(DesktopTest, ShortcutsActAsTheirEntries) {
  Start();
  Play("e2e4 e7e5");
  System->Shortcut("Ctrl+Z");
  // Boards counts half-moves: two were played and one takeback leaves one.
  EXPECT_EQ(Game().Boards->Count(), 1);
  System->Shortcut("Ctrl+F");
  EXPECT_TRUE(App->Flipped);
  System->Shortcut("Space");
  EXPECT_TRUE(App->Playing);
  System->Shortcut("Ctrl+.");
  EXPECT_FALSE(App->Playing);
  // Cancelling still records the question, which is all this step needs to see.
  System->BoxAnswers = {IdCancel};
  System->Shortcut("Ctrl+N");
  EXPECT_EQ(System->Boxes.back().Text, "New game?");
  // The keys of the handheld keep their meaning.
  System->Key(KeyLeft);
  EXPECT_EQ(App->CursorFile, 2);
}

TEST_F(DesktopTest, TheCloseButtonAsksAsQuitDoes) {
  Start();
  System->BoxAnswers = {IdCancel};
  System->CloseButton();
  EXPECT_EQ(System->Boxes.back().Text, "Quit Zorvi Trainer?");
  // A refused quit must leave nothing queued that could destroy the window later.
  EXPECT_TRUE(System->Posted.empty());
  EXPECT_FALSE(System->Destroyed);
  System->BoxAnswers = {IdOk};
  System->CloseButton();
  // The quit takes effect through posted work; afterwards App is null, so nothing may be read
  // through it.
  System->RunPosted();
  EXPECT_TRUE(System->Destroyed);
  EXPECT_EQ(App, nullptr);
}

TEST_F(DesktopTest, TheCloseButtonAsksToTurnARotatedScreenBack) {
  // The fake has to be replaced before Start, which then meets a screen wider than it is high.
  System = std::make_unique<FakeWindowSystem>(320, 240);
  System->BoxAnswers = {IdOk};
  Start();
  // One answer is for the quit question, the other for the rotation question that comes last.
  System->BoxAnswers = {IdOk, IdOk};
  System->CloseButton();
  EXPECT_EQ(System->Boxes.back().Text, "Rotate the screen?");
  EXPECT_EQ(System->ScreenWidth, 320);
}

TEST_F(DesktopTest, CopiesTheGameAsItsRecordAndThePositionAsFen) {
  Start();
  Play("e2e4 e7e5 g1f3");
  System->Shortcut("Ctrl+C");
  // The expected text comes from the game itself, so this pins the names and the open result
  // passed in, not the record's format.
  EXPECT_EQ(System->Clipboard, Game().GameRecordText("Human", "Zorvi 1800", "*"));
  System->Shortcut("Ctrl+Shift+C");
  EXPECT_EQ(System->Clipboard, "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
}

TEST_F(DesktopTest, PastedFenSetsUpThePositionWithoutTheEngine) {
  Start();
  Play("e2e4");
  App->Playing = true;
  // The blanks and the newline around the FEN must not matter: the position read back below is the
  // bare text.
  System->Clipboard = std::string("  ") + EndgameFen + "\n";
  System->Shortcut("Ctrl+V");
  // The game in progress is given up after New game's question.
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Text, "New game?");
  EXPECT_EQ(Game().CurrentFen(), EndgameFen);
  // The pasted position becomes the new start, so no half-moves lie behind it.
  EXPECT_EQ(Game().Boards->Count(), 0);
  EXPECT_FALSE(App->Playing);
  EXPECT_EQ(App->LastMoveText, "Ready");
  EXPECT_EQ(System->RunPosted(), 0);  // no engine move asked for
  // The human plays Black's move; the game record starts from the position.
  TapSquare("e8");
  TapSquare("d7");
  // The FEN has Black to move at move 7, hence the number with three dots.
  EXPECT_EQ(Game().GameMovesText(false), "7... Kd7 ");
}

TEST_F(DesktopTest, RefusedTextLeavesTheGameAndSaysWhy) {
  Start();
  Play("e2e4 e7e5");
  const struct {
    const char* Text;
    const char* Notice;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
       "The position cannot be set up:\r\nthe side to move must be w or b."},
      {"8/8/8/8/8/8/8/8 w - - 0 1", nullptr},
      {"", "There is no position (FEN) or game (PGN) to read."},
      {"hello there", "The text holds no game: its first move hello cannot be played."},
      {"[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n1. e4 *", nullptr},
  };
  for (const auto& c : cases) {
    // Clearing here makes the count below belong to this case alone; the game carries over because
    // each case must leave it untouched.
    System->Boxes.clear();
    System->Clipboard = c.Text;
    System->Command(CmdPaste);
    ASSERT_EQ(System->Boxes.size(), 1u) << c.Text;
    // A null notice means that a box must appear but its wording is left open.
    if (c.Notice != nullptr) {
      EXPECT_EQ(System->Boxes[0].Text, c.Notice);
    }
    EXPECT_EQ(Game().GameMovesText(false), "1. e4 e5 ") << c.Text;
  }
}

// A clipboard too large to read is refused by its size, before its text is
// taken.
TEST_F(DesktopTest, AClipboardLargerThanTheTrainerReadsIsRefused) {
  Start();
  Play("e2e4 e7e5");
  // The blanks alone exceed the limit by one byte, and the playable move after them shows that
  // size, not content, causes the refusal.
  System->Clipboard = std::string(MaxPgnTextBytes + 1, ' ') + "1. d4";
  System->Command(CmdPaste);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Text, "The text is larger than the 64 MB the trainer reads.");
  EXPECT_EQ(Game().GameMovesText(false), "1. e4 e5 ");
}

TEST_F(DesktopTest, PastedGameReplaysUpToItsFirstBadMove) {
  Start();
  // The queen on d8 cannot reach b5, so reading stops there and the later d4 and 1-0 are dropped
  // with it.
  System->Clipboard = "[Event \"Club\"]\n[White \"A\"]\n\n1. e4 e5 2. Nf3 {best} Nc6 3. Bb5 Qxb5 4. d4 1-0\n";
  System->Command(CmdPaste);
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Read game");
  EXPECT_EQ(System->Boxes[0].Text, "Move 3... Qxb5 cannot be played; the game is kept up to the move before it.");
  EXPECT_EQ(Game().GameMovesText(false), "1. e4 e5 2. Nf3 Nc6 3. Bb5 ");
  EXPECT_EQ(App->LastMoveText, "3  Bb5");
  // The text claims 1-0, but a game cut short stays open.
  EXPECT_EQ(App->Result, "*");
  EXPECT_EQ(System->RunPosted(), 0);
  // Play! hands Black's move to the engine.
  System->Command(CmdPlay);
  System->RunPosted();
  // Five half-moves were replayed and the engine adds the sixth.
  EXPECT_EQ(Game().Boards->Count(), 6);
}

TEST_F(DesktopTest, AStartTextIsTakenOnceTheWindowExists) {
  SetStartGameText(EndgameFen);
  Start();
  EXPECT_EQ(Game().CurrentFen(), EndgameFen);
  EndApplication();
  Start();
  EXPECT_EQ(Game().CurrentFen(), StartFen);  // taken once only
  // A --fen is read as a FEN whatever it looks like.
  EndApplication();
  // The flag forces the FEN reading, so the complaint is about fields and not about an unplayable
  // first move.
  SetStartGameText("garbage", true);
  Start();
  ASSERT_EQ(System->Boxes.size(), 1u);
  EXPECT_EQ(System->Boxes[0].Caption, "Set up position");
  EXPECT_EQ(System->Boxes[0].Text, "The position cannot be set up:\r\na FEN has 2 to 6 fields.");
  EXPECT_EQ(Game().CurrentFen(), StartFen);
}

}  // namespace
