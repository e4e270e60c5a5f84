/*
 * Checks how best lines are built from the deepest ply up: an update puts its move in front of the
 * line of the ply below, so plies are filled in descending order and the full line is read from
 * ply 0, with a zero move marking its end.
 */
#include <gtest/gtest.h>

#include "search/principal_var.h"

namespace {

TEST(PrincipalVariation, ClearGivesAnEmptyLine) {
  TPrincipalVar pv;
  pv.Update(0, 77);
  pv.Clear();
  EXPECT_EQ(pv.Length(), 0);
  EXPECT_EQ(pv.MoveAt(0), 0u);
  EXPECT_EQ(pv.Line()[0], 0u);
}

TEST(PrincipalVariation, UpdateBuildsTheLineFromThePlyBelow) {
  TPrincipalVar pv;
  pv.InitPly(1);
  pv.Update(1, 11);
  pv.Update(0, 22);
  EXPECT_EQ(pv.Length(), 2);
  EXPECT_EQ(pv.MoveAt(0), 22u);
  EXPECT_EQ(pv.MoveAt(1), 11u);
  EXPECT_EQ(pv.MoveAt(2), 0u);
  EXPECT_EQ(pv.Line()[2], 0u);
}

TEST(PrincipalVariation, DeepPliesAreIgnoredAndLinesCutAtPly33) {
  TPrincipalVar pv;
  pv.InitPly(34);
  pv.Update(34, 5);  // ignored
  pv.InitPly(35);    // ignored
  // Stored from ply 33 down to 0 as 133 to 100, these give a line of 34 moves.
  for (int p = 33; p >= 0; --p) pv.Update(p, TMove(100 + p));
  EXPECT_EQ(pv.Length(), 34);
  for (int k = 0; k < 34; ++k) EXPECT_EQ(pv.MoveAt(k), TMove(100 + k));
  EXPECT_EQ(pv.Line()[34], 0u);
}

TEST(PrincipalVariation, SetSingleMakesAOneMoveLine) {
  TPrincipalVar pv;
  pv.InitPly(1);
  pv.Update(1, 3);
  pv.Update(0, 4);
  pv.SetSingle(9);
  EXPECT_EQ(pv.Length(), 1);
  EXPECT_EQ(pv.MoveAt(0), 9u);
  EXPECT_EQ(pv.MoveAt(1), 0u);
  pv.Update(0, 8);  // row 1 was emptied
  EXPECT_EQ(pv.Length(), 1);
}

}  // namespace
