// Saving the game: the file name, the record, appending, and failures that
// must leave an existing games file as it was.
#include "tests/ui/ui_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/menu.h"
#include "ui/save_pgn.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps each \r\n as stored, which the exact comparisons below rely on. A file that
// cannot be opened reads as an empty string, so a missing file shows up as a text mismatch and not
// as an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stands in for today's date so that the Event year and the Date tag in the expected record stay
// constant.
TDate FixedDate() { return {2026, 3, 7}; }

}  // namespace

// Only the last dot of the last path component counts: "games.tar.gz" loses just "gz", and the dot
// in "my.folder" is ignored. Lower-case "txt" and "pgn" are kept, any other ending here, even an
// empty one or "TXT", is replaced by "pgn", and a name without a dot gets ".pgn" added.
TEST(PgnFileName, ExtensionRules) {
  struct Case {
    const char* Chosen;
    const char* Saved;
  };
  const Case cases[] = {
      {"/home/u/MyGames", "/home/u/MyGames.pgn"},
      {"/home/u/games.txt", "/home/u/games.txt"},
      {"/home/u/games.TXT", "/home/u/games.pgn"},
      {"/home/u/games.pgn", "/home/u/games.pgn"},
      {"/home/u/games.tar.gz", "/home/u/games.tar.pgn"},
      {"/home/u/my.folder/games", "/home/u/my.folder/games.pgn"},
      {"/home/u/games.", "/home/u/games.pgn"},
      {"games.txt.bak", "games.txt.pgn"},
      {"MyGames", "MyGames.pgn"},
  };
  for (const Case& c : cases) EXPECT_EQ(PgnFileName(c.Chosen), c.Saved) << c.Chosen;
}

class SaveTest : public UiTest {
 protected:
  void SetUp() override {
    Start();
    Game().Today = FixedDate;
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    Folder = fs::temp_directory_path() / ("zorvi-save-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  void TearDown() override {
    // With an error code passed in, these calls report failure through it and do not throw, so the
    // base TearDown is still reached. Owner access comes back first because removing entries needs
    // a writable folder.
    std::error_code ignored;
    fs::permissions(Folder, fs::perms::owner_all, ignored);
    fs::remove_all(Folder, ignored);
    UiTest::TearDown();
  }
  // The answer has to be queued before the command is sent, since the command is what opens the
  // dialog that takes it.
  void Save(const std::string& path) {
    System->SaveAnswers.push_back(path);
    System->Command(CmdSavePgn);
  }
  // A save under a file-size limit, which makes the append stop part way.
  void SaveWithSizeLimit(const std::string& path, rlim_t bytes) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with "File too large" instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // without privileges.
    tight.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    Save(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  fs::path Folder;
};

TEST_F(SaveTest, RecordStartsWithAnEmptyLineAndAppends) {
  Play("e2e4 e7e5");
  Save((Folder / "MyGames").string());
  const std::string record =
      "\r\n[Event \"Training 2026\"]\r\n[Date \"2026.03.07\"]\r\n"
      "[White \"Human\"]\r\n[Black \"Zorvi 1800\"]\r\n[Result \"*\"]\r\n\r\n1. e4 e5 *\r\n";
  EXPECT_EQ(ReadAll(Folder / "MyGames.pgn"), record);
  EXPECT_TRUE(System->Boxes.empty());
  // "MyGames" and "MyGames.pgn" lead to the same file, so this second save must append. The empty
  // line at the start of each record keeps the two apart.
  Save((Folder / "MyGames.pgn").string());
  EXPECT_EQ(ReadAll(Folder / "MyGames.pgn"), record + record);
}

TEST_F(SaveTest, ResultAndNamesOfTheGame) {
  Play("f2f3 e7e5 g2g4 d8h4");
  // The Result tag takes only "0-1", while the move text ends with the whole string, comment
  // included.
  App->Result = "0-1 {Black mates}";
  App->WhiteName = "Zorvi 1800";
  App->BlackName = "Human";
  Save((Folder / "games.txt").string());
  const std::string text = ReadAll(Folder / "games.txt");
  EXPECT_NE(text.find("[White \"Zorvi 1800\"]\r\n[Black \"Human\"]\r\n[Result \"0-1\"]"), std::string::npos);
  EXPECT_NE(text.find("1. f3 e5 2. g4 Qh4# 0-1 {Black mates}\r\n"), std::string::npos);
}

TEST_F(SaveTest, CancelWritesNothing) {
  System->SaveAnswers.push_back(std::nullopt);
  System->Command(CmdSavePgn);
  EXPECT_TRUE(fs::is_empty(Folder));
  EXPECT_TRUE(System->Boxes.empty());
}

TEST_F(SaveTest, LongPathIsUsedWhole) {
  // Each round adds 41 characters, a separator and a 40-character name, so every component stays
  // short while the whole path passes 255.
  fs::path deep = Folder;
  while (deep.string().size() < 300) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  const fs::path file = deep / "MyGames.pgn";
  ASSERT_GT(file.string().size(), 255u);
  Save(file.string());
  EXPECT_TRUE(System->Boxes.empty());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(SaveTest, FailuresNameTheFileAndTheReason) {
  struct Case {
    fs::path Chosen;
    const char* Reason;
  };
  // The chosen name "folder" gains its extension before the save, so it meets this directory.
  fs::create_directories(Folder / "folder.pgn");
  const Case cases[] = {
      {Folder / "missing" / "MyGames", "No such file or directory"},
      {Folder / "folder", "It is a folder."},
  };
  for (const Case& c : cases) {
    Save(c.Chosen.string());
    ASSERT_FALSE(System->Boxes.empty());
    // Boxes from earlier rounds stay in the list, so the newest is read; its name and reason
    // differ from those of the round before.
    const TFakeBox& box = System->Boxes.back();
    EXPECT_EQ(box.Caption, "Save as PGN");
    EXPECT_NE(box.Text.find(PgnFileName(c.Chosen.string())), std::string::npos) << box.Text;
    EXPECT_NE(box.Text.find(c.Reason), std::string::npos) << box.Text;
  }
  EXPECT_FALSE(fs::exists(Folder / "missing"));
}

TEST_F(SaveTest, NoPermissionLeavesTheFileAsItWas) {
  const fs::path file = Folder / "old.pgn";
  std::ofstream(file) << "old games\r\n";
  if (::geteuid() != 0) {
    fs::permissions(file, fs::perms::owner_read);
    Save(file.string());
    ASSERT_FALSE(System->Boxes.empty());
    EXPECT_NE(System->Boxes.back().Text.find("Permission denied"), std::string::npos);
  } else {
    // Permissions do not bind root: the append is tried by an unprivileged
    // child on root's file.
    fs::permissions(Folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first, because a process that has given up root may no longer change it.
      // Exit code 3 marks a failed drop, apart from 1 for a wrong outcome, and _exit keeps the
      // child from running the parent's exit handlers.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      std::string reason;
      const bool saved = AppendWhole(file.string(), "new game", reason);
      ::_exit(!saved && reason == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(ReadAll(file), "old games\r\n");
}

TEST_F(SaveTest, FullDiskGivesANotice) {
  // Every write to this device fails as if the disk were full.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Play("e2e4");
  std::string reason;
  EXPECT_FALSE(AppendWhole("/dev/full", "some text", reason));
  EXPECT_EQ(reason, "No space left on device");
}

TEST_F(SaveTest, PartialWriteIsUndone) {
  // A file-size limit just above the old file makes the append stop part way.
  const fs::path file = Folder / "old.pgn";
  const std::string old = "\r\n[Event \"Training 2025\"]\r\n1. d4 d5 *\r\n";
  std::ofstream(file, std::ios::binary) << old;
  Play("e2e4 e7e5 g1f3 b8c6");
  // The old text is 39 bytes, so the limit is 59: 20 bytes of the new record fit, and the write
  // stops inside its Event tag.
  SaveWithSizeLimit(file.string(), old.size() + 20);
  ASSERT_FALSE(System->Boxes.empty());
  EXPECT_NE(System->Boxes.back().Text.find("File too large"), std::string::npos) << System->Boxes.back().Text;
  EXPECT_EQ(ReadAll(file), old);
}

TEST_F(SaveTest, PartialWriteIntoANewFileRemovesIt) {
  // Ten bytes fit, so the file does get created before the write fails; it must then be gone, not
  // left empty.
  SaveWithSizeLimit((Folder / "new").string(), 10);
  EXPECT_FALSE(System->Boxes.empty());
  EXPECT_FALSE(fs::exists(Folder / "new.pgn"));
}

// A save that fails part way takes back what it made and only that: a
// link the name goes through stays, with its target as it was.
TEST_F(SaveTest, AFailedSaveThroughALinkKeepsTheLink) {
  const std::string old = "\r\n[Event \"Training 2025\"]\r\n1. d4 d5 *\r\n";
  std::ofstream(Folder / "old.pgn", std::ios::binary) << old;
  fs::create_symlink("old.pgn", Folder / "to-old.pgn");
  // Appending through this link creates "missing.pgn", so the undo must remove that target and not
  // the link.
  fs::create_symlink("missing.pgn", Folder / "dangling.pgn");
  fs::create_directory(Folder / "sub");
  fs::create_symlink("../sub/made.pgn", Folder / "sub-link.pgn");
  Play("e2e4 e7e5 g1f3 b8c6");
  const struct {
    const char* Name;
    const char* Link;  // where the name still leads, "" for a plain file
  } cases[] = {{"to-old.pgn", "old.pgn"}, {"dangling.pgn", "missing.pgn"}, {"sub-link.pgn", "../sub/made.pgn"}};
  for (const auto& c : cases) {
    // Cleared so that a box from the round before cannot pass for this one's.
    System->Boxes.clear();
    SaveWithSizeLimit((Folder / c.Name).string(), old.size() + 20);
    EXPECT_FALSE(System->Boxes.empty()) << c.Name;
    // This looks at the link itself, where fs::exists would follow it. The assertion also guards
    // read_symlink, which throws on anything but a link.
    ASSERT_TRUE(fs::is_symlink(Folder / c.Name)) << c.Name;
    EXPECT_EQ(fs::read_symlink(Folder / c.Name), c.Link) << c.Name;
  }
  EXPECT_EQ(ReadAll(Folder / "old.pgn"), old);
  EXPECT_FALSE(fs::exists(Folder / "missing.pgn"));
  EXPECT_TRUE(fs::is_empty(Folder / "sub"));
}

TEST_F(SaveTest, TheDialogOpensInTheDocumentsThenWhereTheLastSaveWent) {
  Save((Folder / "MyGames").string());
  System->SaveAnswers.push_back(std::nullopt);
  System->Command(CmdSavePgn);
  System->Documents.clear();
  // With neither folder left to offer, the third dialog is given an empty one.
  App->LastSaveFolder.clear();
  System->SaveAnswers.push_back(std::nullopt);
  System->Command(CmdSavePgn);
  EXPECT_EQ(System->SaveDialogFolders, (std::vector<std::string>{"/home/user/Documents", Folder.string(), ""}));
}
