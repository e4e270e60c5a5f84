// Book files that are broken in every way a file can be: loading refuses
// every one that is not in the book's form and never crashes, probes of
// many positions give a legal move or none, and the controller plays on.
#include <fstream>
#include <vector>

#include "core/attack.h"
#include "core/random.h"
#include "tests/book/book_files.h"
#include "tests/faults/engine_fixture.h"

namespace {

constexpr uint32_t LyingCount = 0xFFFFFFFF;
constexpr uint32_t NegativeCount = 0x80000000;
constexpr uint32_t FullWeight = BookMaxWeight;
constexpr int ProbeLevels[] = {0, 1000, 1650, 2300};
constexpr int GamePlies = 30;
// Fast levels: the book, not the search, is under test.
constexpr int GameLevels[] = {0, 1000, 1200, 1400};

std::vector<uint8_t> ShippedBook() {
  std::ifstream in(ProgramFolder() / BookFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records of the start position: good moves, moves of empty squares and of
// the other side's men, a move onto its own men, all of full weight.
std::vector<TRawRecord> StartRecords() {
  bool white = true;
  const TChessBoard start = BoardOf("", white);
  std::vector<TRawRecord> r;
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"e2", "e4"}, {"e4", "e5"}, {"e7", "e5"}, {"a1", "a2"}, {"d1", "h5"}, {"g1", "f3"}, {"h8", "a1"}})
    r.push_back(RecordFor(start, Code(from, to), FullWeight));
  return r;
}

struct TBookCase {
  std::string Name;
  std::vector<uint8_t> Bytes;
  int Records;  // the records the load must keep; a file of another form is refused and keeps none
};

std::vector<TBookCase> BookCases() {
  std::vector<TBookCase> cases;
  const std::vector<TRawRecord> start = StartRecords();
  const int n = int(start.size());
  cases.push_back({"moves of every kind", BookBytes(start), n});
  cases.push_back({"empty", {}, 0});
  cases.push_back({"shorter than the count", {7, 0}, 0});
  cases.push_back({"count and no records", BookBytes({}, 5), 0});
  std::vector<uint8_t> cut = BookBytes(start);
  cut.resize(4 + 3 * BookRecordBytes + 5);
  cases.push_back({"cut inside a record", cut, 0});
  cases.push_back({"lying count", BookBytes(start, LyingCount), 0});
  cases.push_back({"negative count", BookBytes(start, NegativeCount), 0});
  cases.push_back({"zero count", BookBytes(start, 0), 0});

  // More records than the image holds, all of the start position.
  std::vector<TRawRecord> many;
  for (int i = 0; i < BookMaxRecords + 5000; ++i) many.push_back(start[size_t(i) % start.size()]);
  cases.push_back({"huge", BookBytes(many, LyingCount), 0});

  std::vector<uint8_t> noise(BookImageBytes + 4096);
  TRandom generator(99);
  for (uint8_t& b : noise) b = uint8_t(generator.Below(256));
  noise[3] = 0x7F;
  cases.push_back({"noise", noise, 0});

  const std::vector<uint8_t> shipped = ShippedBook();
  if (shipped.size() > 4 + 1000 * BookRecordBytes) {
    std::vector<uint8_t> shippedCut(shipped.begin(), shipped.begin() + 4 + 1000 * BookRecordBytes + 7);
    cases.push_back({"shipped book cut short", shippedCut, 0});
    std::vector<uint8_t> padded = shipped;
    padded.resize(BookImageBytes * 2, 0xEE);
    for (int i = 0; i < 4; ++i) padded[size_t(i)] = 0xFF;
    cases.push_back({"shipped book padded with a lying count", padded, 0});
  }
  return cases;
}

// Probes of every position of a game at several levels and plies; any move
// given must be legal.
void ProbeAlong(const TZorvi& z, const std::string& name) {
  const TChessBoard& b = z.CurrentBoard();
  TRandom generator(FaultSeed);
  for (const int level : ProbeLevels)
    for (const int plies : {z.Ply(), 0, 5, 59}) {
      const TMove m = z.Book->ProbeBook(b, plies, level, z.SideToMove(), generator);
      if (m != NoMove) {
        ASSERT_TRUE(IsLegalMove(b, m, z.BlackToMove)) << name << " " << CoordMoveText(m);
      }
    }
}

class BookFault : public EngineTest {};

TEST_F(BookFault, BrokenFilesLoadSafelyAndTheGameGoesOn) {
  TScratch dir("faults-book");
  for (const TBookCase& c : BookCases()) {
    const auto path = dir / "Zorvi.bok";
    WriteBytes(path, c.Bytes);
    auto z = NewController(path);
    EXPECT_EQ(z->BookLoad.Status, c.Name == "moves of every kind" ? TBookLoad::Loaded : TBookLoad::Unreadable)
        << c.Name;
    EXPECT_EQ(z->Book->RecordCount, c.Records) << c.Name;
    for (int ply = 0; ply < GamePlies && z->GameResult().empty(); ++ply) {
      ProbeAlong(*z, c.Name);
      z->SetLevel(GameLevels[ply % 4]);
      ASSERT_EQ(PlayEngineMove(*z, 3), "") << c.Name << " ply " << ply;
    }
  }
}

// A folder where the book should be is reported and leaves no book.
TEST_F(BookFault, AFolderInsteadOfAFile) {
  TScratch dir("faults-book-folder");
  std::filesystem::create_directories(dir / "Zorvi.bok");
  auto z = NewController(dir / "Zorvi.bok");
  EXPECT_EQ(z->BookLoad.Status, TBookLoad::Unreadable);
  EXPECT_NE(z->BookLoad.Error, "");
  EXPECT_EQ(z->Book->RecordCount, 0);
  z->SetLevel(1200);
  EXPECT_EQ(PlayEngineMove(*z), "");
}

}  // namespace
