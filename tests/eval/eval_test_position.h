// Shared by the evaluation tests: positions from FEN, a started evaluation
// and the white-view score.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/attack.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "eval/evaluator.h"

constexpr int32_t NoBound = 999999999;

struct TPosition {
  TChessBoard Board;
  uint8_t Side = 0;  // 0 White to move
};

// A checked FEN from outside the program.
inline TPosition Position(const std::string& fen) {
  TPosition p;
  const TFenCheck check = SetupFromOutsideFen(p.Board, fen);
  EXPECT_TRUE(check.Ok) << fen << ": " << check.Reason;
  p.Side = check.WhiteToMove ? 0 : 1;
  return p;
}

// The evaluator of the evaluation tests, made fresh for each test.
inline TEvaluator& TestEvaluator() {
  static TEvaluator evaluator;
  return evaluator;
}

inline int32_t Eval(const TPosition& p) { return Evaluate(TestEvaluator(), p.Board, NoBound, Colour(p.Side)); }
inline int32_t Eval(const TPosition& p, uint8_t side) {
  return Evaluate(TestEvaluator(), p.Board, NoBound, Colour(side));
}

// Calls visit(board, side to move) at every node of the move tree below b,
// to the given depth, the root first; a false from visit ends the walk.
template <typename Visit>
bool WalkTree(const TChessBoard& b, uint8_t side, int depth, Visit&& visit) {
  if (!visit(b, side)) return false;
  if (depth == 0) return true;
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(b, side ? Black : White, moves);
  for (int i = 0; i < n; ++i) {
    TChessBoard child = b;
    MakeMove(child, moves[i]);
    if (!WalkTree(child, side ^ 1, depth - 1, visit)) return false;
  }
  return true;
}

// Every evaluation test starts from a fresh start-up: bitbases unpacked
// once, cleared caches and no noise.
class EvalTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(UnpackBitbases()); }
  void SetUp() override {
    TestEvaluator().Clear();
    TestEvaluator().Noise = TNoise{};
  }
};
