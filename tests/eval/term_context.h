// A context prepared the way the evaluation driver prepares it, for tests
// that call one term at a time.
#pragma once

#include "eval/driver.h"
#include "eval/pawn_structure.h"
#include "tests/eval/eval_test_position.h"

struct TTermSetup {
  TPosition Position;
  TPawnInfo Info{};
  TEvalContext Context{};
};

// The context before any piece term, or after all of them.
inline TTermSetup SetUpTerms(const char* fen, bool withPieceTerms) {
  TTermSetup t;
  t.Position = Position(fen);
  ComputePawnInfo(t.Position.Board, t.Info);
  InitContext(t.Context, t.Position.Board, t.Info);
  if (withPieceTerms) MaterialAndPieceTerms(t.Context, t.Position.Board, t.Info);
  return t;
}

// What one call changed.
struct TDelta {
  int32_t Mg, Eg, WhiteAttack, BlackAttack;
};

template <class F>
TDelta DeltaOf(TEvalContext& ctx, F&& call) {
  const TEvalContext before = ctx;
  call(ctx);
  return {ctx.MgScore - before.MgScore, ctx.EgScore - before.EgScore, ctx.WhiteAttack - before.WhiteAttack,
          ctx.BlackAttack - before.BlackAttack};
}
