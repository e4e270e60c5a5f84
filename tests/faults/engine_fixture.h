// The process-wide engine state the tests start from: bitbases, evaluation
// tables and a 4 MB transposition table, as the trainer starts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/movegen.h"
#include "core/notation.h"
#include "core/random.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"
#include "tests/game/game_fixture.h"

constexpr uint32_t FaultSeed = 4242;
constexpr int TrainerHashMB = 4;

class EngineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(UnpackBitbases());
    EvalStartup(FaultSeed);
    SeedRandom(FaultSeed);
    ASSERT_TRUE(HashTable.Resize(TrainerHashMB));
  }
};

// The engine's move for the side to move at the controller's level (level
// 0 cut at depth iterations), checked legal and played. Empty when it
// worked, else what went wrong.
inline std::string PlayEngineMove(TZorvi& z, int depth = 5) {
  const TChessBoard before = z.CurrentBoard();
  const int count = z.Boards->Count;
  if (z.EloLevel != 0) z.ThinkMove();
  else if (!z.BookMove()) z.Boards->Think(-1, depth, 0, z.BlackToMove ? 1 : 0, false);
  if (z.Boards->Count != count || z.Boards->Current != z.Boards->Slots[count]) return "the think moved the stack";
  const TMove m = z.Boards->PrincipalVar.MoveAt(0);
  if (m == NoMove) return "no move";
  if (!IsLegalMove(before, m, z.BlackToMove)) return "illegal move " + CoordMoveText(m);
  if (!z.PlayMove(CoordMoveText(m))) return "PlayMove refused " + CoordMoveText(m);
  return {};
}
