#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attack.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "eval/driver.h"
#include "eval/endings.h"
#include "eval/pawn_structure.h"
#include "tests/eval/eval_test_position.h"

namespace {

const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST_F(EvalTest, StartPositionScoresZeroForEitherSide) {
  const TPosition p = Position(Start);
  EXPECT_EQ(GamePhase(p.Board), 32);
  EXPECT_EQ(Eval(p, 0), 0);
  EXPECT_EQ(Eval(p, 1), 0);
}

TEST_F(EvalTest, PhaseCountsRooksQueensAndMaterial) {
  struct TCase {
    const char* Fen;
    int32_t Phase;
  };
  const TCase cases[] = {
      {"4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", 0},  // 8 * 585 >> 16 = 0, less 2, clamped
      {"r3k3/8/8/8/8/8/8/4K2R w - - 0 1", 2 + 4 - 2},      // half 512: 512 * 585 >> 16 = 4
      {"3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", 4 + 8 - 2},      // half 1008
  };
  for (const TCase& c : cases) EXPECT_EQ(GamePhase(Position(c.Fen).Board), c.Phase) << c.Fen;
}

// Two bare kings: KingEdge of the black king minus KingEdge of the white king.
TEST_F(EvalTest, BareKingsScoreTheKingEdgeDifference) {
  struct TCase {
    const char* Placement;
    int32_t WhiteView;
  };
  const TCase cases[] = {
      {"8/8/8/8/4K3/8/8/k7", 41 - 0},   // e4 0, a1 41
      {"K7/8/8/8/8/8/8/3k4", 31 - 41},  // a8 41, d1 31
      {"8/8/8/3k4/8/8/6K1/8", 0 - 26},  // g2 26, d5 0
  };
  for (const TCase& c : cases) {
    const std::string fen = c.Placement;
    EXPECT_EQ(Eval(Position(fen + " w - - 0 1")), c.WhiteView) << fen;
    EXPECT_EQ(Eval(Position(fen + " b - - 0 1")), -c.WhiteView) << fen;
  }
}

TEST_F(EvalTest, NoiseBonusFollowsTheColourOfTheManOnItsSquare) {
  const TPosition p = Position(Start);
  struct TCase {
    int32_t Square;
    int32_t WhiteView;
  };
  const TCase cases[] = {
      {E2, 25},   // a white pawn
      {D8, -25},  // the black queen
      {E4, 0},    // empty
      {-1, 0},    // no square
      {0x08, 0},  // not a square: never read
  };
  TestEvaluator().Noise.Bonus = 25;
  for (const TCase& c : cases) {
    TestEvaluator().Noise.Square = c.Square;
    EXPECT_EQ(Eval(p, 0), c.WhiteView) << c.Square;
    EXPECT_EQ(Eval(p, 1), -c.WhiteView) << c.Square;
  }
}

// King and one pawn against king: the recogniser's score times the sign,
// with no noise, no clamp and no few-piece correction.
TEST_F(EvalTest, KingAndPawnAgainstKingGivesTheRecognisersScore) {
  struct TCase {
    const char* Fen;
    int32_t Expected;
  };
  const TCase cases[] = {
      {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", 495},   // 185 + 310, a win
      {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", -495},  // a win for White with Black to move too
      {"k7/8/8/8/8/8/P7/K7 w - - 0 1", 5},        // (130 - 85) div 8, a draw
      {"8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", 10},    // (165 - 85) div 8, a draw
      {"8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", -475},  // a win with Black to move
      // Black's pawn, colours mirrored: the same scores for the side to move.
      {"8/8/8/8/4p3/4k3/8/4K3 b - - 0 1", 495},
      {"8/8/8/4p3/4k3/8/4K3/8 b - - 0 1", 10},
      {"8/8/8/4p3/4k3/8/4K3/8 w - - 0 1", -475},
  };
  TestEvaluator().Noise.Bonus = 40;
  for (const TCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TestEvaluator().Noise.Square = p.Board.WhiteKingSq;
    EXPECT_EQ(Eval(p), c.Expected) << c.Fen;
  }
}

TEST_F(EvalTest, LoneMinorAgainstBareKingIsLeftWithOne) {
  struct TCase {
    const char* Fen;
    int32_t Expected;
  };
  const TCase cases[] = {
      {"7k/8/8/8/8/8/8/N6K w - - 0 1", 1}, {"7k/8/8/8/8/8/8/N6K b - - 0 1", -1}, {"7k/8/8/8/8/3B4/8/7K w - - 0 1", 1},
      {"n6k/8/8/8/8/8/8/7K b - - 0 1", 1}, {"n6k/8/8/8/8/8/8/7K w - - 0 1", -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(Eval(Position(c.Fen)), c.Expected) << c.Fen;
}

TEST_F(EvalTest, FewPieceCorrectionFollowsTheImbalanceTable) {
  struct TCase {
    const char* Fen;
    int32_t Score;
    int32_t Expected;
  };
  const TCase cases[] = {
      {"7k/8/8/8/8/8/8/N6K w - - 0 1", 300, 1},  // N v none, no pawn: |score| - 1
      {"7k/8/8/8/8/8/8/N6K w - - 0 1", 0, 1},
      {"7k/7p/8/8/8/8/8/N6K w - - 0 1", 300, 300 - 220},  // one weaker pawn: r1
      {"7k/6pp/8/8/8/8/8/B6K w - - 0 1", 300, 300 - 150},
      {"7k/5ppp/8/8/8/8/8/R6K w - - 0 1", 500, 500 - 40},
      {"7k/8/8/8/8/8/8/R6K w - - 0 1", 500, 500},  // R v none, no pawn: r0 = 0
      {"7k/8/8/8/8/8/8/NN5K w - - 0 1", 500, 500 - 600},
      {"6nk/8/8/8/8/8/8/RB5K w - - 0 1", 400, 400},  // R+B v N: no row
      {"6bk/8/8/8/8/8/8/1BN4K w - - 0 1", 400, 400 - 280},
      {"6rk/8/8/8/8/8/8/1KQ5 w - - 0 1", 400, 400 - 10},
      {"6rk/p7/8/8/8/8/8/1KQ5 w - - 0 1", 400, 400 - 120},
      {"6qk/8/8/8/8/8/8/1BK1Q3 w - - 0 1", 300, 300 - 270},
      // Black the stronger side: the reduction is added.
      {"r6k/8/8/8/8/8/8/N6K w - - 0 1", -400, -400 + 120},
      {"n6k/8/8/8/8/8/8/7K w - - 0 1", -300, -1},
      // Left alone: stronger side with a pawn, four weaker pawns, no row,
      // equal piece values, more than three pieces.
      {"7k/8/8/8/8/8/P7/N6K w - - 0 1", 300, 300},
      {"7k/4pppp/8/8/8/8/8/N6K w - - 0 1", 300, 300},
      {"7k/8/8/8/8/8/8/1Q5K w - - 0 1", 900, 900},
      {"6nk/8/8/8/8/8/8/N6K w - - 0 1", 50, 50},
      {"5nnk/8/8/8/8/8/8/1NQ4K w - - 0 1", 400, 400},
  };
  for (const TCase& c : cases) {
    const TChessBoard& b = Position(c.Fen).Board;
    const int32_t pieceTotal = int32_t((b.WhiteCounts >> 24) + (b.BlackCounts >> 24));
    EXPECT_EQ(FewPieceCorrection(c.Score, b, pieceTotal), c.Expected) << c.Fen << " " << c.Score;
  }
}

TEST_F(EvalTest, BlendedScoreIsClampedBeforeTheSign) {
  const char* const placement = "7k/7p/8/8/8/8/PPPPPPPP/QQQQKQQQ";
  EXPECT_EQ(Eval(Position(std::string(placement) + " w - - 0 1")), 7000);
  EXPECT_EQ(Eval(Position(std::string(placement) + " b - - 0 1")), -7000);
  TPosition flipped = Position(std::string(placement) + " w - - 0 1");
  FlipColours(flipped.Board);
  EXPECT_EQ(Eval(flipped, 0), -7000);
  EXPECT_EQ(Eval(flipped, 1), 7000);
}

// Black has no queen; the pawn structure is symmetric, so the estimate is
// the material difference alone: 1008.
TEST_F(EvalTest, LazyExitFiresOnlyWhenTheEstimateClearsBetaBy200) {
  const TPosition p = Position("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const int32_t full = Evaluate(TestEvaluator(), p.Board, NoBound, Colour(0));
  EXPECT_NE(full, 1008);
  EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, 0, Colour(0)), 1008);
  EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, 808, Colour(0)), 1008);
  EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, 809, Colour(0)), full);
  EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, -1208, Colour(1)), -1008);
  EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, -1207, Colour(1)), -full);
}

TEST_F(EvalTest, LazyExitNeedsMaterialAndMoreThanTwoPawns) {
  // Half the material below 512, or only two pawns: always the full score.
  const char* const fens[] = {
      "4k3/pppp4/8/8/8/8/4PPPP/R3K3 w - - 0 1",
      "4k3/p7/8/8/8/8/4P3/QR2K3 w - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    EXPECT_EQ(Evaluate(TestEvaluator(), p.Board, -5000, Colour(0)),
              Evaluate(TestEvaluator(), p.Board, NoBound, Colour(0)))
        << fen;
  }
}

struct TScaleCase {
  const char* Fen;
  int32_t Scale;
};

TEST_F(EvalTest, EndingScaleOfRookAndBishopEndings) {
  const TScaleCase cases[] = {
      {"r3k3/7p/8/8/8/8/P7/4K2R w - - 0 1", 28},     // one rook each, pawns over 8 files
      {"r3k3/3p4/8/8/8/8/2P5/4K2R w - - 0 1", 24},   // pawns within four files
      {"4k3/3p4/8/8/8/8/2P5/2B1Kb2 w - - 0 1", 16},  // opposite-coloured bishops
      {"4k3/3p4/8/8/8/8/2P5/3BKb2 w - - 0 1", 0},    // bishops on the same colour
      {"k7/8/8/8/8/8/P7/2B1K3 w - - 0 1", 1},        // a-pawn, dark bishop, king in the corner
      {"k7/8/8/8/8/8/P7/3BK3 w - - 0 1", 0},         // a light bishop controls a8
      {"7k/8/8/8/8/8/7P/3BK3 w - - 0 1", 1},         // h-pawn, light bishop
      {"8/8/8/8/8/8/k6P/3BK3 w - - 0 1", 0},         // the king is not on the last two ranks
      {"2b1k3/p7/8/8/8/8/8/K7 w - - 0 1", 1},        // Black's a-pawn, light bishop
      {"4kb2/7p/8/8/8/8/8/6K1 w - - 0 1", 1},        // Black's h-pawn, dark bishop
      {"4kb2/7p/8/8/8/8/8/1K6 w - - 0 1", 0},        // the white king far from h1
  };
  for (const TScaleCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TPawnInfo info;
    EvaluatePawns(TestEvaluator().PawnCache, p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    MaterialAndPieceTerms(ctx, p.Board, info);
    EXPECT_EQ(EndingScale(ctx, p.Board, info), c.Scale) << c.Fen;
  }
}

TEST_F(EvalTest, BishopAgainstKnightWithPawnsOnSevenFilesFavoursTheBishop) {
  struct TCase {
    const char* Fen;
    int32_t EgChange;
  };
  const TCase cases[] = {
      {"4k1n1/p5p1/8/8/8/8/P5P1/2B1K3 w - - 0 1", 15},
      {"4kb2/p5p1/8/8/8/8/P5P1/2N1K3 w - - 0 1", -15},
      {"4k1n1/p7/8/8/8/8/P7/2B1K3 w - - 0 1", 0},  // one file: no bonus
  };
  for (const TCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TPawnInfo info;
    EvaluatePawns(TestEvaluator().PawnCache, p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    MaterialAndPieceTerms(ctx, p.Board, info);
    const int32_t before = ctx.EgScore;
    BishopEndingScale(ctx, info);
    EXPECT_EQ(ctx.EgScore - before, c.EgChange) << c.Fen;
  }
}

// The pawnless king, bishop and knight ending: 620 + 3 * KbnCorner at the
// bare king (mirrored along its file when the bishop is light).
TEST_F(EvalTest, BishopAndKnightDriveTheBareKingToTheBishopsCorner) {
  struct TCase {
    const char* Fen;
    int32_t WhiteView;
  };
  const TCase cases[] = {
      {"7k/8/8/8/8/8/8/2B1KN2 w - - 0 1", 620 + 3 * 56},    // dark bishop, king on h8
      {"7k/8/8/8/8/8/8/3BKN2 w - - 0 1", 620 + 3 * 2},      // light bishop, h8 read as h1
      {"8/8/8/8/8/8/8/K3k1bn b - - 0 1", -(620 + 3 * 56)},  // Black's dark bishop, king on a1
  };
  for (const TCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TPawnInfo info;
    EvaluatePawns(TestEvaluator().PawnCache, p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    MaterialAndPieceTerms(ctx, p.Board, info);
    EvaluatePawnless(ctx, p.Board);
    EXPECT_EQ(ctx.EgScore, c.WhiteView) << c.Fen;
    EXPECT_EQ(ctx.MgScore, c.WhiteView) << c.Fen;
  }
}

// The colour mirror with the other side to move is the same position seen
// from the other side. Not every term is two-sided: the ram and closedness
// counts come from the white pawns only, the piece lists run in opposite
// square orders (which decides the second-rook and previous-rook tests),
// and Black's passer list keeps the first four found. The positions below
// have no two rooks of a side on the seventh rank and at most four passers
// a side, where none of that changes the score.
TEST_F(EvalTest, ColourMirrorWithTheOtherSideToMoveScoresTheSame) {
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "2kr3r/ppp2ppp/2n5/3q4/3P4/2P2N2/P4PPP/R2QR1K1 b - - 0 14",
      "6k1/5ppp/8/3B4/8/8/5PPP/3b2K1 w - - 0 1",
      "8/5k2/8/2P5/5p2/8/4K3/8 w - - 0 1",
      "8/8/3k4/8/8/2NBK3/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1",
      "3r2k1/5ppp/8/8/1P6/8/5PPP/3R2K1 w - - 0 1",
      "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 5",
      "8/pp3k2/8/3P4/8/8/5K2/8 b - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    TChessBoard flipped = p.Board;
    FlipColours(flipped);
    for (uint8_t side = 0; side < 2; ++side)
      EXPECT_EQ(Evaluate(TestEvaluator(), flipped, NoBound, Colour(side ^ 1)),
                Evaluate(TestEvaluator(), p.Board, NoBound, Colour(side)))
          << fen << " side " << int(side);
  }
}

// The same over every position three plies below a few busy positions. The
// piece slots hold one queen and the last two rooks of a side, taken in
// list order, so positions with more of them (after promotions) are left
// out.
bool SlotsHoldEveryHeavyPiece(const TChessBoard& b) {
  auto fits = [](uint32_t counts) { return ((counts >> 16) & 15) <= 2 && ((counts >> 20) & 15) <= 1; };
  return fits(b.WhiteCounts) && fits(b.BlackCounts);
}

void WalkMirrored(const TChessBoard& b, uint8_t side, int depth, int& compared) {
  WalkTree(b, side, depth, [&](const TChessBoard& node, uint8_t toMove) {
    if (!SlotsHoldEveryHeavyPiece(node)) return true;
    TChessBoard flipped = node;
    FlipColours(flipped);
    const int32_t mirrored = Evaluate(TestEvaluator(), flipped, NoBound, Colour(toMove ^ 1));
    EXPECT_EQ(mirrored, Evaluate(TestEvaluator(), node, NoBound, Colour(toMove))) << WriteFen(node, toMove == 0);
    ++compared;
    return !::testing::Test::HasFailure();
  });
}

TEST_F(EvalTest, ColourMirrorHoldsOverSearchTrees) {
  const char* const fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "8/8/1k6/8/2PK4/8/8/8 w - - 0 1",
  };
  int compared = 0;
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    WalkMirrored(p.Board, p.Side, 3, compared);
  }
  EXPECT_GT(compared, 100000);  // the walk really ran
}

// Kings on e1 and e8 (KingEdge 31 each, seven steps apart).
TEST_F(EvalTest, PawnlessEndingsWeighKingDistanceAndEvenMaterial) {
  struct TCase {
    const char* Fen;
    int32_t DistanceTerm;
    bool Quartered;
  };
  const TCase cases[] = {
      {"1b2k3/8/8/8/8/8/8/RN2K3 w - - 0 1", -14, false},  // White ahead: its king should come closer
      {"rb2k3/8/8/8/8/8/8/RN2K3 w - - 0 1", +14, true},   // two pieces each, 16 apart
      {"rq2k3/8/8/8/8/8/8/RN2K3 w - - 0 1", +14, false},  // two each, 672 apart
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, false},
  };
  for (const TCase& c : cases) {
    const TPosition p = Position(c.Fen);
    TPawnInfo info;
    EvaluatePawns(TestEvaluator().PawnCache, p.Board, info);
    TEvalContext ctx;
    InitContext(ctx, p.Board, info);
    MaterialAndPieceTerms(ctx, p.Board, info);
    const int32_t before = ctx.EgScore + c.DistanceTerm;
    EvaluatePawnless(ctx, p.Board);
    EXPECT_EQ(ctx.EgScore, c.Quartered ? before / 4 : before) << c.Fen;
    EXPECT_EQ(ctx.MgScore, ctx.EgScore) << c.Fen;
  }
}

// Positions a game cannot reach but an outside FEN may hold: more than
// eight pawns, many queens, tripled pawns. They score inside the clamp.
TEST_F(EvalTest, UnusualPositionsScoreInsideTheClamp) {
  const char* const fens[] = {
      "4k3/8/8/8/PPPPPPP1/PPPPPPPP/8/4K3 w - - 0 1", "4k3/ppppppp1/pppppppp/8/8/8/8/R3K3 b - - 0 1",
      "qqqqkqqq/8/8/8/8/8/8/QQQQKQQQ w - - 0 1",     "4k3/4p3/4p3/4p3/4P3/4P3/4P3/4K3 w - - 0 1",
      "8/PPPPPPPP/8/3k4/8/3K4/pppppppp/8 w - - 0 1", "NNNNkNNN/8/8/8/8/8/8/BBBBKBBB w - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    for (uint8_t side = 0; side < 2; ++side) {
      const int32_t score = Eval(p, side);
      EXPECT_LE(score, 7000) << fen;
      EXPECT_GE(score, -7000) << fen;
    }
  }
}

// A list hole left by a capture is skipped like a pawn.
TEST_F(EvalTest, PieceListHolesAddNothing) {
  TPosition p = Position("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  const int32_t before = Eval(p);
  TChessBoard holed = p.Board;
  // Put a hole in front of the rook's entry: the rook must still be found.
  holed.WhitePieces[1] = holed.WhitePieces[0];
  holed.WhitePieces[0] = ListHole;
  EXPECT_EQ(Evaluate(TestEvaluator(), holed, NoBound, Colour(0)), before);
}

}  // namespace
