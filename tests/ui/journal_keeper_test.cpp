// The journal from the trainer: a finished game is kept once with its tags,
// a review keeps it again annotated under the same id, a journal that cannot
// be written or read is told in a notice and the game stays in the window.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "game/journal.h"
#include "tests/ui/coach_script.h"
#include "tests/ui/scripted_coach_test.h"
#include "tests/ui/ui_fixture.h"
#include "ui/application.h"
#include "ui/coach_state.h"
#include "ui/journal_keeper.h"
#include "ui/menu.h"
#include "ui/worker.h"

namespace {

namespace fs = std::filesystem;

// Scholar's mate, but for its last move, which the player taps.
constexpr const char* BeforeMate = "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6";

class JournalKeeperTest : public ScriptedCoachTest {
 protected:
  void SetUp() override {
    ScriptedCoachTest::SetUp();
    Folder = fs::temp_directory_path() / ("zorvi-keeper-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Path = (Folder / "zorvi/journal.pgn").string();
    SetJournalPath(Path);
  }
  void TearDown() override {
    ScriptedCoachTest::TearDown();
    SetJournalPath("");
    fs::remove_all(Folder);
  }
  // What the keeper's thread was given is done, and its ends delivered.
  void Settle() {
    FlushJournal();
    System->RunPosted();
  }
  // The player (White) mates with the last tap; the end is announced at the
  // engine's turn.
  void MateAsWhite() {
    Play(BeforeMate);
    App->Playing = true;
    TapSquare("h5");
    TapSquare("f7");
    System->RunPosted();
    ASSERT_EQ(App->Result, "1-0 {White mates}");
  }
  int BoxesCaptioned(const std::string& caption) const {
    int n = 0;
    for (const TFakeBox& box : System->Boxes) n += box.Caption == caption ? 1 : 0;
    return n;
  }
  fs::path Folder;
  std::string Path;
};

TEST_F(JournalKeeperTest, AFinishedGameIsKeptOnceWithItsTags) {
  Start();
  Settle();
  App->Coach->HintsUsed[0] = 2;  // White's, the player's
  App->Coach->HintsUsed[1] = 5;
  MateAsWhite();
  Settle();
  // A resignation after the mate is no second game.
  System->Command(CmdResign);
  Settle();
  const TJournalRead read = ReadJournal(Path);
  EXPECT_TRUE(read.Whole) << read.Problem;
  ASSERT_EQ(read.Records, 1u);
  const std::string& game = read.Games[0];
  EXPECT_EQ(TagValue(game, "White"), "Human");
  EXPECT_EQ(TagValue(game, "Black"), "Zorvi 1800");
  EXPECT_EQ(TagValue(game, "Result"), "1-0");
  EXPECT_EQ(TagValue(game, "Date").size(), 10u) << game;
  EXPECT_EQ(TagValue(game, JournalLevelTag), "1800");
  EXPECT_EQ(TagValue(game, JournalColourTag), "White");
  EXPECT_EQ(TagValue(game, JournalHintsTag), "2");
  EXPECT_FALSE(TagValue(game, JournalGameTag).empty());
  EXPECT_NE(game.find("Qxf7#"), std::string::npos) << game;
  EXPECT_EQ(BoxesCaptioned("Journal"), 0);
  // The rating counts the win against 1800.
  TPlayerRating rating;
  ASSERT_TRUE(JournalRating(rating));
  EXPECT_EQ(rating.Games, 1);

  // A game the engine took no part in is none against it.
  ResetGame();
  Play("f2f3 e7e5");
  System->Command(CmdResign);
  Settle();
  EXPECT_EQ(ReadJournal(Path).Records, 1u);

  // The next game is another one, kept beside the first.
  ResetGame();
  Play("f2f3 e7e5");
  App->EngineInGame = true;    // as once the engine has moved
  System->Command(CmdResign);  // White, to move, resigns
  Settle();
  const TJournalRead two = ReadJournal(Path);
  ASSERT_EQ(two.Games.size(), 2u);
  EXPECT_NE(TagValue(two.Games[1], JournalGameTag), TagValue(two.Games[0], JournalGameTag));
  EXPECT_EQ(TagValue(two.Games[1], "Result"), "0-1");
}

TEST_F(JournalKeeperTest, AReviewedGameReplacesItsPlainRecordWithTheAnnotatedOne) {
  Start();
  Settle();
  MateAsWhite();
  Settle();
  System->Command(CmdReviewGame);
  RunCoach();
  Settle();
  const TJournalRead read = ReadJournal(Path);
  EXPECT_EQ(read.Records, 2u);
  ASSERT_EQ(read.Games.size(), 1u);
  EXPECT_NE(read.Games[0].find("[Annotator \"zorvi-engine"), std::string::npos) << read.Games[0];
  EXPECT_EQ(TagValue(read.Games[0], JournalColourTag), "White");
  EXPECT_EQ(TagValue(read.Games[0], "Result"), "1-0");
  TPlayerRating rating;
  ASSERT_TRUE(JournalRating(rating));
  EXPECT_EQ(rating.Games, 1);
}

TEST_F(JournalKeeperTest, AJournalThatCannotBeWrittenIsToldAndTheGameStays) {
  std::ofstream(Folder / "zorvi") << "a file where the folder would be";
  Start();
  Settle();
  // It cannot be read either, which is told at the start.
  ASSERT_EQ(BoxesCaptioned("Journal"), 1);
  EXPECT_NE(LastBox()->Text.find("cannot be read"), std::string::npos) << LastBox()->Text;
  MateAsWhite();
  Settle();
  ASSERT_EQ(BoxesCaptioned("Journal"), 2);
  const TFakeBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->Text.find("The game is not kept in the journal " + Path), std::string::npos) << box->Text;
  EXPECT_NE(box->Text.find("The game stays in the window and can still be saved."), std::string::npos);
  EXPECT_EQ(Game().Ply(), 7);
  EXPECT_EQ(App->Result, "1-0 {White mates}");
}

TEST_F(JournalKeeperTest, ADamagedJournalIsToldOnceAndReadAsFarAsItGoes) {
  fs::create_directories(Folder / "zorvi");
  const std::string kept =
      "[White \"Human\"]\n[Black \"Zorvi 1400\"]\n[Result \"1-0\"]\n[ZorviGame \"old\"]\n\n1. e4 e5 1-0\n\n"
      "[White \"Human\"]\n[Black \"Zorvi 1400\"]\n\n1. d4 d5 2. c";
  std::ofstream(Path, std::ios::binary) << kept;
  Start();
  Settle();
  ASSERT_EQ(BoxesCaptioned("Journal"), 1);
  EXPECT_NE(LastBox()->Text.find("kept as it is"), std::string::npos) << LastBox()->Text;
  TPlayerRating rating;
  ASSERT_TRUE(JournalRating(rating));
  EXPECT_EQ(rating.Games, 1);
  MateAsWhite();
  Settle();
  EXPECT_EQ(BoxesCaptioned("Journal"), 1);
  ASSERT_TRUE(JournalRating(rating));
  EXPECT_EQ(rating.Games, 2);
  std::ifstream in(Path, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now.compare(0, kept.size(), kept), 0);
}

// A file-size limit in a child process: the write fails part way, the
// notice says so, the journal is as it was and the game stays.
TEST_F(JournalKeeperTest, AFullDiskIsToldAndTheJournalIsLeftAsItWas) {
  fs::create_directories(Folder / "zorvi");
  const std::string kept = "[White \"Human\"]\n[Black \"Zorvi 1400\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n";
  std::ofstream(Path, std::ios::binary) << kept;
  constexpr int Told = 0, NotTold = 1, Failed = 2;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(kept.size() + 40), rlim_t(kept.size() + 40)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(Failed);
    Start();
    Settle();
    MateAsWhite();
    Settle();
    const TFakeBox* box = LastBox();
    const bool told = box != nullptr && box->Caption == "Journal" &&
                      box->Text.find("File too large") != std::string::npos &&
                      box->Text.find("can still be saved") != std::string::npos;
    _exit(told && Game().Ply() == 7 ? Told : NotTold);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), Told);
  std::ifstream in(Path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), kept);
}

TEST_F(JournalKeeperTest, WithoutAPathNoJournalIsKept) {
  SetJournalPath("");
  Start();
  MateAsWhite();
  Settle();
  TPlayerRating rating;
  EXPECT_FALSE(JournalRating(rating));
  EXPECT_FALSE(fs::exists(Path));
  System->Command(CmdSuggestLevel);
  EXPECT_EQ(LastBox()->Caption, "Suggest a level");
  EXPECT_EQ(LastBox()->Text, "No journal is kept, so there is no rating to go by.");
  System->HelpWindowShows = true;
  System->Command(CmdHelp);
  EXPECT_EQ(System->HelpNotes, std::vector<std::string>{""});
  EXPECT_EQ(App->ChosenLevel, 1800);
}

// Three wins against 2300 rate the player near 2233 (tests/game's worked
// cases): the nearest level is chosen, at once between games and for the
// next game during one.
TEST_F(JournalKeeperTest, SuggestALevelChoosesTheLevelNearestThePlayersRating) {
  fs::create_directories(Folder / "zorvi");
  std::ofstream out(Path, std::ios::binary);
  for (int i = 0; i < 3; ++i) out << "[White \"Human\"]\n[Black \"Zorvi 2300\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
  out.close();
  Start();
  Settle();
  TPlayerRating rating;
  ASSERT_TRUE(JournalRating(rating));
  ASSERT_EQ(rating.Games, 3);
  const int level = SuggestedLevel(rating);
  ASSERT_NE(level, 1800);
  // The help page's level section shows the rating.
  System->HelpWindowShows = true;
  System->Command(CmdHelp);
  ASSERT_FALSE(System->HelpNotes.empty());
  EXPECT_EQ(System->HelpNotes.back(), "Your rating: " + RatingText(rating) + ", based on 3 games");
  Play("e2e4");
  System->Command(CmdSuggestLevel);
  EXPECT_EQ(LastBox()->Text, YourRatingLine(rating) + ".\r\nThe next game is played at level " + std::to_string(level) +
                                 ", rated " + std::to_string(LevelRating(level)) + ".");
  EXPECT_EQ(App->ChosenLevel, 1800);
  ResetGame();
  EXPECT_EQ(App->ChosenLevel, level);
  EXPECT_EQ(App->BlackName, "Zorvi " + std::to_string(level));

  App->ChosenLevel = 1000;
  System->Command(CmdSuggestLevel);
  EXPECT_EQ(LastBox()->Text.find(YourRatingLine(rating) + ".\r\nThe game is played at level "), 0u);
  EXPECT_EQ(App->ChosenLevel, level);
  EXPECT_EQ(App->BlackName, "Zorvi " + std::to_string(level));
}

}  // namespace
