#include <gtest/gtest.h>

#include "eval/king_terms.h"
#include "eval/pawn_structure.h"
#include "tests/eval/term_context.h"

namespace {

TDelta SafetyDelta(TTermSetup& t) {
  return DeltaOf(t.Context, [&](TEvalContext& c) { KingSafetyTerm(c, t.Info); });
}

// The black king sits behind f7, g7, h7 (no penalty) unless stated.
TEST_F(EvalTest, ShelterPenaltyOfTheWhiteKing) {
  struct TCase {
    const char* Fen;
    int32_t Mg, BlackAttack;
  };
  const TCase cases[] = {
      {"6k1/5ppp/8/8/8/8/8/6K1 w - - 0 1", -136, 136 >> 5},  // 62 + 30 + 30 + (30 * 30 >> 6)
      {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 0, 0},         // qualities 4, 4, 4
      {"6k1/5ppp/8/8/8/5PPP/8/6K1 w - - 0 1", -36, 1},       // all on rank 3: 12 + 15 + 8 + (8 * 15 >> 6)
      {"6k1/5ppp/8/8/8/8/8/7K w - - 0 1", -(30 + 62), 2},    // h1: the file beside the board is 4
      {"6k1/5ppp/8/8/8/8/6PP/7K w - - 0 1", 0, 0},
      {"6k1/5ppp/8/8/8/8/PPP5/2K5 w - - 0 1", -30, 0},  // c1: d-file open on the centre side
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, false);
    const TDelta d = SafetyDelta(t);
    EXPECT_EQ(d.Mg, c.Mg) << c.Fen;
    EXPECT_EQ(d.BlackAttack, c.BlackAttack) << c.Fen;
    EXPECT_EQ(d.WhiteAttack, 0) << c.Fen;
  }
}

TEST_F(EvalTest, CastlingRightsReplaceTheShelterOnTheKingSide) {
  TTermSetup start = SetUpTerms("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false);
  EXPECT_EQ(SafetyDelta(start).Mg, 0);  // -30 and +30

  TTermSetup g1 = SetUpTerms("6k1/5ppp/8/8/8/8/8/6K1 w - - 0 1", false);
  g1.Context.CastleRights = WhiteShortRight;
  EXPECT_EQ(SafetyDelta(g1).Mg, -30);

  // No castling test on the queen side.
  TTermSetup c1 = SetUpTerms("6k1/5ppp/8/8/8/8/PPP5/2K5 w - - 0 1", false);
  c1.Context.CastleRights = WhiteShortRight | WhiteLongRight;
  EXPECT_EQ(SafetyDelta(c1).Mg, -30);
}

TEST_F(EvalTest, EnemyPawnOnTheThirdRankAddsThree) {
  // g3 black pawn: +3; shelter f 4, g 0, h 4: 62 (+1). Black: h-file empty, 30.
  TTermSetup t = SetUpTerms("6k1/5pp1/8/8/8/6p1/5P1P/6K1 w - - 0 1", false);
  const TDelta d = SafetyDelta(t);
  EXPECT_EQ(d.Mg, -62 + 30);
  EXPECT_EQ(d.BlackAttack, 3 + (62 >> 5));
  EXPECT_EQ(d.WhiteAttack, 0);
}

TEST_F(EvalTest, PawnStormNeedsOppositeWingsAndARookEach) {
  // White king g1, Black king c8: White's queen-side counter 10 (no pawns),
  // Black's king-side counter 6 (h7 at home, g and f missing).
  TTermSetup none = SetUpTerms("2k5/ppp4p/8/8/8/8/5PPP/6K1 w - - 0 1", false);
  TTermSetup both = none, one = none;
  both.Context.WhiteRookSq = A1;
  both.Context.BlackRookSq = A8;
  one.Context.WhiteRookSq = A1;
  const TDelta n = SafetyDelta(none), b = SafetyDelta(both), o = SafetyDelta(one);
  EXPECT_EQ(b.Mg - n.Mg, 3 * (10 - 6));
  EXPECT_EQ(b.WhiteAttack - n.WhiteAttack, 10);
  EXPECT_EQ(b.BlackAttack - n.BlackAttack, 6);
  EXPECT_EQ(o.Mg, n.Mg);
  EXPECT_EQ(o.WhiteAttack, n.WhiteAttack);
}

// Shelter quality 0..4 of file g (-1 and 8 lie beside the board: 4), read
// square by square: the nearer the side's first pawn to its second rank,
// the better.
template <Colour C>
int ShelterFromSquares(const uint8_t* sq, int g) {
  using S = Side<C>;
  constexpr int Up = S::Up;
  constexpr int Second = S::IsWhite ? A2 : A7;
  const uint8_t home = sq[Second + g];
  if (home == S::OwnPawn || home == OffBoard) return 4;
  if (sq[Second + Up + g] == S::OwnPawn) return 3;
  if (sq[Second + 2 * Up + g] == S::OwnPawn) return 2;
  if (sq[Second + 3 * Up + g] == S::OwnPawn) return 1;
  return 0;
}

TEST_F(EvalTest, ShelterWordsReadTheFirstMatchingRank) {
  const TPosition p = Position("4k3/p7/1p6/2p5/3p4/8/8/4K3 w - - 0 1");
  TPawnInfo info{};
  ComputePawnInfo(p.Board, info);
  const int expected[8] = {4, 3, 2, 1, 0, 0, 0, 0};
  for (int g = 0; g < 8; ++g) EXPECT_EQ(ShelterField(info.BlackShelter, g), expected[g]) << g;
  EXPECT_EQ(ShelterField(info.BlackShelter, -1), 4);
  EXPECT_EQ(ShelterField(info.WhiteShelter, 8), 4);
  EXPECT_EQ(ShelterField(info.WhiteShelter, 3), 0);
}

// The pawn summary's shelter words and third-rank bits say what the squares
// say, file by file.
TEST_F(EvalTest, SummaryShelterAgreesWithTheSquares) {
  const char* const fens[] = {
      "4k3/p7/1p6/2p5/3p4/8/8/4K3 w - - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "6k1/5p1p/4P1P1/8/8/p1p5/1P1P3P/6K1 w - - 0 1",
      "4k3/8/P6P/8/8/p6p/8/4K3 w - - 0 1",
      "4k3/3pp3/8/4P3/3p4/8/3PP3/4K3 b - - 0 1",
  };
  for (const char* fen : fens) {
    const TPosition p = Position(fen);
    const uint8_t* sq = p.Board.Board + BoardBase;
    TPawnInfo info{};
    ComputePawnInfo(p.Board, info);
    for (int g = -1; g <= 8; ++g) {
      EXPECT_EQ(ShelterField(info.WhiteShelter, g), ShelterFromSquares<White>(sq, g)) << fen << " " << g;
      EXPECT_EQ(ShelterField(info.BlackShelter, g), ShelterFromSquares<Black>(sq, g)) << fen << " " << g;
    }
    int32_t third = 0;
    for (int f = 0; f < 8; ++f) {
      if (sq[A3 + f] == BlackPawn) third |= ThirdRankBit(false, f >= 4);
      if (sq[A6 + f] == WhitePawn) third |= ThirdRankBit(true, f >= 4);
    }
    EXPECT_EQ(info.ThirdRankPawns, third) << fen;
  }
}

// Black has no queen, White has one; the pawns lie on the a- and c-files
// (row 0 + 2).
TEST_F(EvalTest, KingPlacementDrawsTheKingTowardsThePawns) {
  struct TCase {
    const char* Fen;
    int32_t Eg, Mg;
  };
  const TCase cases[] = {
      {"4k3/p1p5/8/8/2K5/8/P1P5/3Q4 w - - 0 1", 7 * 8, 42 - 48},
      {"4k3/p1p5/8/8/7K/8/P1P5/3Q4 w - - 0 1", 0, 42 - 22},
  };
  for (const TCase& c : cases) {
    TTermSetup t = SetUpTerms(c.Fen, true);
    const TDelta d = DeltaOf(t.Context, [&](TEvalContext& ctx) { KingPlacementTerm(ctx, t.Info); });
    EXPECT_EQ(d.Eg, c.Eg) << c.Fen;
    EXPECT_EQ(d.Mg, c.Mg) << c.Fen;
    EXPECT_EQ(d.WhiteAttack, 42 >> 5) << c.Fen;
  }
}

}  // namespace
