// What an evaluation writes or reads besides the position: the evaluation
// cache, the pawn cache and the level's noise. Each engine owns one, so
// that evaluations of two engines share nothing that changes.
#pragma once

#include "eval/eval_cache.h"
#include "eval/noise.h"
#include "eval/pawn_cache.h"

class TEvaluator {
 public:
  // The caches empty (the pawn cache is allocated here), no noise.
  TEvaluator();
  TEvaluator(const TEvaluator&) = delete;
  TEvaluator& operator=(const TEvaluator&) = delete;

  // Empties both caches.
  void Clear();

  TEvalCache EvalCache;
  TPawnCache PawnCache;
  TNoise Noise;
};
