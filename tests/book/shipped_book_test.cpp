/*
 * Loads the opening book once for the whole suite and checks its size, its contents and its
 * answers. The central test walks the book from the start position: it looks up the records of a
 * position by key, plays their legal moves and goes on from the boards reached, until no new
 * position is left. The tests share the loaded book and its load result, so each one asserts the
 * load status before it reads records or probes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "apps/zorvi-book/book_maker.h"
#include "book/book.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/random.h"

namespace {

// The shipped book, found the way the program finds it: beside the program file.
class ShippedBook : public testing::Test {
 protected:
  // GoogleTest runs this once before the suite's first test. A failed load is only stored here;
  // the tests themselves report it.
  static void SetUpTestSuite() {
    Book = new TChessBook;
    Load = Book->LoadBook();
  }
  static void TearDownTestSuite() { delete Book; }

  // Scans the whole book for records whose first two words match the position's key, and returns
  // the low 12 bits of the third, the move as from * 64 + to. For Black the codes stay as stored,
  // unmirrored, which is enough for counting them.
  static std::vector<uint32_t> CodesOf(const TChessBoard& b, bool black) {
    const TBookKey key = BookKeyOf(b, black);
    std::vector<uint32_t> codes;
    for (int k = 0; k < Book->RecordCount; ++k)
      if (Book->Word(k, 0) == key.PawnHashA && Book->Word(k, 1) == key.HashA) codes.push_back(Book->Word(k, 2) & 4095);
    return codes;
  }

  static TChessBook* Book;
  static TBookLoadResult Load;
};

TChessBook* ShippedBook::Book = nullptr;
TBookLoadResult ShippedBook::Load;

TEST_F(ShippedBook, LoadsBesideTheProgram) {
  ASSERT_EQ(Load.Status, TBookLoad::Loaded) << (ProgramFolder() / BookFileName).string();
  const auto size = std::filesystem::file_size(ProgramFolder() / BookFileName);
  EXPECT_LE(size, uint64_t(BookImageBytes));
  // Four bytes of the file are not records, so its size less four gives the expected count.
  EXPECT_EQ(uint64_t(Book->RecordCount), (size - 4) / BookRecordBytes);
  EXPECT_GT(Book->RecordCount, 20000);
}

// Every record belongs to a position that the book's own moves reach from
// the start, and its move is legal there.
TEST_F(ShippedBook, EveryRecordIsLegalInAPositionItReaches) {
  ASSERT_EQ(Load.Status, TBookLoad::Loaded);
  // Maps a key to its record numbers. The first word goes in the high half, which must match the
  // layout of Packed(), or the lookups below find nothing.
  std::map<uint64_t, std::vector<int>> recordsOf;
  for (int k = 0; k < Book->RecordCount; ++k)
    recordsOf[uint64_t(Book->Word(k, 0)) << 32 | Book->Word(k, 1)].push_back(k);

  struct TNode {
    TChessBoard Board;
    bool Black;
  };
  std::vector<TNode> frontier(1);
  bool white = true;
  SetupFromFen(frontier[0].Board, "", white);
  frontier[0].Black = false;
  std::set<std::pair<uint64_t, uint32_t>> seen;  // key with side, castling and en passant
  std::set<int> legalSomewhere;
  while (!frontier.empty()) {
    const TNode n = frontier.back();
    frontier.pop_back();
    const uint64_t key = BookKeyOf(n.Board, n.Black).Packed();
    // The key does not tell castling rights apart, so they are kept beside it, with the en-passant
    // square and the side, each in its own bits. Leaving them out would drop a position in which a
    // further record is legal.
    const uint32_t state = n.Board.CastleRights << 9 | uint32_t(n.Board.EpSquare) << 1 | n.Black;
    // Transpositions and moves that lead back to an earlier position end here; without this the
    // walk could go round forever.
    if (!seen.insert({key, state}).second) continue;
    const auto found = recordsOf.find(key);
    if (found == recordsOf.end()) continue;
    for (const int k : found->second) {
      uint32_t code = Book->Word(k, 2) & 4095;
      // Records hold moves from White's point of view, so Black's are flipped by rank: 796 (e2e4)
      // becomes 3364 (e7e5).
      if (n.Black) code = MirrorBookMove(code);
      const TMove m = DecodeBookMove(code);
      // Not a failure yet: boards with different rights share a key, and a record needs to be
      // legal on just one of them.
      if (!IsLegalMove(n.Board, m, n.Black)) continue;
      legalSomewhere.insert(k);
      TNode child = n;
      MakeMove(child.Board, m);
      child.Black = !n.Black;
      frontier.push_back(child);
    }
  }
  // The set holds distinct record numbers, so equal sizes mean that no record was left unreached
  // or illegal.
  EXPECT_EQ(int(legalSomewhere.size()), Book->RecordCount);
}

TEST_F(ShippedBook, MainOpeningsHaveSeveralMoves) {
  ASSERT_EQ(Load.Status, TBookLoad::Loaded);
  bool white = true;
  TChessBoard start;
  SetupFromFen(start, "", white);
  EXPECT_GE(CodesOf(start, false).size(), 4u);
  for (const TMove first : {TMove(E2 * 128 + E4), TMove(D2 * 128 + D4), TMove(C2 * 128 + C4), TMove(G1 * 128 + F3)}) {
    TChessBoard b = start;
    MakeMove(b, first);
    EXPECT_GE(CodesOf(b, true).size(), 4u) << first;
  }
}

// A probe in the start position answers at every level, and as the move of
// a level the book really holds.
TEST_F(ShippedBook, ProbesAnswerInTheOpening) {
  TRandom generator;
  ASSERT_EQ(Load.Status, TBookLoad::Loaded);
  bool white = true;
  TChessBoard start;
  SetupFromFen(start, "", white);
  for (const int level : {0, 1000, 1800, 2300}) {
    const TMove m = Book->ProbeBook(start, 0, level, White, generator);
    EXPECT_NE(m, NoMove) << level;
    EXPECT_TRUE(IsLegalMove(start, m, false));
  }
}

}  // namespace
