/*
 * Construction and later resets share Clear, which leaves Noise as it stands.
 */
#include "eval/evaluator.h"

TEvaluator::TEvaluator() { Clear(); }

void TEvaluator::Clear() {
  PawnCache.Create();
  EvalCache.Clear();
}
