#include <gtest/gtest.h>

#include "eval/driver.h"
#include "eval/passed_pawns.h"
#include "eval/pawn_structure.h"
#include "tests/eval/eval_test_position.h"

namespace {

TPawnInfo PawnsOf(const char* fen) {
  TPawnInfo info{};
  ComputePawnInfo(Position(fen).Board, info);
  return info;
}

TEST_F(EvalTest, StartPositionPawnsCancel) {
  const TPawnInfo info = PawnsOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(info.EgScore, 0);
  EXPECT_EQ(info.MgScore, 0);
  EXPECT_EQ(info.SpanFlags, 2);
  EXPECT_EQ(info.WingInfo, 7 << 16);
  EXPECT_EQ(info.WhitePawnFiles, 0xFF);
  EXPECT_EQ(info.BlackPawnFiles, 0xFF);
  EXPECT_EQ(info.WhitePassers, 0);
  EXPECT_EQ(info.BlackPassers, 0);
  EXPECT_EQ(info.Closedness, 1);  // no rams, but pawns of both sides on d and e
  EXPECT_EQ(info.LightRams + info.DarkRams, 0);
}

// Whole-structure scores worked out pawn by pawn.
TEST_F(EvalTest, PawnScoresOfSmallStructures) {
  struct TCase {
    const char* Fen;
    int32_t EgScore, MgScore;
  };
  const TCase cases[] = {
      // a2 isolated (Eg 102 - 16, Mg 74 - 15); a3 doubled and isolated
      // (Eg 96 - 28, Mg 68 - 27); Black's b7 isolated (Eg -86, Mg -59).
      {"4k3/1p6/8/8/8/P7/P7/4K3 w - - 0 1", 68, 41},
      // e7 passed and defended from d6: 110 - 1 + (127 + 90) in the
      // endgame, 82 + 4 + 108 in the middle game; d6 passed:
      // 108 - 2 + 80 and 80 + 10 + 40.
      {"4k3/4P3/3P4/8/8/8/8/4K3 w - - 0 1", 326 + 186, 194 + 130},
      // e3 backward (Mg -20) on an open file; d4 rammed; d5 isolated.
      {"4k3/8/8/3p4/3P4/4P3/8/4K3 w - - 0 1", 100 + 100 - 84, 62 + 94 - 86},
      // d4 a candidate beside e4 (Eg +10, Mg +5), both side by side (Mg +4).
      {"4k3/8/4p3/8/3PP3/8/8/4K3 w - - 0 1", 110 + 100 - 84, 103 + 98 - 74},
  };
  for (const TCase& c : cases) {
    const TPawnInfo info = PawnsOf(c.Fen);
    EXPECT_EQ(info.EgScore, c.EgScore) << c.Fen;
    EXPECT_EQ(info.MgScore, c.MgScore) << c.Fen;
  }
}

TEST_F(EvalTest, PawnFactsOfSmallStructures) {
  const TPawnInfo info = PawnsOf("4k3/1p6/8/8/8/P7/P7/4K3 w - - 0 1");
  EXPECT_EQ(info.WhitePawnFiles, 1);
  EXPECT_EQ(info.BlackPawnFiles, 2);
  EXPECT_EQ(info.SpanFlags, 1);
  // Black queen side 6, White king side 10, Black king side 10, White
  // queen side 6, files a + b.
  EXPECT_EQ(info.WingInfo, 6 | 10 << 4 | 10 << 8 | 6 << 12 | 1 << 16);
  EXPECT_EQ(PawnsOf("4k3/4P3/3P4/8/8/8/8/4K3 w - - 0 1").WhitePassers, 43 * 64 + 52);
}

TEST_F(EvalTest, RamsAndClosednessCountFromTheWhitePawns) {
  struct TCase {
    const char* Fen;
    int32_t Closedness, LightRams, DarkRams;
  };
  const TCase cases[] = {
      {"4k3/8/8/3pp3/3PP3/8/8/4K3 w - - 0 1", 3, 1, 1},  // two centre rams: 2 becomes 3
      {"4k3/8/8/4p3/4P3/8/8/4K3 w - - 0 1", 1, 1, 0},
      {"4k3/8/4p3/3p4/3PP3/8/8/4K3 w - - 0 1", 2, 0, 1},  // pawns on d and e both sides: +1
      {"4k3/8/8/p7/P7/8/8/4K3 w - - 0 1", 0, 1, 0},       // a4 is light; not a centre file
      {"4k3/8/8/1p6/1P6/8/8/4K3 w - - 0 1", 0, 0, 1},     // b4 is dark
  };
  for (const TCase& c : cases) {
    const TPawnInfo info = PawnsOf(c.Fen);
    EXPECT_EQ(info.Closedness, c.Closedness) << c.Fen;
    EXPECT_EQ(info.LightRams, c.LightRams) << c.Fen;
    EXPECT_EQ(info.DarkRams, c.DarkRams) << c.Fen;
  }
}

TEST_F(EvalTest, PasserListsKeepTheFourMostAdvanced) {
  // White: a4, h4, b5, c6, d7 found in that order; the last four remain.
  const TPawnInfo white = PawnsOf("7k/3P4/2P5/1P6/P6P/8/8/K7 w - - 0 1");
  EXPECT_EQ(white.WhitePassers, 31 << 18 | 33 << 12 | 42 << 6 | 51);
  // Black: d2, c3, b4, a5, h5 found in that order; the first four remain.
  const TPawnInfo black = PawnsOf("k7/8/8/p6p/1p6/2p5/3p4/7K b - - 0 1");
  EXPECT_EQ(black.BlackPassers, 11 << 18 | 18 << 12 | 25 << 6 | 32);
  // Passers behind the fourth (fifth for Black) rank are scored, not listed.
  const TPawnInfo back = PawnsOf("4k3/8/8/8/8/P7/8/4K3 w - - 0 1");
  EXPECT_EQ(back.WhitePassers, 0);
  EXPECT_GT(back.EgScore, 0);
}

TEST_F(EvalTest, PawnRaceNeedsTheEnemyKingOutOfTheSquare) {
  struct TCase {
    const char* Fen;
    uint8_t Side2;
    int32_t Race;
  };
  const TCase cases[] = {
      {"4k3/8/8/P7/8/8/8/7K w - - 0 1", 1, 0},    // togo 3 is not < 4 - 1
      {"4k3/8/8/P7/8/8/8/7K w - - 0 1", 0, 600},  // 3 < 4
      {"7k/8/8/8/p7/8/8/4K3 w - - 0 1", 0, 0},    // Black's pawn, White to move
      {"7k/8/8/8/p7/8/8/4K3 w - - 0 1", 1, -600}, {"8/1K1k4/P7/8/8/8/8/8 b - - 0 1", 1, 600},  // escorted by its king
  };
  for (const TCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TPawnInfo info{};
    ComputePawnInfo(p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    EXPECT_EQ(PawnRace(ctx, Colour(c.Side2), info.WhitePassers, info.BlackPassers), c.Race) << c.Fen;
  }
}

TEST_F(EvalTest, PassedPawnTermsWeighBlockersRooksAndKings) {
  // A white passer on e6 with the kings equally far: blocked by a black
  // knight on e7 it loses p >> 2 and 15 more.
  const TPosition free = Position("8/8/k3P3/8/8/8/8/K7 w - - 0 1");
  const TPosition blocked = Position("8/4n3/k3P3/8/8/8/8/K7 w - - 0 1");
  auto passerEg = [](const TPosition& p) {
    TPawnInfo info{};
    ComputePawnInfo(p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    const int32_t before = ctx.EgScore;
    PassedPawnTerms(ctx, info);
    return ctx.EgScore - before;
  };
  const int32_t p = 80;  // PassedBonus at e6
  EXPECT_EQ(passerEg(blocked), passerEg(free) - (p >> 2) - 15);
  // A white rook behind it adds 18.
  const TPosition rook = Position("8/8/k3P3/8/8/8/8/K3R3 w - - 0 1");
  TPawnInfo info{};
  ComputePawnInfo(rook.Board, info);
  TEvalContext ctx;
  InitContext(ctx, rook.Board, info);
  MaterialAndPieceTerms(ctx, rook.Board, info);
  const int32_t before = ctx.EgScore;
  PassedPawnTerms(ctx, info);
  EXPECT_EQ(ctx.EgScore - before, passerEg(free) + 18);
}

}  // namespace
