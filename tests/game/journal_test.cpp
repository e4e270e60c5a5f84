// The journal keeps every game: appends from two writers at once, a damaged
// file read as far as it goes and never rewritten, a full disk reported with
// the file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "game/journal.h"
#include "game/pgn_games.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"
#include "tests/game/pgn_extract.h"

namespace {

// The record holds what a careless reader would trip over: quotes inside a comment, a variation,
// and a result both in the tag and after the moves. It uses LF and ends with a single one, since
// tests compare it byte for byte with what the journal gives back. An empty id still writes the
// tag, with an empty value.
std::string Game(const std::string& id, const std::string& result = "1-0") {
  return "[Event \"Zorvi Trainer game\"]\n[White \"Human\"]\n[Black \"Zorvi 1400\"]\n[Result \"" + result +
         "\"]\n[ZorviGame \"" + id + "\"]\n\n1. e4 { a \"quoted\" note } e5 (1... c5 2. Nf3) 2. Qh5 " + result + "\n";
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // The string is written by its length, so a text of zero bytes arrives whole. The stream closes
  // on return, before a test reads the file.
  out << text;
}

// The modification time is kept beside the bytes because a rewrite with the same content would not
// show in the bytes alone.
struct TFileState {
  std::string Bytes;
  timespec Modified;
};

TFileState StateOf(const std::filesystem::path& file) {
  struct stat st {};
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {Slurp(file), st.st_mtim};
}

void ExpectUnchanged(const TFileState& before, const std::filesystem::path& file) {
  const TFileState after = StateOf(file);
  EXPECT_EQ(after.Bytes, before.Bytes);
  EXPECT_EQ(after.Modified.tv_sec, before.Modified.tv_sec);
  // Seconds alone would miss a rewrite made within the same second as the first write.
  EXPECT_EQ(after.Modified.tv_nsec, before.Modified.tv_nsec);
}

std::vector<std::string> IdsOf(const TJournalRead& read) {
  std::vector<std::string> ids;
  // A game without the tag gives an empty id, so the list has one entry for each game and keeps
  // their order.
  for (const std::string& g : read.Games) ids.push_back(TagValue(g, JournalGameTag));
  return ids;
}

TEST(Journal, AMissingJournalIsEmptyAndTheFirstAppendMakesItsFoldersPrivate) {
  TScratch dir("journal-new");
  const auto path = dir / "data/zorvi/journal.pgn";
  // Read before anything is written: a file that does not exist counts as whole and empty, not as
  // damaged.
  const TJournalRead none = ReadJournal(path);
  EXPECT_TRUE(none.Whole);
  EXPECT_TRUE(none.Games.empty());
  std::string error;
  ASSERT_TRUE(AppendToJournal(path, Game("a"), error)) << error;
  ASSERT_TRUE(AppendToJournal(path, Game("b", "0-1"), error)) << error;
  struct stat st {};
  ASSERT_EQ(stat((dir / "data/zorvi").c_str(), &st), 0);
  // The mask drops the file type bits. Both folders are missing at first, so the one in the middle
  // is checked below as well.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((dir / "data").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const TJournalRead read = ReadJournal(path);
  EXPECT_TRUE(read.Whole) << read.Problem;
  EXPECT_EQ(IdsOf(read), (std::vector<std::string>{"a", "b"}));
  // The game comes back exactly as appended, down to its last newline.
  EXPECT_EQ(read.Games[1], Game("b", "0-1"));
}

// A review appends the game again under its id: the reader keeps the last
// record, in the place of the first.
TEST(Journal, TheLastRecordOfAGameReplacesTheEarlierOnes) {
  TScratch dir("journal-ids");
  const auto path = dir / "journal.pgn";
  std::string error;
  // Game a is written twice with b between, so its place and its content can be told apart. The
  // two records with an empty id follow each other.
  for (const auto& [id, result] : {std::pair{"a", "1-0"}, {"b", "0-1"}, {"a", "1/2-1/2"}, {"", "*"}, {"", "*"}})
    ASSERT_TRUE(AppendToJournal(path, Game(id, result), error)) << error;
  const TJournalRead read = ReadJournal(path);
  // Records counts what the file holds, five here, while Games has four after the two records of a
  // become one. An empty id names no game, so those two records both stay.
  EXPECT_EQ(read.Records, 5u);
  ASSERT_EQ(IdsOf(read), (std::vector<std::string>{"a", "b", "", ""}));
  // The place is that of the first record, but the result is that of the third append.
  EXPECT_EQ(TagValue(read.Games[0], "Result"), "1/2-1/2");
}

// The trainer's records: CR LF, and a comment after the result.
TEST(Journal, ARecordWithACommentAfterItsResultIsWhole) {
  TScratch dir("journal-record");
  const auto path = dir / "journal.pgn";
  const std::string record = "\r\n[Event \"e\"]\r\n[ZorviGame \"r\"]\r\n\r\n1. f3 e5 2. g4 Qh4# 0-1 {Black mates}\r\n";
  std::string error;
  ASSERT_TRUE(AppendToJournal(path, record, error)) << error;
  // A second game follows so that a comment taken for the start of the next record would show in
  // the ids or in Whole.
  ASSERT_TRUE(AppendToJournal(path, Game("a"), error)) << error;
  const TJournalRead read = ReadJournal(path);
  EXPECT_TRUE(read.Whole) << read.Problem;
  EXPECT_EQ(IdsOf(read), (std::vector<std::string>{"r", "a"}));
  EXPECT_NE(read.Games[0].find("0-1 {Black mates}"), std::string::npos) << read.Games[0];
}

TEST(Journal, TagValuesAreUnescapedAndTakenFromTheTagsOnly) {
  // Site stands once inside a comment and once on a line after the moves. Neither is in the tag
  // section, so the lookup below must find nothing.
  const std::string game = "[White \"A \\\"B\\\" \\\\ C\"]\n[Black \"\"]\n\n1. e4 { [Site \"x\"] } *\n[Site \"y\"]\n";
  EXPECT_EQ(TagValue(game, "White"), "A \"B\" \\ C");
  // An empty value and a missing tag both give an empty string; a caller cannot tell them apart by
  // this result.
  EXPECT_EQ(TagValue(game, "Black"), "");
  EXPECT_EQ(TagValue(game, "Site"), "");
  // The name must match in full: "Whit" is only the beginning of White.
  EXPECT_EQ(TagValue(game, "Whit"), "");
  // The trainer's records begin with CR LF and end their lines so.
  EXPECT_EQ(TagValue("\r\n[Event \"e\"]\r\n[White \"w\"]\r\n\r\n1. e4 *\r\n", "White"), "w");
}

TEST(Journal, TagsAreAddedAfterTheGamesOwnWithItsLineEnds) {
  const std::vector<std::pair<std::string, std::string>> tags = {{"ZorviLevel", "1400"}, {"Note", "a \"b\" \\"}};
  EXPECT_EQ(
      WithTags("\r\n[Event \"e\"]\r\n[White \"w\"]\r\n\r\n1. e4 *\r\n", tags),
      "\r\n[Event \"e\"]\r\n[White \"w\"]\r\n[ZorviLevel \"1400\"]\r\n[Note \"a \\\"b\\\" \\\\\"]\r\n\r\n1. e4 *\r\n");
  EXPECT_EQ(WithTags("[Event \"e\"]\n\n1. e4 *\n", {{"A", "1"}}), "[Event \"e\"]\n[A \"1\"]\n\n1. e4 *\n");
  // Writing and reading undo each other, so the escaped value comes back as it was given.
  EXPECT_EQ(TagValue(WithTags("[Event \"e\"]\n\n1. e4 *\n", tags), "Note"), "a \"b\" \\");
}

// Each writer appends its games while the other does; every game of both is
// there, whole, once.
void AppendMany(const std::string& path, const std::string& writer, int games) {
  for (int i = 0; i < games; ++i) {
    std::string error;
    // A failed append is reported and the loop goes on, so one run shows how many games were
    // refused.
    if (!AppendToJournal(path, Game(writer + std::to_string(i)), error)) ADD_FAILURE() << error;
  }
}

// Checks the number of games, then each one's text, then that no id comes twice. The caller must
// have ended its writers first.
void ExpectAll(const TJournalRead& read, const std::vector<std::string>& writers, int games) {
  EXPECT_TRUE(read.Whole) << read.Problem;
  ASSERT_EQ(read.Games.size(), writers.size() * size_t(games));
  std::set<std::string> ids;
  for (const std::string& g : read.Games) {
    // The expected text is rebuilt from the id found in the game, so bytes of another writer mixed
    // into a record make the comparison fail.
    EXPECT_EQ(g, Game(TagValue(g, JournalGameTag)));
    ids.insert(TagValue(g, JournalGameTag));
  }
  EXPECT_EQ(ids.size(), read.Games.size());
}

constexpr int GamesEach = 60;

TEST(Journal, TwoProcessesAppendingAtOnceKeepEveryGame) {
  TScratch dir("journal-processes");
  const std::string path = dir / "journal.pgn";
  std::vector<pid_t> children;
  // Both children are started before either is waited for; waiting inside this loop would make
  // them append one after the other.
  for (const char* writer : {"p", "q"}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < GamesEach; ++i) {
        std::string error;
        // A gtest failure in the child would not reach the parent, so the exit status carries it.
        if (!AppendToJournal(path, Game(writer + std::to_string(i)), error)) _exit(1);
      }
      // The child must leave here, or it would go on with the parent's loop and checks. _exit also
      // skips the exit handlers and does not write out output buffered before the fork a second
      // time.
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself, so a child killed by a
    // signal fails the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectAll(ReadJournal(path), {"p", "q"}, GamesEach);
}

// Needed beside the test with processes: a POSIX record lock, for example, belongs to the whole
// process and would not keep two of its threads apart.
TEST(Journal, TwoThreadsAppendingAtOnceKeepEveryGame) {
  TScratch dir("journal-threads");
  const std::string path = dir / "journal.pgn";
  std::thread first(AppendMany, path, "s", GamesEach);
  std::thread second(AppendMany, path, "t", GamesEach);
  // Both threads must end before the journal is read and before the scratch folder goes out of
  // scope.
  first.join();
  second.join();
  ExpectAll(ReadJournal(path), {"s", "t"}, GamesEach);
}

// Name becomes part of the test's name, and Tail is what follows two good games. Tail is a
// std::string because one case is made of zero bytes, which a C string could not hold.
struct TDamage {
  const char* Name;
  std::string Tail;
};

// Endings a journal can have after a crash or an outside editor.
const TDamage Damages[] = {
    {"cut_in_the_moves", "[Event \"x\"]\n[ZorviGame \"cut\"]\n\n1. e4 e5 2. Nf"},
    {"cut_in_a_comment", "[Event \"x\"]\n[ZorviGame \"cut\"]\n\n1. e4 { the best by"},
    {"cut_in_a_variation", "[Event \"x\"]\n[ZorviGame \"cut\"]\n\n1. e4 (1. d4 d5 2. c4"},
    {"cut_in_the_tags", "[Event \"x\"]\n[Zorvi"},
    {"garbage", "\x01\x7f garbage \xff\xfe\n\n"},
    {"zero_bytes", std::string(64, '\0')},
    {"moves_without_tags", "{ a note } 1. e4 e5\n"},
    {"a_game_too_long_to_read", "[Event \"x\"]\n\n1. e4 " + std::string(MaxPgnGameBytes, 'x') + " 1-0\n"},
};

class DamagedJournal : public ::testing::TestWithParam<TDamage> {};

TEST_P(DamagedJournal, LosesNoEarlierGameIsNotRewrittenAndTakesTheNextGame) {
  TScratch dir("journal-damaged");
  const auto path = dir / "journal.pgn";
  // The blank line after each good game is there before the damage starts, so any loss of a or b
  // comes from the tail.
  Write(path, Game("a") + "\n" + Game("b") + "\n" + GetParam().Tail);
  // Taken before the read, since reading a damaged journal must not touch the file.
  const TFileState before = StateOf(path);
  const TJournalRead read = ReadJournal(path);
  EXPECT_FALSE(read.Whole);
  EXPECT_NE(read.Problem.find("kept as it is"), std::string::npos) << read.Problem;
  // The cut game has an id in some of the tails, yet it is not handed out as a game.
  EXPECT_EQ(IdsOf(read), (std::vector<std::string>{"a", "b"}));
  ExpectUnchanged(before, path);

  // A game appended after the damage is read, and the bytes before stay.
  std::string error;
  ASSERT_TRUE(AppendToJournal(path, Game("c"), error)) << error;
  // Only the old length is compared: the append may add what it needs after the damage, but must
  // leave the bytes before it.
  EXPECT_EQ(Slurp(path).compare(0, before.Bytes.size(), before.Bytes), 0);
  const TJournalRead after = ReadJournal(path);
  EXPECT_EQ(IdsOf(after), (std::vector<std::string>{"a", "b", "c"}));
  // The hard case is a tail that leaves a comment or variation open: the new game must not be read
  // as part of it.
  EXPECT_EQ(after.Games[2], Game("c"));
}

// gtest takes only letters, digits and underscores in these names, which is why the damages are
// named that way.
std::string DamageName(const ::testing::TestParamInfo<TDamage>& damage) { return damage.param.Name; }

INSTANTIATE_TEST_SUITE_P(Journal, DamagedJournal, ::testing::ValuesIn(Damages), DamageName);

// A child process with a file-size limit just above the journal's size: the
// append fails part way; it says why and the file is cut back as it was.
TEST(Journal, AFullDiskIsReportedAndTheFileIsLeftAsItWas) {
  TScratch dir("journal-full");
  const std::string path = dir / "journal.pgn";
  std::string error;
  ASSERT_TRUE(AppendToJournal(path, Game("a"), error)) << error;
  const TFileState before = StateOf(path);
  // More than 65,536 bytes, far over the 100 that the limit below leaves free, so the append
  // cannot fit.
  const std::string big = Game("b") + "{" + std::string(size_t(1) << 16, 'x') + "}\n";
  constexpr int Kept = 1, Reported = 0, OtherReason = 2;
  // The limit is set in a child so that it does not bind the rest of the test run.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process that goes over the limit. Ignored, the write fails
    // with EFBIG, and the append can clean up and report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(before.Bytes.size() + 100), rlim_t(before.Bytes.size() + 100)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(OtherReason);
    std::string why;
    if (AppendToJournal(path, big, why)) _exit(Kept);
    // The message must give both the system's reason and the path of the journal.
    _exit(why.find("File too large") != std::string::npos && why.find(path) != std::string::npos ? Reported
                                                                                                 : OtherReason);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), Reported);
  // Only the bytes are compared, because a partial write that is cut back can still change the
  // modification time.
  EXPECT_EQ(Slurp(path), before.Bytes);
  EXPECT_EQ(IdsOf(ReadJournal(path)), (std::vector<std::string>{"a"}));
}

TEST(Journal, AJournalThatCannotBeMadeIsReported) {
  TScratch dir("journal-refused");
  Write(dir / "file", "not a folder");
  std::string error;
  // A plain file stands where the journal's folder would have to be.
  EXPECT_FALSE(AppendToJournal(dir / "file/journal.pgn", Game("a"), error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
  std::filesystem::create_directory(dir / "folder.pgn");
  EXPECT_FALSE(AppendToJournal(dir / "folder.pgn", Game("a"), error));
  EXPECT_NE(error.find("folder.pgn"), std::string::npos) << error;
  // Unlike a missing journal, a path that exists but cannot be read as a file is not whole, though
  // both give no games.
  const TJournalRead read = ReadJournal(dir / "folder.pgn");
  EXPECT_FALSE(read.Whole);
  EXPECT_TRUE(read.Games.empty());
}

TEST(Journal, AReadOnlyFolderIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TScratch dir("journal-read-only");
  std::filesystem::create_directory(dir / "locked");
  // 0500 lets the owner list and enter the folder but not create a file in it.
  chmod((dir / "locked").c_str(), 0500);
  std::string error;
  EXPECT_FALSE(AppendToJournal(dir / "locked/journal.pgn", Game("a"), error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  // Write permission is given back for the cleanup. The checks above are EXPECT, so this line is
  // reached even when they fail.
  chmod((dir / "locked").c_str(), 0700);
}

// The journal is PGN for other programs too: Debian's pgn-extract reads
// every game the trainer keeps, with its tags, and says nothing against it.
TEST(Journal, PgnExtractReadsEveryGameOfTheJournal) {
  const std::filesystem::path reader = FindPgnExtract();
  ASSERT_FALSE(reader.empty()) << "pgn-extract is not installed (scripts/install-deps installs it)";
  TScratch dir("journal-pgn-extract");
  const auto path = dir / "journal.pgn";
  // All four games get this same id, so the journal reader will merge them while the file keeps
  // each record.
  const std::vector<std::pair<std::string, std::string>> tags = {{JournalGameTag, "20270104T230000Z-1-1"},
                                                                 {JournalLevelTag, "1800"},
                                                                 {JournalColourTag, "White"},
                                                                 {JournalHintsTag, "2"}};
  int kept = 0;
  for (const char* moves : {ScholarsMate, FoolsMate, TenMoveStalemate, RuyLopez}) {
    auto z = NewController();
    ASSERT_TRUE(z->PlayMoveList(moves));
    std::string error;
    ASSERT_TRUE(AppendToJournal(path, WithTags(z->GameRecordText("Human", "Zorvi 1800", z->GameResult()), tags), error))
        << error;
    ++kept;
  }
  std::string error;
  ASSERT_TRUE(AppendToJournal(path, Game("plain"), error)) << error;
  ++kept;
  ASSERT_EQ(ReadJournal(path).Games.size(), 2u);  // the four trainer's games share an id
  const auto log = dir / "errors.txt";
  const auto copy = dir / "read.pgn";
  // -s drops the progress output, -l names the file for complaints and -o the file for the games
  // read.
  const std::string command = reader.string() + " -s -l " + log.string() + " -o " + copy.string() + " " + path.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Slurp(log), "");
  const std::string read = Slurp(copy);
  size_t games = 0;
  // Counts the games by their Event tags. Five are expected, not two, since pgn-extract does not
  // merge records by ZorviGame.
  for (size_t at = read.find("[Event \""); at != std::string::npos; at = read.find("[Event \"", at + 1)) ++games;
  EXPECT_EQ(games, size_t(kept));
  EXPECT_NE(read.find("[ZorviLevel \"1800\"]"), std::string::npos) << read;
  EXPECT_NE(read.find("[PlayerColour \"White\"]"), std::string::npos);
}

}  // namespace
