/*
 * Runs the eval command in-process with its output captured and checks the printed score, exit
 * code and error text, for a FEN given whole, split into words or left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/eval/eval_test_position.h"

int EvalCommand(int argc, char** argv);

namespace {

struct TRun {
  int Code;
  std::string Out, Err;
};

// argv points into the strings of args, so the list is complete before the pointers are taken.
TRun RunEval(std::vector<std::string> args) {
  args.insert(args.begin(), "eval");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = EvalCommand(int(argv.size()), argv.data());
  TRun run{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return run;
}

TEST_F(EvalTest, EvalCommandPrintsTheSideToMovesScore) {
  EXPECT_EQ(RunEval({}).Out, "Evaluation: 0\n");
  EXPECT_EQ(RunEval({"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1"}).Out, "Evaluation: -495\n");
  EXPECT_EQ(RunEval({"4k3/8/4K3/4P3/8/8/8/8", "w", "-", "-", "0", "1"}).Out, "Evaluation: 495\n");
  EXPECT_EQ(RunEval({"4k3/8/4K3/4P3/8/8/8/8", "w"}).Code, 0);
}

// E2 holds a white pawn at the start, so noise that counted would print 50, not 0.
TEST_F(EvalTest, EvalCommandIgnoresTheLevelNoise) {
  TestEvaluator().Noise.Bonus = 50;
  TestEvaluator().Noise.Square = E2;
  EXPECT_EQ(RunEval({}).Out, "Evaluation: 0\n");
}

TEST_F(EvalTest, EvalCommandRefusesABadFen) {
  const TRun run = RunEval({"8/8/8/8/8/8/8/8 w - - 0 1"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  // Searching backwards from position 0 can match only there, which makes this a prefix test.
  EXPECT_EQ(run.Err.rfind("invalid FEN: ", 0), 0u) << run.Err;
}

}  // namespace
