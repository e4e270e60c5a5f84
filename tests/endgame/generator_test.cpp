#include <gtest/gtest.h>

#include "tests/endgame/squares.h"
#include "tools/bitbases/queen_endings.h"

namespace {

struct KqkCase {
  const char* strongKing;
  const char* queen;
  const char* weakKing;
  bool lost;
};

TEST(Generator, BareKingAgainstQueen) {
  const KqkCase cases[] = {
      {"e1", "d4", "h8", true},   // any ordinary position
      {"b6", "b7", "a8", true},   // mate: the queen is guarded
      {"e1", "b7", "a8", false},  // the queen falls
      {"b6", "c7", "a8", false},  // stalemate
      {"h1", "g6", "h8", false},  // stalemate in the corner
      {"f6", "a7", "h8", true},   // only g8 is free
  };
  for (const KqkCase& c : cases)
    EXPECT_EQ(KqkDefenderLoses(Sq(c.strongKing), Sq(c.queen), Sq(c.weakKing)), c.lost)
        << c.strongKing << c.queen << c.weakKing;
}

TEST(Generator, QueenAgainstKnight) {
  const TQueenEnding ending(KindKnight);
  // The knight checks from c2 and forks the queen on a1: the king must move.
  EXPECT_FALSE(ending.WhiteWins(Sq("e1"), Sq("a1"), Sq("h8"), Sq("c2")));
  // From a2 the queen takes the knight.
  EXPECT_TRUE(ending.WhiteWins(Sq("e1"), Sq("a2"), Sq("h8"), Sq("c2")));
  // Mirror images agree.
  EXPECT_FALSE(ending.WhiteWins(Sq("d8"), Sq("h8"), Sq("a1"), Sq("f7")));
  EXPECT_TRUE(ending.WhiteWins(Sq("d4"), Sq("d5"), Sq("h8"), Sq("a1")));
}

}  // namespace
