// The practice schedule over simulated days, and its state file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "review/practice_file.h"
#include "review/practice_schedule.h"
#include "tests/book/book_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the practice schedule over day numbers chosen by the tests, without a clock, then checks
// the file that keeps its state. A session is built from the positions, the saved state and a day;
// answering Solved or Failed moves it on, and its State must be handed to the next session for the
// results to last. Position makes a bare position whose key is also its move text, and Practise
// answers a session to its end. The file tests then check that saving merges cards into what is on
// disk and keeps lines that cannot be read.
TPracticePosition Position(const std::string& key, double badness) {
  TPracticePosition p;
  p.Key = key;
  p.MoveText = key;
  p.Badness = badness;
  return p;
}

// The keys of a session in the order it gives them, each solved or failed
// by the answer for its key (solved when not listed).
std::vector<std::string> Practise(TPracticeSession& session, const std::map<std::string, int>& failures = {}) {
  // A copy that is counted down: a key listed with 1 fails once and is solved when it comes again.
  std::map<std::string, int> left = failures;
  std::vector<std::string> shown;
  while (const TPracticePosition* p = session.Current()) {
    // The key is copied before the answer, which moves the session on.
    shown.push_back(p->Key);
    // The map makes a missing entry with 0, so keys that were not listed count as solved.
    if (left[p->Key] > 0) {
      --left[p->Key];
      session.Failed();
    } else {
      session.Solved();
    }
    if (shown.size() > 100) break;  // a session that never ends is a fault
  }
  return shown;
}

TEST(PracticeSchedule, SolvedEachTimeComesBackAfterOneThreeSevenTwentyOneThenSixtyDays) {
  const std::vector<TPracticePosition> positions = {Position("a", 0.5)};
  TPracticeState state;
  std::vector<int32_t> shownOn;
  std::vector<int32_t> boxes;
  for (int32_t day = 0; day <= 160; ++day) {
    TPracticeSession session(positions, state, day);
    // On days when nothing is due the session is empty and nothing is recorded.
    if (!Practise(session).empty()) {
      shownOn.push_back(day);
      boxes.push_back(session.State().Find("a")->Box);
    }
    // Without this every day would start from an empty state and the position would always be new.
    state = session.State();
  }
  // The gaps are 1, 3, 7, 21 and 60 days, and then 60 again, because the fifth box is the last.
  EXPECT_EQ(shownOn, (std::vector<int32_t>{0, 1, 4, 11, 32, 92, 152}));
  EXPECT_EQ(boxes, (std::vector<int32_t>{1, 2, 3, 4, 5, 5, 5}));
}

TEST(PracticeSchedule, AFailedPositionComesAgainAtTheSessionsEndAndBackToTheFirstBox) {
  const std::vector<TPracticePosition> positions = {Position("a", 0.5), Position("b", 0.9), Position("c", 0.3)};
  TPracticeState state;
  // In box 3 and solved on day 4, so due 7 days later, on day 11.
  state.Put({"a", 3, 11, TPracticeResult::Solved, 4, 3, 0});
  TPracticeSession session(positions, state, 11);
  // The due one first, then the new ones worst first; a fails once and
  // comes again after them.
  EXPECT_EQ(Practise(session, {{"a", 1}}), (std::vector<std::string>{"a", "b", "c", "a"}));
  const TPracticeCard& a = *session.State().Find("a");
  // Solved again on the day it failed: still the first box, back tomorrow.
  EXPECT_EQ(a.Box, 1);
  EXPECT_EQ(a.Due, 12);
  // The failure does not wipe the earlier count: 3 before and 1 now.
  EXPECT_EQ(a.Solved, 4);
  EXPECT_EQ(a.Failed, 1);
  // Card a was answered twice but is listed once.
  EXPECT_EQ(session.Changed().size(), 3u);

  // Failed and then left: due the same day, in the first box.
  TPracticeSession left(positions, state, 11);
  // The first session worked on its own copy, so here a is still in box 3 and comes first.
  left.Failed();
  const TPracticeCard& failed = *left.State().Find("a");
  EXPECT_EQ(failed.Box, 1);
  EXPECT_EQ(failed.Due, 11);
  EXPECT_EQ(failed.Last, TPracticeResult::Failed);
  // The failed position goes to the end of the queue, so the next one is b.
  EXPECT_EQ(left.Current()->Key, "b");
  TPracticeSession later(positions, left.State(), 11);
  EXPECT_EQ(later.Current()->Key, "a");
  // Solved the next day: up to the second box.
  TPracticeSession nextDay(positions, left.State(), 12);
  nextDay.Solved();
  EXPECT_EQ(nextDay.State().Find("a")->Box, 2);
  // A solve on a later day than the failure moves the card up as usual: box 2 waits 3 days, 12 + 3
  // = 15.
  EXPECT_EQ(nextDay.State().Find("a")->Due, 15);
}

TEST(PracticeSchedule, DueFirstByDateThenTheWorstNewOnesUpToTheLimit) {
  std::vector<TPracticePosition> positions;
  // The badness rises with the number, so the worst new ones are n5, n4 and n3.
  for (int i = 0; i < 6; ++i) positions.push_back(Position("n" + std::to_string(i), 0.1 * i));
  positions.push_back(Position("late", 0.2));
  positions.push_back(Position("later", 0.2));
  positions.push_back(Position("future", 0.2));
  TPracticeState state;
  // Put in before the card with the earlier due day, so the order of the session must come from
  // the dates and not from the order of the cards.
  state.Put({"later", 1, 8, TPracticeResult::Failed, 8, 0, 1});
  state.Put({"late", 4, 2, TPracticeResult::Solved, 1, 4, 0});
  state.Put({"future", 2, 30, TPracticeResult::Solved, 7, 2, 0});
  state.Put({"gone", 5, 1, TPracticeResult::Solved, 1, 5, 0});  // a position no longer in the journal
  // Day 10, with at most 3 new positions.
  TPracticeSession session(positions, state, 10, 3);
  const TPracticeSummary before = session.Summary();
  // Two cards whose day has come and the three new ones allowed. The card due on day 30 and the
  // one without a position are not counted.
  EXPECT_EQ(before.Due, 5);
  EXPECT_EQ(before.SolvedToday, 0);
  // One card each in boxes 1, 2, 4 and 5. The card without a position still counts in its box.
  EXPECT_EQ(std::vector<int>(before.Boxes, before.Boxes + 5), (std::vector<int>{1, 1, 0, 1, 1}));
  EXPECT_EQ(Practise(session), (std::vector<std::string>{"late", "later", "n5", "n4", "n3"}));
  const TPracticeSummary after = session.Summary();
  EXPECT_EQ(after.Due, 0);
  EXPECT_EQ(after.SolvedToday, 5);
  // The three new ones enter box 1, later moves from 1 to 2 beside future, and late moves from 4
  // to 5 beside gone.
  EXPECT_EQ(std::vector<int>(after.Boxes, after.Boxes + 5), (std::vector<int>{3, 2, 0, 0, 2}));
  EXPECT_NE(session.State().Find("gone"), nullptr);
}

TEST(PracticeSchedule, Days) {
  EXPECT_EQ(DayOfDate(1970, 1, 1), 0);
  // Days are counted from 1970-01-01: 57 years of 365 days, 14 leap days and 4 days more make
  // 20823.
  EXPECT_EQ(DayOfDate(2027, 1, 5), 20823);
  EXPECT_EQ(DayText(20823), "2027-01-05");
  EXPECT_EQ(DayText(DayOfDate(2028, 2, 29)), "2028-02-29");
  int32_t day = 0;
  EXPECT_TRUE(ParseDay("2027-03-01", day));
  EXPECT_EQ(day, DayOfDate(2027, 3, 1));
  // 2027 is no leap year and has no thirteenth month. The others break the fixed form of four, two
  // and two digits parted by dashes, one of them with the right length.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-05", "20270105xx", "", "2027-01-0a"})
    EXPECT_FALSE(ParseDay(bad, day)) << bad;
}

// A key holds spaces, which is why the fields of a line are parted by tabs.
const char* const Key = "r1b1kbnr/pppp1ppp/8/4N1q1/2BnP3/8/PPPP1PPP/RNBQK2R w KQkq - Nxf7";

TEST(PracticeFile, Lines) {
  const TPracticeCard card{Key, 3, DayOfDate(2027, 1, 12), TPracticeResult::Solved, DayOfDate(2027, 1, 5), 3, 1};
  const std::string line = PracticeLine(card);
  EXPECT_EQ(line, std::string(Key) + "\t3\t2027-01-12\tsolved\t2027-01-05\t3\t1");
  TPracticeCard back;
  ASSERT_TRUE(ParsePracticeLine(line, back));
  EXPECT_EQ(back, card);
  // Each line breaks one rule: the box must be 1 to 5, the days must exist, the result must be a
  // known word, the counts cannot be negative, the key cannot be empty and there must be exactly
  // seven fields.
  const char* const bad[] = {
      "a\t6\t2027-01-12\tsolved\t2027-01-05\t3\t1",  // no such box
      "a\t0\t2027-01-12\tsolved\t2027-01-05\t3\t1", "a\t2\t2027-02-30\tsolved\t2027-01-05\t3\t1",
      "a\t2\t2027-01-12\twon\t2027-01-05\t3\t1",    "a\t2\t2027-01-12\t-\t2027-01-05\t3\t1",
      "a\t2\t2027-01-12\tsolved\t-\t3\t1",          "a\t2\t2027-01-12\tsolved\t2027-01-05\t-3\t1",
      "a\t2\t2027-01-12\tsolved\t2027-01-05\t3",    "a\t2\t2027-01-12\tsolved\t2027-01-05\t3\t1\tx",
      "\t2\t2027-01-12\tsolved\t2027-01-05\t3\t1",  "garbage",
  };
  for (const char* text : bad) EXPECT_FALSE(ParsePracticeLine(text, back)) << text;
}

// Read as binary, so carriage returns and odd bytes are compared as they stand in the file.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(PracticeFile, ADamagedFileKeepsTheLinesItCannotRead) {
  TScratch scratch("practice-damaged");
  const fs::path path = scratch / PracticeFileName;
  const std::string good = std::string(Key) + "\t2\t2027-01-08\tsolved\t2027-01-05\t2\t0";
  const std::string kept[] = {"\x01garbage \xff", "b\t2\t2027-02-30\tsolved\t2027-01-05\t2\t0\r",
                              std::string(Key) + "\t5\t2027-03-08\tsolved\t2027-01-05\t9\t0",  // the key again
                              "c\t1\t2027-01-0"};                                              // cut short
  // The empty line in the middle is not among the kept ones, and the last line has no line break.
  Write(path, std::string(PracticeFileHeader) + "\n" + good + "\n" + kept[0] + "\n\n" + kept[1] + "\n" + kept[2] +
                  "\n" + kept[3]);
  const TPracticeFileRead read = ReadPracticeFile(path);
  // Lines that cannot be read do not make the file unreadable, so it may still be saved.
  ASSERT_TRUE(read.Whole) << read.Problem;
  ASSERT_EQ(read.State.Cards.size(), 1u);
  // Of two lines with the same key the first one counts, box 2 and not 5.
  EXPECT_EQ(read.State.Cards[0].Box, 2);
  EXPECT_EQ(read.State.Kept, (std::vector<std::string>(std::begin(kept), std::end(kept))));

  TPracticeCard solved = read.State.Cards[0];
  // Solved on its due day: up from box 2 to 3 and due 7 days later, on 2027-01-15.
  RecordSolved(solved, DayOfDate(2027, 1, 8));
  std::string error;
  ASSERT_TRUE(SavePracticeCards(path, {solved}, error)) << error;
  const std::string text = FileText(path);
  // Each kept line must end in a line break, the cut one too, or the next line written would run
  // into it.
  for (const std::string& line : kept) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  EXPECT_NE(text.find(std::string(Key) + "\t3\t2027-01-15\tsolved\t2027-01-08\t3\t0\n"), std::string::npos) << text;
  EXPECT_EQ(ReadPracticeFile(path).State.Kept.size(), 4u);
  // Nothing is left beside it but its lock.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch.Folder)) names.push_back(entry.path().filename());
  // A folder lists its entries in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"practice.tsv", "practice.tsv.lock"}));
}

TEST(PracticeFile, TwoTrainersKeepEachOthersResults) {
  TScratch scratch("practice-two");
  const fs::path path = scratch / "deeper" / PracticeFileName;  // the folder is made
  // A file that is not there yet reads as an empty state.
  EXPECT_TRUE(ReadPracticeFile(path).State.Cards.empty());
  std::string error;
  ASSERT_TRUE(SavePracticeCards(path, {{"one", 1, 5, TPracticeResult::Solved, 4, 1, 0}}, error)) << error;
  // The other trainer read the file before the first saved.
  ASSERT_TRUE(SavePracticeCards(path, {{"two", 1, 4, TPracticeResult::Failed, 4, 0, 1}}, error)) << error;
  const TPracticeFileRead read = ReadPracticeFile(path);
  ASSERT_EQ(read.State.Cards.size(), 2u);
  EXPECT_NE(read.State.Find("one"), nullptr);
  EXPECT_NE(read.State.Find("two"), nullptr);
  EXPECT_EQ(PracticePathBeside((scratch / "journal.pgn").string()), (scratch / PracticeFileName).string());
}

TEST(PracticeFile, AFileThatCannotBeReadWholeIsNeverRewritten) {
  TScratch scratch("practice-unread");
  // A folder where the file should be.
  const fs::path folder = scratch / "as-folder";
  // Makes a folder that bears the name of the file itself.
  fs::create_directories(folder / PracticeFileName);
  const TPracticeFileRead read = ReadPracticeFile(folder / PracticeFileName);
  EXPECT_FALSE(read.Whole);
  EXPECT_NE(read.Problem, "");
  std::string error;
  // Writing over something that was not read whole would lose what it holds, so the save is
  // refused.
  EXPECT_FALSE(SavePracticeCards(folder / PracticeFileName, {{"one", 1, 5, TPracticeResult::Solved, 4, 1, 0}}, error));
  EXPECT_NE(error.find("not saved"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(folder / PracticeFileName));

  // Larger than any state of ours.
  const fs::path large = scratch / "large.tsv";
  // One byte more than the limit.
  const std::string big(MaxPracticeFileBytes + 1, 'x');
  Write(large, big);
  EXPECT_FALSE(ReadPracticeFile(large).Whole);
  EXPECT_FALSE(SavePracticeCards(large, {{"one", 1, 5, TPracticeResult::Solved, 4, 1, 0}}, error));
  // The size is unchanged, so the refused save neither cut the file nor added to it.
  EXPECT_EQ(fs::file_size(large), big.size());

  // A folder that cannot be made: a file stands in its place.
  Write(scratch / "plain", "x");
  // Even with no cards to write the save must report that the folder cannot be made.
  EXPECT_FALSE(SavePracticeCards(scratch / "plain" / PracticeFileName, {}, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(FileText(scratch / "plain"), "x");
}

}  // namespace
