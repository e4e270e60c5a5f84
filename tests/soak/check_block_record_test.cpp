// Found by the soak: in check, a move that two men of one kind can make to
// block must show its origin, or readers of the games file cannot tell which
// man moved (pgn-extract: "Ambiguous knight move to d2").
#include <gtest/gtest.h>

#include <fstream>

#include "core/notation.h"
#include "tests/book/book_files.h"
#include "tests/game/game_fixture.h"
#include "tools/soak/pgn_check.h"

namespace {

struct TBlockCase {
  const char* Fen;  // the side to move is in check
  TMove Move;
  const char* San;
};

// Bb4+ blocked by Ne4-d2 or Nf3-d2; Qb2+ blocked by Rd4-d2 or Rd1-d2.
const TBlockCase BlockCases[] = {
    {"r1b2rk1/pp1pqppp/2n1pn2/6B1/1bP1N3/1Q3N2/PP2PPPP/3RKB1R w K - 4 10", Move(F3, D2), "Nfd2"},
    {"r1b2rk1/pp1pqppp/2n1pn2/6B1/1bP1N3/1Q3N2/PP2PPPP/3RKB1R w K - 4 10", Move(E4, D2), "Ned2"},
    {"3Q4/6pp/3bk3/1p3p2/3R1P2/8/Pq3K1P/3R4 w - - 0 36", Move(D4, D2), "R4d2"},
    {"3Q4/6pp/3bk3/1p3p2/3R1P2/8/Pq3K1P/3R4 w - - 0 36", Move(D1, D2), "R1d2"},
};

TEST(CheckBlockRecord, TheBlockingManIsNamed) {
  for (const TBlockCase& c : BlockCases) {
    bool white = true;
    const TChessBoard b = BoardOf(c.Fen, white);
    EXPECT_EQ(SanOfMove(b, c.Move, !white), c.San) << c.Fen;
  }
}

// The game in which the soak met it, read back by pgn-extract.
TEST(CheckBlockRecord, TheGameReadsBack) {
  auto z = NewController();
  ASSERT_TRUE(
      z->PlayMoveList("d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 d1b3 c7c5 d4c5 b8c6 c1g5 b4c5 g1f3 e8g8 a1d1 d8e7 "
                      "c3e4 c5b4 f3d2 c6d4"));
  TScratch dir("soak-block");
  std::ofstream(dir / "games.pgn", std::ios::binary) << z->GameRecordText("Zorvi 1500", "Zorvi 1300", "");
  const TPgnRead read = ReadGamesFile(dir / "games.pgn", dir / "read");
  EXPECT_EQ(read.Diagnostics, "");
  ASSERT_EQ(read.Games.size(), 1u);
  EXPECT_EQ(read.Games[0].size(), 20u);
}

}  // namespace
