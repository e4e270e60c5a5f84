/*
 * Writes book files byte by byte into a scratch folder, loads them with LoadBook and checks the
 * status and the number of records kept. The cases run from missing and unreadable files through
 * count words that disagree with the data to plain random bytes. Where records remain, ProbeBook
 * is asked as well, so a load counts as good only if the stored move can be found again.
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
  const TBookLoadResult r = book->LoadBook(dir / "Zorvi.bok");
  EXPECT_EQ(r.Status, TBookLoad::Missing);
  EXPECT_EQ(book->RecordCount, 0);
  bool white = true;
  EXPECT_EQ(book->ProbeBook(BoardOf("", white), 0, 0, White, generator), NoMove);
}

TEST(LoadBook, ExistingButUnreadableIsReportedNotFatal) {
  TScratch dir("load-folder");
  std::filesystem::create_directories(dir / "Zorvi.bok");
  auto book = NewBook();
  const TBookLoadResult r = book->LoadBook(dir / "Zorvi.bok");
  // A folder under the book's name exists but cannot be read as a file, so the status must differ
  // from Missing and the error must name the path.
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
  // The first load must really hold a record, or the zero after the failed load would prove
  // nothing.
  ASSERT_EQ(book->RecordCount, 1);
  book->LoadBook(dir / "none.bok");
  EXPECT_EQ(book->RecordCount, 0);
}

// The count word is believed only as far as whole records were read.
struct TCountCase {
  const char* Name;
  int Records;        // complete records in the file
  // The 64-bit type keeps a claim of 0xFFFFFFFF apart from -1, which makes BookBytes write the
  // true count.
  int64_t CountWord;  // what the file claims
  int ExtraBytes;     // a partial record after them
  int Expected;
};

class LoadCount : public testing::TestWithParam<TCountCase> {};

TEST_P(LoadCount, ScansOnlyCompleteRecordsRead) {
  TRandom generator;
  const TCountCase& c = GetParam();
  TScratch dir(std::string("load-count-") + c.Name);
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  // All records are alike, so the probe's answer does not depend on which of them is drawn.
  std::vector<TRawRecord> records(size_t(c.Records), RecordFor(start, Code("e2", "e4"), 7));
  std::vector<uint8_t> bytes = BookBytes(records, c.CountWord);
  bytes.insert(bytes.end(), size_t(c.ExtraBytes), 0xAB);
  WriteBytes(dir / "b.bok", bytes);
  auto book = NewBook();
  EXPECT_EQ(book->LoadBook(dir / "b.bok").Status, TBookLoad::Loaded);
  EXPECT_EQ(book->RecordCount, c.Expected);
  if (c.Expected > 0) {
    EXPECT_EQ(book->ProbeBook(start, 0, 0, White, generator), TMove(E2 * 128 + E4));
  }
}

// The smallest of the claimed count, the complete records read and BookMaxRecords wins. In
// partial_record the file claims four, but 11 bytes are one short of the 12 a record takes, so
// three remain.
INSTANTIATE_TEST_SUITE_P(Files, LoadCount,
                         testing::Values(TCountCase{"true", 3, -1, 0, 3}, TCountCase{"claims_more", 2, 1000, 0, 2},
                                         TCountCase{"claims_max", 2, 0xFFFFFFFF, 0, 2},
                                         TCountCase{"claims_less", 5, 1, 0, 1},
                                         TCountCase{"partial_record", 3, 4, 11, 3},
                                         TCountCase{"count_only", 0, 9, 0, 0},
                                         TCountCase{"larger_than_image", 30000, -1, 0, BookMaxRecords},
                                         TCountCase{"larger_lying", 30000, 0x7FFFFFFF, 0, BookMaxRecords}),
                         [](const testing::TestParamInfo<TCountCase>& i) { return std::string(i.param.Name); });

TEST(LoadBook, EmptyAndTinyFilesAreEmptyBooks) {
  TScratch dir("load-tiny");
  // Sizes 0 to 3 are too short even for the four-byte count word, yet such a file loads as a book
  // without records.
  for (int size = 0; size < 4; ++size) {
    WriteBytes(dir / "t.bok", std::vector<uint8_t>(size_t(size), 0xFF));
    auto book = NewBook();
    EXPECT_EQ(book->LoadBook(dir / "t.bok").Status, TBookLoad::Loaded) << size;
    EXPECT_EQ(book->RecordCount, 0) << size;
  }
}

TEST(LoadBook, RandomBytesLoadAndProbeWithoutHarm) {
  TScratch dir("load-generator");
  TRandom generator(12345);
  // After the count word these bytes make 33333 records, more than BookMaxRecords. The fixed seed
  // makes the bytes the same on each run.
  std::vector<uint8_t> bytes(400000);
  for (uint8_t& b : bytes) b = uint8_t(generator.Below(256));
  WriteBytes(dir / "r.bok", bytes);
  auto book = NewBook();
  EXPECT_EQ(book->LoadBook(dir / "r.bok").Status, TBookLoad::Loaded);
  EXPECT_LE(book->RecordCount, BookMaxRecords);
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  for (int ply = 0; ply < 8; ++ply)
    for (int side = 0; side < 2; ++side) {
      const TMove m = book->ProbeBook(start, ply, 1800, Colour(side), generator);
      // Random records may well match nothing; only a move that does come back has to be legal for
      // the side asked.
      if (m != NoMove) {
        EXPECT_TRUE(IsLegalMove(start, m, side == 1));
      }
    }
}

}  // namespace
