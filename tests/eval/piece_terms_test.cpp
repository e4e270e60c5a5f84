#include <gtest/gtest.h>

#include "eval/king_zone.h"
#include "eval/piece_terms.h"
#include "tests/eval/term_context.h"

namespace {

// Each term scores the piece on context.PieceSq for its colour.
using TTerm = void (*)(TEvalContext& context, const TPawnInfo& info);

TDelta PieceDelta(TTermSetup& t, int square, TTerm term) {
  return DeltaOf(t.Context, [&](TEvalContext& c) {
    c.PieceSq = square;
    term(c, t.Info);
  });
}

// 173 + KnightClosedBonus[0] 94 + mobility + placement 0 + 12 (narrow or
// no pawns).
TEST_F(EvalTest, KnightInTheCornerCountsItsTwoTargets) {
  struct TCase {
    const char* Fen;
    int32_t Value;
  };
  const TCase cases[] = {
      {"7k/8/8/8/8/8/8/N6K w - - 0 1", 173 + 94 + 4 + 4 + 12},    // b3, c2 empty
      {"7k/8/8/8/8/1r6/8/N6K w - - 0 1", 173 + 94 + 8 + 4 + 12},  // a black rook on b3
      {"7k/8/8/8/8/8/2P5/N6K w - - 0 1", 173 + 94 + 4 + 0 + 12},  // own pawn on c2
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, false);
    const TDelta d = PieceDelta(t, A1, KnightTerm<White>);
    EXPECT_EQ(d.Eg, c.Value) << c.Fen;
    EXPECT_EQ(d.Mg, c.Value) << c.Fen;
    EXPECT_EQ(d.WhiteAttack, 0) << c.Fen;  // both kings seven steps away
    EXPECT_EQ(d.BlackAttack, 0) << c.Fen;
  }
  TTermSetup black = SetUpTerms("n6k/8/8/8/8/8/8/7K b - - 0 1", false);
  const TDelta d = PieceDelta(black, A8, KnightTerm<Black>);
  EXPECT_EQ(d.Eg, -(173 + 94 + 4 + 4 + 12));  // c7 and b6
}

// A knight on d5 (placement 61, eight empty targets: 32, one pawn on the
// board: narrow span +12).
TEST_F(EvalTest, KnightAttackedByAPawnLosesAQuarterOfItsPlacement) {
  struct TCase {
    const char* Fen;
    int32_t Mg, Eg;
  };
  const TCase cases[] = {
      {"7k/8/4p3/3N4/8/8/8/K7 w - - 0 1", 357, 357},       // attacked from e6: 61 - 15
      {"7k/8/8/3N4/4P3/8/8/K7 w - - 0 1", 372 + 10, 372},  // defended from e4: outpost 10
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, false);
    const TDelta d = PieceDelta(t, D5, KnightTerm<White>);
    EXPECT_EQ(d.Mg, c.Mg) << c.Fen;
    EXPECT_EQ(d.Eg, c.Eg) << c.Fen;
    EXPECT_EQ(d.WhiteAttack, 1) << c.Fen;  // the black king four steps away
  }
}

TEST_F(EvalTest, BishopOnC1InTheStartPosition) {
  TTermSetup t = SetUpTerms("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false);
  const TDelta d = PieceDelta(t, C1, BishopTerm<White>);
  EXPECT_EQ(d.Mg, 316 + 0 + 78 - 100);
  EXPECT_EQ(d.Eg, 316 + 0 + 78 - 100);
  EXPECT_EQ(d.WhiteAttack, 0);
  EXPECT_EQ(d.BlackAttack, -2);  // inside its own king's zone
  EXPECT_EQ(t.Context.WhiteBishopSq, C1);
}

// a7: placement 2. Free: b8 and b6..g1 empty, mobility 111. Trapped by
// b6: only b8 counts (84), and 99 off.
TEST_F(EvalTest, BishopTrappedOnA7) {
  struct TCase {
    const char* Fen;
    int32_t Value;
  };
  const TCase cases[] = {
      {"7k/B7/8/8/8/8/8/K7 w - - 0 1", 316 + 2 + 11},
      {"7k/B7/1p6/8/8/8/8/K7 w - - 0 1", 316 + 2 - 16 - 99},
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, false);
    const TDelta d = PieceDelta(t, A7, BishopTerm<White>);
    EXPECT_EQ(d.Mg, c.Value) << c.Fen;
    EXPECT_EQ(d.Eg, c.Value) << c.Fen;
  }
  // The black twin on h2 with a white pawn on g3.
  TTermSetup black = SetUpTerms("k7/8/8/8/8/6P1/7b/K7 b - - 0 1", false);
  EXPECT_EQ(PieceDelta(black, H2, BishopTerm<Black>).Eg, -(316 + 2 - 16 - 99));
}

TEST_F(EvalTest, SecondRookLoses25) {
  TTermSetup lone = SetUpTerms("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false);
  TTermSetup second = SetUpTerms("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false);
  second.Context.WhiteRookSq = H1;  // as if a rook on h1 had been evaluated first
  const TDelta l = PieceDelta(lone, A1, RookTerm<White>);
  const TDelta s = PieceDelta(second, A1, RookTerm<White>);
  EXPECT_EQ(s.Eg, l.Eg - 25);
  EXPECT_EQ(s.Mg, l.Mg - 25);
  EXPECT_EQ(second.Context.WhiteRookSq, A1);
  EXPECT_EQ(second.Context.WhiteRook2Sq, H1);
  EXPECT_EQ(lone.Context.WhiteRook2Sq, NoSlot);
}

TEST_F(EvalTest, RookOnTheSeventhWithTheKingOnTheEighth) {
  TTermSetup eighth = SetUpTerms("6k1/R7/8/8/8/8/8/4K3 w - - 0 1", false);
  TTermSetup sixth = SetUpTerms("8/R7/6k1/8/8/8/8/4K3 w - - 0 1", false);
  const TDelta e = PieceDelta(eighth, A7, RookTerm<White>);
  const TDelta s = PieceDelta(sixth, A7, RookTerm<White>);
  EXPECT_EQ(e.Eg - s.Eg, 28);  // no black pawn on the seventh is needed
  // The black twin on the second rank with the white king on the first.
  TTermSetup black = SetUpTerms("4k3/8/8/8/8/8/r7/6K1 b - - 0 1", false);
  const TDelta b = PieceDelta(black, A2, RookTerm<Black>);
  EXPECT_EQ(b.Eg, -e.Eg);
}

TEST_F(EvalTest, KingZoneRayHalvesForPiecesAndStopsAtPawns) {
  // A rook on e1 and the black king on e5: two steps north reach the zone.
  TPosition p = Position("8/8/8/4k3/8/8/8/4RK2 b - - 0 1");
  const uint8_t code = ZoneCode(E5, E1);
  ASSERT_EQ(code, 0x21);
  struct TCase {
    uint8_t E2, E3;
    int Ray;
  };
  const TCase cases[] = {
      {Empty, Empty, 16},      {Empty, WhitePawn, 8},  // a pawn on the last square of the walk
      {BlackPawn, Empty, 0},                           // a pawn one square earlier
      {WhiteKnight, Empty, 8}, {BlackKnight, BlackPawn, 4}, {WhiteBishop, BlackQueen, 4},
  };
  for (const TCase& c : cases) {
    TChessBoard b = p.Board;
    b.At(E2) = c.E2;
    b.At(E3) = c.E3;
    EXPECT_EQ(KingZoneRay(b.Board + BoardBase, E1, code), c.Ray) << int(c.E2) << " " << int(c.E3);
  }
  EXPECT_EQ(KingZoneRay(p.Board.Board + BoardBase, E1, 0), 0);
}

TEST_F(EvalTest, KingZoneTableDescribesTheLineIntoTheZone) {
  EXPECT_EQ(ZoneCode(E5, E5), InZone);
  EXPECT_EQ(ZoneCode(E5, G7), InZone);
  EXPECT_EQ(ZoneCode(H8, A1), 0x58);  // five steps north-east reach f6
  EXPECT_EQ(ZoneCode(A1, H8), 0x57);
  EXPECT_EQ(ZoneCode(E8, C1), 0x00);
  EXPECT_EQ(ZoneCode(E1, A4), 0x25);  // two steps south-east: b3, c2
}

TEST_F(EvalTest, QueenBesideTheEnemyKing) {
  struct TCase {
    const char* Fen;
    int Square;
    int32_t Mg, Eg;
  };
  const TCase cases[] = {
      // f6 next to g7: 1036 - 1 - 0 - 50 (only piece) + 25; placement 16.
      {"8/6k1/5Q2/8/8/8/8/5K2 b - - 0 1", F6, 1010 + 8, 1010 + 32},
      // e6 two steps away: 1036 - 2 - 1 - 50; placement 18.
      {"8/6k1/4Q3/8/8/8/8/5K2 w - - 0 1", E6, 983 + 9, 983 + 36},
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, false);
    const TDelta d = PieceDelta(t, c.Square, QueenTerm<White>);
    EXPECT_EQ(d.Mg, c.Mg) << c.Fen;
    EXPECT_EQ(d.Eg, c.Eg) << c.Fen;
    EXPECT_EQ(d.WhiteAttack, 16) << c.Fen;
    EXPECT_EQ(t.Context.WhiteQueenSq, c.Square);
  }
}

TEST_F(EvalTest, RookOnTheEnemyQueensFile) {
  struct TCase {
    const char* Fen;
    int32_t Mg;
  };
  const TCase cases[] = {
      {"3qk3/8/8/8/8/8/8/3RK3 w - - 0 1", 8},
      {"3qk3/8/8/8/8/8/3P4/3RK3 w - - 0 1", 8},    // only a white pawn: not closed
      {"3qk3/3p4/8/8/8/8/3P4/3RK3 w - - 0 1", 0},  // pawns of both colours
      {"4r1k1/8/8/8/8/8/8/4Q1K1 w - - 0 1", -8},
      {"3qk3/8/8/8/8/8/8/2R1K2R w - - 0 1", 0},
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, true);
    EXPECT_EQ(DeltaOf(t.Context, [&](TEvalContext& ctx) { RookQueenFileTerm(ctx, t.Info); }).Mg, c.Mg) << c.Fen;
  }
}

}  // namespace
