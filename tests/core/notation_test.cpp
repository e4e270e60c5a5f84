#include "core/notation.h"

#include "test_position.h"

namespace {

std::string San(const char* fen, const char* coord) {
  const TPosition p = Position(fen);
  return SanOfMove(p.Board, TMove(ParseCoordMove(coord)), p.Black);
}

}  // namespace

TEST(Notation, San) {
  struct {
    const char* Fen;
    const char* Move;
    const char* San;
  } cases[] = {
      {StartFen, "g1f3", "Nf3"},
      {StartFen, "e2e4", "e4"},
      {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
      {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3d2", "Nfd2"},
      {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "a1a2", "R1a2"},
      {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "a3a2", "R3a2"},
      // Three queens: h4 shares a rank with e4 and a file with h1, so h4 and h1
      // show file and rank.
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h4e1", "Qh4e1"},
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "e4e1", "Qee1"},
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h1e1", "Qh1e1"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
      {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8n", "exd8=N"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
      {"7k/8/5K2/8/8/8/8/6Q1 w - - 0 1", "g1g6", "Qg6="},
      {"4k3/8/8/8/8/8/4q3/4K3 w - - 0 1", "e1e2", "Kxe2"},
      // In check, the blocking rivals count.
      {"r1b2rk1/pp1pqppp/2n1pn2/6B1/1bP1N3/1Q3N2/PP2PPPP/3RKB1R w K - 4 10", "f3d2", "Nfd2"},
      {"r1b2rk1/pp1pqppp/2n1pn2/6B1/1bP1N3/1Q3N2/PP2PPPP/3RKB1R w K - 4 10", "e4d2", "Ned2"},
      {"3Q4/6pp/3bk3/1p3p2/3R1P2/8/Pq3K1P/3R4 w - - 0 36", "d4d2", "R4d2"},
      // In check: the queen's first move does not help, its capture does.
      {"1nbqkbnr/pppppppp/8/8/8/8/PPPQP1PP/NBrKNBQR w - - 0 1", "d2c1", "Qxc1"},
  };
  for (const auto& c : cases) EXPECT_EQ(San(c.Fen, c.Move), c.San) << c.Fen << " " << c.Move;
  EXPECT_EQ(SanOfMove(Position(StartFen).Board, NoMove, false), "");
  EXPECT_EQ(SanOfMove(Position(StartFen).Board, E3 * 128 + E4, false), "");  // empty origin
  // Words that are no move of the position give no text and touch nothing.
  EXPECT_EQ(San("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2f1"), "");  // a pawn backwards
  EXPECT_EQ(San("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e5"), "");
  EXPECT_EQ(San("4k3/8/8/8/8/8/8/R3K2R w - - 0 1", "e1g1"), "");  // castling without the right
  // A man of the side not to move: legal for its own side, no move here.
  EXPECT_EQ(San("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e2e3"), "");
  // Black to move in check from the queen on e5: the queen takes no king.
  EXPECT_EQ(San("rnbq1bnr/ppppkppp/8/4Q3/8/4P3/PPPP1PPP/RNB1KBNR b - - 0 4", "e5e7"), "");
}

TEST(Notation, Lines) {
  // NoMove ends the line and adds no text of its own.
  const TMove line[] = {TMove(E2 * 128 + E4), TMove(E7 * 128 + E5), TMove(G1 * 128 + F3), NoMove};
  EXPECT_EQ(SanLine(Position(StartFen).Board, line), " e4 e5. Nf3");
  EXPECT_EQ(LongLineText(line), " e2e4 e7e5 g1f3");
  EXPECT_EQ(LongMoveText(TMove(E4 * 128 + D5) + MoveCapture), "e4xd5");
  EXPECT_EQ(LongMoveText(NoMove), "Null");
  EXPECT_EQ(LongMoveText(TMove(E7 * 128 + E8) + MoveQueenPromotion), "e7e8q");
  EXPECT_EQ(CoordMoveText(TMove(A7 * 128 + A8) + MoveQueenPromotion), "a7a8q");
  EXPECT_EQ(CoordMoveText(TMove(E4 * 128 + D5) + MoveCapture), "e4d5");
  EXPECT_EQ(SquareName(E4), "e4");
  EXPECT_EQ(SquareName(-1), "");
  // A square is 16 * rank + file, both from 0, so 0x08 and 120 have file 8, one past h.
  EXPECT_EQ(SquareName(0x08), "");
  EXPECT_EQ(SquareName(120), "");
}

TEST(Notation, ParseCoordMove) {
  struct {
    const char* Text;
    // e2 is 20 and e4 is 52, so e2e4 is 20 * 128 + 52 = 2612. An unknown or overlong promotion
    // suffix is dropped and the squares kept; bad squares give -1.
    int32_t Word;
  } cases[] = {
      {"e2e4", 2612},
      {"e7e8q", E7 * 128 + E8 + 0x38000},
      {"e7e8r", E7 * 128 + E8 + 0x28000},
      {"e7e8b", E7 * 128 + E8 + 0x18000},
      {"e7e8n", E7 * 128 + E8 + 0x8000},
      {"e7e8Q", E7 * 128 + E8},
      {"e7e8qq", E7 * 128 + E8},
      {"e2e", -1},
      {"E2E4", -1},
      {"e9e4", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCoordMove(c.Text), c.Word) << c.Text;
}
