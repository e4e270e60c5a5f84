/*
 * Checks which files LoadBook takes as a book and that a refused or missing one leaves no records
 * behind. A test builds its file in a TScratch folder, mostly with BookBytes and RecordFor, loads
 * it into a fresh TChessBook and compares status, error text and RecordCount. Some then call
 * ProbeBook as well, to see that the loaded or emptied book also answers as the count suggests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "book/book.h"
#include "core/movegen.h"
#include "core/random.h"
#include "tests/book/book_files.h"

namespace {

std::unique_ptr<TChessBook> NewBook() { return std::make_unique<TChessBook>(); }

TEST(LoadBook, MissingFileLeavesTheBookEmpty) {
  TRandom generator;
  TScratch dir("load-missing");
  auto book = NewBook();
  // Nothing was written to the folder, so the path does not exist; that has a status of its own,
  // apart from Unreadable.
  const TBookLoadResult r = book->LoadBook(dir / "Zorvi.bok");
  EXPECT_EQ(r.Status, TBookLoad::Missing);
  EXPECT_EQ(book->RecordCount, 0);
  bool white = true;
  EXPECT_EQ(book->ProbeBook(BoardOf("", white), 0, 0, White, generator), NoMove);
}

TEST(LoadBook, ExistingButUnreadableIsReportedNotFatal) {
  TScratch dir("load-folder");
  // A folder at the book's path exists but cannot be read as a file, whatever rights the test runs
  // with.
  std::filesystem::create_directories(dir / "Zorvi.bok");
  auto book = NewBook();
  const TBookLoadResult r = book->LoadBook(dir / "Zorvi.bok");
  EXPECT_EQ(r.Status, TBookLoad::Unreadable);
  EXPECT_NE(r.Error.find("Zorvi.bok"), std::string::npos);
  EXPECT_EQ(book->RecordCount, 0);
}

TEST(LoadBook, ReloadAfterAFailureEmptiesTheBook) {
  TScratch dir("load-reload");
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  WriteBytes(dir / "a.bok", BookBytes({RecordFor(start, Code("e2", "e4"), 5)}));
  auto book = NewBook();
  ASSERT_EQ(book->LoadBook(dir / "a.bok").Status, TBookLoad::Loaded);
  ASSERT_EQ(book->RecordCount, 1);
  // The status of this second load does not matter here; the point is that the record of the first
  // load must not survive it.
  book->LoadBook(dir / "none.bok");
  EXPECT_EQ(book->RecordCount, 0);
}

// A file is a book only in the form the book maker writes: the count, then
// as many whole records, each position's side by side. Any other form is
// refused with its reason and leaves the book empty.
struct TFormCase {
  // Part of the test's name and of its folder's name, so it keeps to letters, digits and
  // underscores, as GoogleTest asks.
  const char* Name;
  int Records;          // complete records of the start position in the file
  // -1 makes BookBytes write the true count. The type is 64 bits wide so that 0xFFFFFFFF stays a
  // positive claim instead of turning into -1.
  int64_t CountWord;    // what the file claims
  int ExtraBytes;       // a partial record after them
  const char* Refusal;  // the reason given, null when the file is a book
};

class LoadForm : public testing::TestWithParam<TFormCase> {};

TEST_P(LoadForm, OnlyTheMakersFormIsABook) {
  TRandom generator;
  const TFormCase& c = GetParam();
  TScratch dir(std::string("load-form-") + c.Name);
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  // All records are the same position and move, so they lie side by side whatever their number;
  // repeated moves are no reason for a refusal.
  std::vector<TRawRecord> records(size_t(c.Records), RecordFor(start, Code("e2", "e4"), 7));
  std::vector<uint8_t> bytes = BookBytes(records, c.CountWord);
  bytes.insert(bytes.end(), size_t(c.ExtraBytes), 0xAB);
  WriteBytes(dir / "b.bok", bytes);
  auto book = NewBook();
  const TBookLoadResult r = book->LoadBook(dir / "b.bok");
  if (c.Refusal == nullptr) {
    EXPECT_EQ(r.Status, TBookLoad::Loaded) << r.Error;
    EXPECT_EQ(book->RecordCount, c.Records);
    if (c.Records > 0) {
      // Every candidate is e2-e4 and the book is never left at ply 0, so the answer is certain
      // whatever the generator draws.
      EXPECT_EQ(book->ProbeBook(start, 0, 0, White, generator), TMove(E2 * 128 + E4));
    }
    return;
  }
  EXPECT_EQ(r.Status, TBookLoad::Unreadable);
  EXPECT_EQ(r.Error, (dir / "b.bok").string() + ": not a book: " + c.Refusal);
  EXPECT_EQ(book->RecordCount, 0);
  EXPECT_EQ(book->ProbeBook(start, 0, 0, White, generator), NoMove);
}

// The size is judged before the count: partial_record has 4 + 3 * 12 + 11 = 51 bytes and is
// refused for that, not for its count word of 4, and larger_lying is refused as too large although
// its count is wrong too. claims_max shows that the count is read as unsigned. BookMaxRecords
// itself is still a book; one record more is not.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadForm,
    testing::Values(TFormCase{"true", 3, -1, 0, nullptr}, TFormCase{"no_records", 0, -1, 0, nullptr},
                    TFormCase{"full", BookMaxRecords, -1, 0, nullptr},
                    TFormCase{"claims_more", 2, 1000, 0, "its count says 1000 records, and it holds 2"},
                    TFormCase{"claims_max", 2, 0xFFFFFFFF, 0, "its count says 4294967295 records, and it holds 2"},
                    TFormCase{"claims_less", 5, 1, 0, "its count says 1 records, and it holds 5"},
                    TFormCase{"partial_record", 3, 4, 11,
                              "its size (51 bytes) is not the count and whole records of 12 bytes"},
                    TFormCase{"count_only", 0, 9, 0, "its count says 9 records, and it holds 0"},
                    TFormCase{"larger_than_a_book", BookMaxRecords + 1, -1, 0, "larger than a book of 26666 records"},
                    TFormCase{"larger_lying", 30000, 0x7FFFFFFF, 0, "larger than a book of 26666 records"}),
    [](const testing::TestParamInfo<TFormCase>& i) { return std::string(i.param.Name); });

// Positions may come in any order, as {b, a, a} shows, but once another position has begun an
// earlier one may not return. A code whose origin and target are equal is no move; the message
// counts records from 1.
TEST(LoadBook, RecordsOfAPositionApartOrWithoutAMoveAreNoBook) {
  TScratch dir("load-order");
  bool white = true;
  const TChessBoard start = BoardOf("", white), e4 = BoardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w", white);
  const TRawRecord a = RecordFor(start, Code("e2", "e4"), 5), b = RecordFor(e4, Code("d2", "d4"), 5);
  const struct {
    std::vector<TRawRecord> Records;
    const char* Refusal;
  } cases[] = {
      {{a, a, b, b}, nullptr},
      {{b, a, a}, nullptr},
      {{a, b, a}, "the records of a position are not side by side"},
      {{a, RecordFor(start, Code("e2", "e2"), 5)}, "record 2 holds no move"},
  };
  // Each pass overwrites the same file, which WriteBytes truncates first, and loads it into a new
  // book.
  for (const auto& c : cases) {
    WriteBytes(dir / "o.bok", BookBytes(c.Records));
    auto book = NewBook();
    const TBookLoadResult r = book->LoadBook(dir / "o.bok");
    EXPECT_EQ(r.Status, c.Refusal ? TBookLoad::Unreadable : TBookLoad::Loaded) << r.Error;
    if (c.Refusal) {
      EXPECT_EQ(r.Error, (dir / "o.bok").string() + ": not a book: " + c.Refusal);
    }
    EXPECT_EQ(book->RecordCount, c.Refusal ? 0 : int(c.Records.size()));
  }
}

// Files that are no book: a text, an empty file, a few bytes.
TEST(LoadBook, OtherFilesAreRefused) {
  TScratch dir("load-other");
  const std::string passwd = "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
  // The last text is 40 bytes, just the size of a count and three records, so its size alone
  // cannot give it away: its first four spaces read as the count 0x20202020. The two-byte text is
  // too short even for a count.
  for (const std::string& text : {passwd, std::string(), std::string("\xff\xff"), std::string(4 + 12 * 3, ' ')}) {
    WriteBytes(dir / "t.bok", std::vector<uint8_t>(text.begin(), text.end()));
    auto book = NewBook();
    const TBookLoadResult r = book->LoadBook(dir / "t.bok");
    EXPECT_EQ(r.Status, TBookLoad::Unreadable) << text.size();
    EXPECT_NE(r.Error.find(": not a book: "), std::string::npos) << r.Error;
    EXPECT_EQ(book->RecordCount, 0) << text.size();
  }
}

TEST(LoadBook, RandomBytesLoadAndProbeWithoutHarm) {
  TScratch dir("load-generator");
  TRandom generator(12345);
  // 400000 bytes are 4 + 33333 * 12, a whole number of records but more than the 26666 a book may
  // hold. The fixed seed gives the same bytes on each run.
  std::vector<uint8_t> bytes(400000);
  for (uint8_t& b : bytes) b = uint8_t(generator.Below(256));
  WriteBytes(dir / "r.bok", bytes);
  auto book = NewBook();
  EXPECT_EQ(book->LoadBook(dir / "r.bok").Status, TBookLoad::Unreadable);
  EXPECT_EQ(book->RecordCount, 0);
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  for (int ply = 0; ply < 8; ++ply)
    for (int side = 0; side < 2; ++side) {
      // Both sides are asked at plies 0 to 7; no move is a good answer, while a move would have to
      // be legal for the side asked.
      const TMove m = book->ProbeBook(start, ply, 1800, Colour(side), generator);
      if (m != NoMove) {
        EXPECT_TRUE(IsLegalMove(start, m, side == 1));
      }
    }
}

}  // namespace
