// The iterations of a think: level, time and depth control around them.
#include "search/think.h"

#include <cmath>

#include "core/attack.h"
#include "core/board.h"
#include "search/engine.h"
#include "search/level.h"
#include "search/search_side.h"

// Resets the search state, generates the root moves and calls SearchRoot with growing depth until
// a limit, a decided position or an outside stop ends the think. The reset comes before
// FindEasyMove, which already searches and can be aborted. While the principal variation starts
// with the easy move the time factor stays at EasyFactor; the first iteration that prefers another
// move raises it to FullFactor for the rest of the think.
constexpr int32_t NodesPerFactor = 500;
constexpr int32_t EarlyStopIteration = 3;  // single-move, mate and 70 % rules apply from here
constexpr int32_t BudgetShareTenths = 7;

int32_t ThinkTarget(int32_t timeMs) {
  if (timeMs < 0) return UntimedTargetMs;
  return int32_t(std::lround(float(timeMs) * TimeShare));
}

int64_t IterationDeadline(uint32_t startTick, int32_t target, float factor) {
  // For 10000 ms the target is 7000, so with EasyFactor the deadline lies 2100 ms after the start.
  return int64_t(startTick) + int64_t(std::lround(float(target) * factor));
}

void TEngine::PollOutside() {
  if (StopSignal && StopSignal->load(std::memory_order_relaxed)) {
    Aborted = true;
    End = TThinkEnd::Stopped;
  }
  if (HardLimitMs >= 0 && int64_t(uint32_t(Clock() - StartTick)) >= HardLimitMs) {
    // A stop signal seen first keeps its own End value, even when the time has run out as well.
    if (!Aborted) End = TThinkEnd::TimeLimit;
    Aborted = true;
  }
}

int32_t TEngine::Iterate(int32_t timeMs, int32_t maxDepth, bool keepTable) {
  const Colour side = RootSide;
  SetEvalLevel(Evaluator.Noise, Level, Generator);
  NodeBudget = NodesPerFactor * LevelNodeFactor(Level);
  HashTable.ClearHistory();
  const bool timed = timeMs >= 0;
  const int32_t target = ThinkTarget(timeMs);
  float factor = EasyFactor;
  StartTick = Clock();
  if (maxDepth <= 0 || maxDepth > MaxIterations) maxDepth = MaxIterations;
  Nodes = 0;
  IterDepth = 0;
  IterScore = 0;
  ProgressCounter = 0;
  RootMoveCount = 0;
  StopRequest = false;
  RootMoves[0] = NoMove;
  RootCount = Stack->Count();
  Aborted = false;
  End = TThinkEnd::Finished;
  Interruptible = StopSignal != nullptr || HardLimitMs >= 0;
  Stack->PushLimit = SearchTop;
  PrincipalVar.Clear();
  if (!keepTable) HashTable.NewSearch();
  Recompute(Current());
  for (int k = 0; k < MaxMoves; ++k) RootNodes[k] = 0;
  const int check = InCheck(Current(), side == Black);
  RootMoveCount = GenerateMovesFor(side, Current(), RootMoves, check, true);
  const TMove easy = FindEasyMove(side);

  int32_t result = 0;
  // An abort during the easy-move test skips the loop, so the first root move stands in as the
  // variation.
  if (Aborted && RootMoveCount > 0) PrincipalVar.SetSingle(RootMoves[0]);
  for (int32_t d = 0; !Aborted;) {
    ClearKillers();
    const int32_t score = SearchRoot(d, side);
    if (Aborted) {
      // Keep what the completed part of the search found.
      if (d > 0 || PrincipalVar.Length() > 0) result = score;
      if (PrincipalVar.Length() == 0 && RootMoveCount > 0) PrincipalVar.SetSingle(RootMoves[0]);
      break;
    }
    result = score;
    // Without an easy move, easy is NoMove and any real first move gives the full time.
    if (PrincipalVar.MoveAt(0) != easy) factor = FullFactor;
    d = d + 1;
    if (d >= maxDepth) break;
    if (int64_t(Clock()) >= IterationDeadline(StartTick, target, factor)) break;
    // A think under a deadline (a fixed move time too) stops on a decided move.
    if (d >= EarlyStopIteration && (timed || Level != 0 || HardLimitMs >= 0)) {
      if (RootMoveCount == 1 || result > MateBound) break;
    }
    // At a level factor of 10 the budget is 5000 nodes, and from 3500 on no further iteration
    // starts.
    if (d >= EarlyStopIteration && Level != 0 && Nodes >= NodeBudget * BudgetShareTenths / 10) break;
    HashTable.StorePV(Current(), PrincipalVar.Line(), PrincipalVar.Length(), side);
    if (StopRequest) break;
    if (Interruptible) {
      PollOutside();
      if (Aborted) break;
    }
  }
  Stack->PushLimit = GameLimit;
  ElapsedMs = int32_t(Clock() - StartTick);
  return result;
}
