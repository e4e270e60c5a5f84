// The process-wide state the tests start from: bitbases and evaluation
// tables, as the trainer starts; each controller's engine has the trainer's
// 4 MB table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/movegen.h"
#include "core/notation.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"
#include "tests/game/game_fixture.h"

constexpr uint32_t FaultSeed = 4242;
constexpr int TrainerHashMB = 4;

class EngineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(UnpackBitbases()); }
};

// The engine's move for the side to move at the controller's level (level
// 0 cut at depth iterations), checked legal and played. Empty when it
// worked, else what went wrong.
inline std::string PlayEngineMove(TZorvi& z, int depth = 5) {
  const TChessBoard before = z.CurrentBoard();
  const int count = z.Ply();
  TThinkResult think;
  if (z.EloLevel != 0) {
    think = z.Think();
  } else {
    think = z.BookMove();
    TThinkLimits limits;
    limits.MaxDepth = depth;
    if (think.Move == NoMove) think = z.Think(limits);
  }
  if (z.Ply() != count || &z.Stack().Current() != &z.Stack().At(count)) return "the think moved the stack";
  const TMove m = think.Move;
  if (m == NoMove) return "no move";
  if (!IsLegalMove(before, m, z.BlackToMove)) return "illegal move " + CoordMoveText(m);
  if (!z.PlayMove(CoordMoveText(m))) return "PlayMove refused " + CoordMoveText(m);
  return {};
}
