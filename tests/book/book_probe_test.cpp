#include <gtest/gtest.h>

#include <memory>

#include "book/book.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/random.h"
#include "tests/book/book_files.h"

namespace {

constexpr TMove E2E4 = E2 * 128 + E4;

struct TBookFixture {
  TScratch Dir{"probe"};
  std::unique_ptr<TChessBook> Book = std::make_unique<TChessBook>();
  TChessBoard Start;

  TBookFixture() {
    bool white = true;
    SetupFromFen(Start, "", white);
  }
  void Load(const std::vector<TRawRecord>& records) {
    WriteBytes(Dir / "p.bok", BookBytes(records));
    ASSERT_EQ(Book->LoadBook(Dir / "p.bok").Status, TBookLoad::Loaded);
  }
};

TEST(DecodeBookMove, SquaresWithoutFlags) {
  struct {
    uint32_t Code;
    TMove Move;
  } const cases[] = {
      {Code("e2", "e4"), E2 * 128 + E4},
      {Code("e1", "g1"), E1 * 128 + G1},
      {Code("h8", "a1"), H8 * 128 + A1},
      {Code("e2", "e4") | 0xABC000, E2 * 128 + E4},  // bits above the code are ignored
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeBookMove(c.Code), c.Move) << c.Code;
}

TEST(ProbeBook, EmptyBookAnswersNothing) {
  TRandom generator;
  TBookFixture f;
  for (const int level : {0, 1000, 2300}) EXPECT_EQ(f.Book->ProbeBook(f.Start, 0, level, White, generator), NoMove);
}

TEST(ProbeBook, UnknownPositionAnswersNothing) {
  TRandom generator;
  TBookFixture f;
  bool white = true;
  const TChessBoard other = BoardOf("4k3/8/8/8/8/8/8/4K3 w - - 0 1", white);
  f.Load({RecordFor(other, Code("e1", "e2"), 10)});
  EXPECT_EQ(f.Book->ProbeBook(f.Start, 0, 0, White, generator), NoMove);
}

// One record of weight 0: total 0, r 0, and the last candidate is taken.
TEST(ProbeBook, WeightZeroAtPlyZeroIsChosen) {
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("e2", "e4"), 0)});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TRandom generator(seed);
    EXPECT_EQ(f.Book->ProbeBook(f.Start, 0, 0, White, generator), E2E4);
  }
}

// Up to ply 4 the book is never left; after it a weight-0 move can only lose
// to the leave-book candidate, which is always last.
TEST(ProbeBook, LeavingTheBookOnlyAfterPlyFour) {
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("e2", "e4"), 0)});
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    TRandom generator(seed);
    for (int ply = 0; ply <= 4; ++ply) EXPECT_EQ(f.Book->ProbeBook(f.Start, ply, 0, White, generator), E2E4) << ply;
    for (int ply = 5; ply <= 8; ++ply) EXPECT_EQ(f.Book->ProbeBook(f.Start, ply, 0, White, generator), NoMove) << ply;
  }
}

// The first 15 matching records in file order are the candidates: with
// weights 0 the last of them is taken, never one of the five after it.
TEST(ProbeBook, OnlyTheFirstFifteenCandidates) {
  TBookFixture f;
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(f.Start, White, moves);
  ASSERT_EQ(n, 20);
  std::vector<TRawRecord> records;
  for (int i = 0; i < n; ++i) {
    const uint32_t code = uint32_t(Sq88To64[MoveOrigin(moves[i])]) * 64 + Sq88To64[MoveTarget(moves[i])];
    records.push_back(RecordFor(f.Start, code, i < BookMaxCandidates ? 0 : 1000));
  }
  f.Load(records);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TRandom generator(seed);
    EXPECT_TRUE(SameMove(f.Book->ProbeBook(f.Start, 0, 0, White, generator), moves[BookMaxCandidates - 1]));
  }
}

// Weights 1 and 3, total 4, r in 0..4: the first move wins only on r = 0.
TEST(ProbeBook, DrawFollowsTheWeights) {
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("d2", "d4"), 1), RecordFor(f.Start, Code("e2", "e4"), 3)});
  TRandom generator(777);
  int d4 = 0, e4 = 0;
  constexpr int Draws = 5000;
  for (int i = 0; i < Draws; ++i) {
    const TMove m = f.Book->ProbeBook(f.Start, 0, 0, White, generator);
    d4 += m == TMove(D2 * 128 + D4);
    e4 += m == E2E4;
  }
  EXPECT_EQ(d4 + e4, Draws);
  EXPECT_NEAR(double(d4) / Draws, 0.2, 0.03);
}

// The Black position is looked up by its colour-flipped image and the stored
// move is mirrored back: e2-e4 in the image is e7-e5 on the board.
TEST(ProbeBook, BlackToMoveGetsTheMirroredMove) {
  TRandom generator;
  TBookFixture f;
  TChessBoard afterE4 = f.Start;
  MakeMove(afterE4, E2E4);
  TChessBoard image = afterE4;
  FlipColours(image);
  f.Load({RecordFor(image, Code("e2", "e4"), 5)});
  EXPECT_EQ(f.Book->ProbeBook(afterE4, 1, 0, Black, generator), TMove(E7 * 128 + E5));
  // The same image does not answer for White.
  EXPECT_EQ(f.Book->ProbeBook(afterE4, 1, 0, White, generator), NoMove);
}

TEST(ProbeBook, HoldsTellsWhetherThePositionIsInTheBook) {
  TBookFixture f;
  TChessBoard afterE4 = f.Start;
  MakeMove(afterE4, E2E4);
  TChessBoard image = afterE4;
  FlipColours(image);
  EXPECT_FALSE(f.Book->Holds(f.Start, White));  // an empty book
  f.Load({RecordFor(f.Start, Code("e2", "e4"), 5), RecordFor(image, Code("e2", "e4"), 5)});
  EXPECT_TRUE(f.Book->Holds(f.Start, White));
  EXPECT_TRUE(f.Book->Holds(afterE4, Black));
  EXPECT_FALSE(f.Book->Holds(afterE4, White));
}

TEST(ProbeBook, IllegalStoredMoveAnswersNothing) {
  TRandom generator;
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("e2", "e5"), 5)});
  EXPECT_EQ(f.Book->ProbeBook(f.Start, 0, 0, White, generator), NoMove);
}

TEST(ProbeBook, CastlingFromTheBook) {
  TRandom generator;
  TBookFixture f;
  bool white = true;
  const TChessBoard b = BoardOf("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", white);
  f.Load({RecordFor(b, Code("e1", "g1"), 5)});
  EXPECT_EQ(f.Book->ProbeBook(b, 0, 0, White, generator), TMove(E1 * 128 + G1));
}

// The book is followed while plies < 2 * limit; limit = level / 100 + 0..5
// inside 1000..2300, else 30.
struct TLengthCase {
  int Level;
  int AlwaysPly;  // last ply that gets a move whatever the draw
  int NeverPly;   // first ply that never does
};

class BookLength : public testing::TestWithParam<TLengthCase> {};

TEST_P(BookLength, FollowsTheLevel) {
  const TLengthCase& c = GetParam();
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("e2", "e4"), 1000000)});
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    TRandom generator(seed);
    // Weight 1000000 against 3: leaving the book is too rare to matter here,
    // so a miss would be the length rule.
    EXPECT_EQ(f.Book->ProbeBook(f.Start, c.AlwaysPly, c.Level, White, generator), E2E4) << c.Level;
    EXPECT_EQ(f.Book->ProbeBook(f.Start, c.NeverPly, c.Level, White, generator), NoMove) << c.Level;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BookLength,
                         testing::Values(TLengthCase{0, 59, 60}, TLengthCase{999, 59, 60}, TLengthCase{2301, 59, 60},
                                         TLengthCase{1000, 19, 30}, TLengthCase{1800, 35, 46},
                                         TLengthCase{2300, 45, 56}),
                         [](const testing::TestParamInfo<TLengthCase>& i) {
                           return "level_" + std::to_string(i.param.Level);
                         });

// Inside 1000..2300 the length varies from probe to probe.
TEST(ProbeBook, LengthVariesAtALevel) {
  TBookFixture f;
  f.Load({RecordFor(f.Start, Code("e2", "e4"), 1000000)});
  TRandom generator(99);
  int answered = 0;
  for (int i = 0; i < 600; ++i) answered += f.Book->ProbeBook(f.Start, 25, 1000, White, generator) != NoMove;
  // limit 13, 14 or 15 of 10..15 reach ply 25: about half.
  EXPECT_GT(answered, 200);
  EXPECT_LT(answered, 400);
}

}  // namespace
