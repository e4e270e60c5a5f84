// The tests' view of an engine's own steps: a node searched alone, the
// killers and the counters, as a think would leave them.
#pragma once

#include "core/tick.h"
#include "search/engine.h"

struct TEngineProbe {
  // Prepares the engine as a think does, without running one: the stack's
  // top is the root, no limit, no listener.
  static void AsRoot(TEngine& e, TChessBoardList& stack, Colour side = White) {
    e.Stack = &stack;
    e.Listener = nullptr;
    e.StopSignal = nullptr;
    e.HardLimitMs = -1;
    e.NodeLimit = NoNodeLimit;
    e.Clock = TickCount;
    e.Interruptible = false;
    e.RootCount = stack.Count();
    e.RootSide = side;
    e.MaxPly = 12;
    e.Nodes = 0;
    e.Aborted = false;
    e.ClearKillers();
  }
  static int32_t Quiesce(TEngine& e, int32_t alpha, int32_t beta, Colour side) { return e.Quiesce(alpha, beta, side); }
  static int32_t AlphaBeta(TEngine& e, int32_t depth, int32_t alpha, int32_t beta, Colour side, int32_t check) {
    return e.AlphaBeta(depth, alpha, beta, side, false, check);
  }
  static void ScoreMoves(TEngine& e, TMoveList& list, int n, Colour side) { e.ScoreMoves(list, n, side); }
  static void SortMoves(TEngine& e, TMoveList& list, int n) { e.SortMoves(list, n); }
  static void ClearKillers(TEngine& e) { e.ClearKillers(); }
  static TMove* Killers(TEngine& e) { return e.Killers; }
  static TMove* MateKillers(TEngine& e) { return e.MateKillers; }
  static int64_t& Nodes(TEngine& e) { return e.Nodes; }
  static int64_t& NodeLimit(TEngine& e) { return e.NodeLimit; }
  static bool Aborted(const TEngine& e) { return e.Aborted; }
  static TEvaluator& Evaluator(TEngine& e) { return e.Evaluator; }
};
