#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/board.h"
#include "core/fen.h"
#include "endgame/bitbases.h"
#include "endgame/recognisers.h"
#include "tests/endgame/squares.h"

namespace {

class RecogniserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UnpackBitbases()); }
  void TearDown() override { UnpackBitbases(); }
};

TChessBoard Position(const std::string& fen) {
  TChessBoard board{};
  bool whiteToMove = true;
  EXPECT_TRUE(SetupFromFen(board, fen, whiteToMove)) << fen;
  return board;
}

struct ProbeCase {
  const char* fen;  // placement only; the side to move is given apart
  uint8_t side;
  int32_t score;  // from White's point of view
  uint8_t noVerdict;
};

void ExpectProbe(const ProbeCase& c) {
  SCOPED_TRACE(std::string(c.fen) + (c.side ? " b" : " w"));
  const TChessBoard board = Position(std::string(c.fen) + (c.side ? " b - - 0 1" : " w - - 0 1"));
  ASSERT_TRUE(IsRecognisedEnding(MaterialSignature(board)));
  uint8_t noVerdict = 7;
  EXPECT_EQ(EndgameProbe(board, c.side, noVerdict), c.score);
  EXPECT_EQ(noVerdict, c.noVerdict);
}

TEST_F(RecogniserTest, PawnAgainstBareKing) {
  const ProbeCase cases[] = {
      // Ke6 Pe5 against Ke8: won either way, 185 + 310.
      {"4k3/8/4K3/4P3/8/8/8/8", 0, 495, 0},
      {"4k3/8/4K3/4P3/8/8/8/8", 1, 495, 0},
      // Ka1 Pa2 against Ka8: drawn, (130 - 85) div 8.
      {"k7/8/8/8/8/8/P7/K7", 0, 5, 0},
      {"k7/8/8/8/8/8/P7/K7", 1, 5, 0},
      // Ke5 Pe4 against Ke7: drawn with White to move, won with Black to move.
      {"8/4k3/8/4K3/4P3/8/8/8", 0, 10, 0},
      {"8/4k3/8/4K3/4P3/8/8/8", 1, 475, 0},
      // Black's pawn, colours mirrored: opposite sign, the side flipped.
      {"8/8/8/8/4p3/4k3/8/4K3", 0, -495, 0},
      {"8/8/8/8/4p3/4k3/8/4K3", 1, -495, 0},
      {"8/8/8/4p3/4k3/8/4K3/8", 1, -10, 0},
      {"8/8/8/4p3/4k3/8/4K3/8", 0, -475, 0},
      {"k7/p7/8/8/8/8/8/K7", 1, -5, 0},
      // (80 - 85) div 8 truncates towards zero.
      {"7K/8/8/8/8/k7/P7/8", 0, 0, 0},
  };
  for (const ProbeCase& c : cases) ExpectProbe(c);
}

TEST_F(RecogniserTest, PawnAgainstBareKingWithAnEmptyTableIsADraw) {
  std::memset(KpkTable, 0, sizeof KpkTable);
  ExpectProbe({"4k3/8/4K3/4P3/8/8/8/8", 0, (185 - 85) / 8, 0});
  ExpectProbe({"8/8/8/8/4p3/4k3/8/4K3", 0, (-185 + 85) / 8, 0});
}

TEST_F(RecogniserTest, QueenAgainstRook) {
  const ProbeCase cases[] = {
      // Defending king a8 with its rook h8, far from everything:
      // (0 + 72 + 36 + 0) div 4 + 390 + 0 + 2592 div 32 + 0 = 498.
      {"k6r/8/8/8/8/8/8/3QK3", 0, 498, 0},
      {"3qk3/8/8/8/8/8/8/K6R", 1, -498, 0},
      // Attacking king c6 on the rook's file: 40 + 390 + 67 + 81 + 37 - 2.
      {"k7/8/2K5/3Q4/8/8/8/2r5", 0, 613, 0},
      // The rook's side to move: no verdict.
      {"k6r/8/8/8/8/8/8/3QK3", 1, 0, 1},
      {"3qk3/8/8/8/8/8/8/K6R", 0, 0, 1},
  };
  for (const ProbeCase& c : cases) ExpectProbe(c);
}

TEST_F(RecogniserTest, QueenAgainstPawn) {
  const ProbeCase cases[] = {
      // Drawn a-pawn: v = 20 + 803 - 28 + 4 = 799, (799 - 680) div 2.
      {"7K/8/8/8/3Q4/8/p7/1k6", 0, 59, 0},
      // The attacking king close: no draw.
      {"8/8/8/8/3Q4/2K5/p7/1k6", 0, 20 + 803 - 8 + 4, 0},
      // Drawn c-pawn: v = 803, (803 - 680) div 2.
      {"7K/8/8/8/4Q3/8/2p5/3k4", 0, 61, 0},
      // The d-pawn is not in the table: about 800 for the queen.
      {"7K/8/8/8/4Q3/8/3p4/4k3", 0, 803, 0},
      // Colours mirrored: Black's queen, Black to move.
      {"1K6/P7/8/3q4/8/8/8/7k", 1, -59, 0},
      {"4K3/3P4/8/4q3/8/8/8/7k", 1, -803, 0},
      // The pawn's side to move: no verdict.
      {"7K/8/8/8/3Q4/8/p7/1k6", 1, 0, 1},
      {"1K6/P7/8/3q4/8/8/8/7k", 0, 0, 1},
  };
  for (const ProbeCase& c : cases) ExpectProbe(c);
}

TEST_F(RecogniserTest, QueenAgainstPawnWithAnEmptyTableIsNeverADraw) {
  std::memset(KqkpTable, 0, sizeof KqkpTable);
  ExpectProbe({"7K/8/8/8/3Q4/8/p7/1k6", 0, 799, 0});
}

TEST_F(RecogniserTest, OtherMaterialHasNoVerdict) {
  const char* fens[] = {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", StartFen, "4k3/8/8/8/8/8/PP6/4K3 w - - 0 1"};
  for (const char* fen : fens) {
    const TChessBoard board = Position(fen);
    uint8_t noVerdict = 0;
    EXPECT_EQ(EndgameProbe(board, 0, noVerdict), 0) << fen;
    EXPECT_EQ(noVerdict, 1) << fen;
  }
}

TEST(RecognisedEnding, TheSixSignatures) {
  for (int32_t s : {0x1, 0x10000, 0x20003F0, 0x3F00200, 0x103F0, 0x3F00001}) EXPECT_TRUE(IsRecognisedEnding(s)) << s;
  for (int32_t s : {0x0, 0x2, 0x10001, 0x3F0, 0x3F00000, 0x200, 0x20003F1, 0x1003F0, 0x3F003F0})
    EXPECT_FALSE(IsRecognisedEnding(s)) << s;
}

TEST(RecognisedEnding, SignatureIsBlackHighWhiteLow) {
  TChessBoard board{};
  board.WhiteMaterial = 1008;
  board.BlackMaterial = 512;
  EXPECT_EQ(MaterialSignature(board), 0x20003F0);
}

TEST(KqkrScoreTest, ReadsTheSixtyFourSquareArray) {
  uint8_t squares[64] = {};
  squares[Sq("a8")] = BlackKing;
  squares[Sq("h8")] = BlackRook;
  squares[Sq("d1")] = WhiteQueen;
  squares[Sq("e1")] = WhiteKing;
  EXPECT_EQ(KqkrScore(squares, 0), 498);
  EXPECT_EQ(KqkrScore(squares, 1), 0);
  // The attacking king on the rook's rank: kk = 7 at distance 4,
  // 28 + 390 + 15 + 81 + 8 - 2.
  squares[Sq("e1")] = Empty;
  squares[Sq("e8")] = WhiteKing;
  EXPECT_EQ(KqkrScore(squares, 0), 520);
  squares[Sq("a8")] = Empty;
  squares[Sq("a7")] = BlackKing;  // edge 62, king distance 4, rook 7, queen 6
  // (7 + 62 + 36 + 7) div 4 + 390 + 434 div 32 + 2232 div 32 + 15624 div 2048 - 2
  EXPECT_EQ(KqkrScore(squares, 0), 28 + 390 + 13 + 69 + 7 - 2);
  // A missing man gives no score rather than a wild read.
  squares[Sq("h8")] = Empty;
  EXPECT_EQ(KqkrScore(squares, 0), 0);
}

}  // namespace
