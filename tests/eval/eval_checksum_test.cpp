// A fingerprint of the evaluation over a fixed, generated set of positions:
// every node of shallow move trees below a few busy and a few thin
// positions, each scored for both sides to move and at three bounds (so
// the lazy exit is taken and passed). Any change to any term's value moves
// the fingerprint; a change that only makes the evaluation faster must not.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/eval/eval_test_position.h"

namespace {

struct TFingerprint {
  uint64_t Hash = 14695981039346656037ull;  // FNV-1a over the scores' bytes
  uint64_t Count = 0;

  void Add(int32_t score) {
    const uint32_t u = uint32_t(score);
    for (int shift = 0; shift < 32; shift += 8) Hash = (Hash ^ ((u >> shift) & 0xFF)) * 1099511628211ull;
    ++Count;
  }
};

constexpr int32_t Bounds[3] = {NoBound, 0, -NoBound};

void Walk(const TChessBoard& b, uint8_t side, int depth, TFingerprint& print) {
  WalkTree(b, side, depth, [&](const TChessBoard& node, uint8_t) {
    for (const int32_t beta : Bounds)
      for (uint8_t toMove = 0; toMove < 2; ++toMove) print.Add(Evaluate(TestEvaluator(), node, beta, Colour(toMove)));
    return true;
  });
}

TEST_F(EvalTest, EvaluationFingerprintOverGeneratedTrees) {
  struct TRoot {
    const char* Fen;
    int Depth;
  };
  const TRoot roots[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3},
      {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3},
      {"2kr3r/ppp2ppp/2n5/3q4/3P4/2P2N2/P4PPP/R2QR1K1 b - - 0 14", 3},
      {"6k1/5ppp/8/3B4/8/8/5PPP/3b2K1 w - - 0 1", 4},
      {"3r2k1/5ppp/8/8/1P6/8/5PPP/3R2K1 w - - 0 1", 4},
      {"8/8/3k4/8/8/2NBK3/8/8 w - - 0 1", 4},
      {"8/pp3k2/8/3P4/8/8/5K2/8 b - - 0 1", 5},
      {"rb2k3/8/8/8/8/8/8/RN2K3 w - - 0 1", 4},
      {"6k1/6p1/8/8/8/8/1Q4P1/6K1 w - - 0 1", 4},
  };
  TFingerprint print;
  for (const TRoot& root : roots) {
    const TPosition p = Position(root.Fen);
    Walk(p.Board, p.Side, root.Depth, print);
  }
  EXPECT_EQ(print.Count, 4745268u);
  EXPECT_EQ(print.Hash, 1670533019390324198ull);
}

}  // namespace
