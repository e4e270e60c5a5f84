// The Practice command in the trainer: the screen pushed over a game in
// progress takes every event, and Escape gives the game back as it was.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/fen.h"
#include "core/move_input.h"
#include "tests/ui/coach_script.h"
#include "tests/ui/scripted_coach_test.h"
#include "tests/ui/ui_fixture.h"
#include "ui/coach_state.h"
#include "ui/journal_keeper.h"
#include "ui/menu.h"
#include "ui/practice_command.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

namespace {

namespace fs = std::filesystem;

// A reviewed game with one blunder of the player's, 2. Qh5.
constexpr const char* Journal = R"([White "Human"]
[Black "Zorvi 1000"]
[Result "*"]

{ White: accuracy 40.0%, average loss 300 cp, 0 inaccuracies, 0 mistakes, 1
blunder. Black: accuracy 100.0%, average loss 0 cp, 0 inaccuracies, 0 mistakes,
0 blunders. } 1. e4 { [%eval 0.30] } 1... e5 { [%eval 0.30] } 2. Qh5 $4 {
[%eval -3.00] Blunder. Nf3 was best. } (2. Nf3) 2... Nf6 { [%eval -3.00] } *

)";

class PracticeCommandTest : public ScriptedCoachTest {
 protected:
  void SetUp() override {
    ScriptedCoachTest::SetUp();
    Data = fs::temp_directory_path() / ("zorvi-practice-command-" + std::to_string(::getpid()));
    fs::remove_all(Data);
    // The journal the trainer is given (--journal), away from the default
    // one under XDG_DATA_HOME, which stays empty.
    fs::create_directories(Data / "chosen");
    std::ofstream(Data / "chosen" / "journal.pgn", std::ios::binary) << Journal;
    SetJournalPath((Data / "chosen" / "journal.pgn").string());
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old != nullptr) OldData = old;
    HadData = old != nullptr;
    ::setenv("XDG_DATA_HOME", Data.c_str(), 1);
  }
  void TearDown() override {
    ScriptedCoachTest::TearDown();
    SetJournalPath("");
    if (HadData) ::setenv("XDG_DATA_HOME", OldData.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(Data);
  }
  fs::path Data;
  std::string OldData;
  bool HadData = false;
};

TEST_F(PracticeCommandTest, PracticeOverAGameAndEscapeBackToIt) {
  Start();
  Play("d2d4 d7d5");
  const int ply = Game().Ply();
  System->Command(CmdPractice);
  RunCoach();
  TPracticeScreen* practice = PracticeOnTop();
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->View().Prompt, "Find a better move than 2. Qh5");
  // The game's commands and its board wait meanwhile.
  System->Command(CmdNewGame);
  System->Command(CmdTakeback);
  EXPECT_EQ(Game().Ply(), ply);
  // Nf3 by taps on the practice board: accepted, and kept beside the journal.
  const char* const before = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
  TChessBoard board;
  SetupFromOutsideFen(board, before);
  Script.ByPlies[0].Score = CentipawnScore(30);
  Script.ByPlies[0].Line = {MoveOfText(board, false, "Nf3")};
  Script.ByPlies[1].Score = CentipawnScore(30);
  const TPracticeLayout layout = ComputePracticeLayout(240, 320);
  const int sw = (layout.Board.Right - layout.Board.Left) / 8;
  const auto tap = [&](int file, int rank) {
    System->Tap(layout.Board.Left + file * sw + sw / 2, layout.Board.Top + (7 - rank) * sw + sw / 2);
  };
  tap(6, 0);
  tap(5, 2);
  RunCoach();
  EXPECT_EQ(practice->View().Phase, TPracticePhase::Solved);
  EXPECT_TRUE(fs::exists(Data / "chosen" / "practice.tsv"));
  EXPECT_FALSE(fs::exists(Data / "zorvi"));

  System->ClearRecord();
  System->Key(KeyEscape);
  EXPECT_EQ(PracticeOnTop(), nullptr);
  EXPECT_EQ(Game().Ply(), ply);
  // The game's board is painted again.
  EXPECT_FALSE(System->Squares.empty());
  Play("c2c4");
  EXPECT_EQ(Game().Ply(), ply + 1);
}

TEST_F(PracticeCommandTest, NotWhileTheCoachWorksForTheGame) {
  Start();
  Script.BlockAt = 0;
  System->Command(CmdHint);
  ASSERT_TRUE(Script.WaitBlocked());
  const int beeps = System->Beeps;
  System->Command(CmdPractice);
  EXPECT_EQ(PracticeOnTop(), nullptr);
  EXPECT_EQ(System->Beeps, beeps + 1);
  System->Command(CmdStop);
  RunCoach();
}

TEST_F(PracticeCommandTest, TheGamesClockWaitsWhilePractising) {
  Start();
  Play("e2e4 e7e5");
  StartClock(App->Window);
  System->Command(CmdPractice);
  RunCoach();
  EXPECT_FALSE(App->TimerRunning);
  System->Key(KeyEscape);
  EXPECT_TRUE(App->TimerRunning);
}

}  // namespace
