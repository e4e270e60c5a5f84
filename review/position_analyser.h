// The one seam between the review and the engine: a position analysed to a
// node budget. The review is tested on a scripted analyser.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "review/review_game.h"
#include "review/review_score.h"

struct TAnalysis {
  TReviewScore Score;       // White's view
  std::vector<TMove> Line;  // the best move first
  int64_t Nodes = 0;
  int32_t Depth = 0;
  bool Stopped = false;  // cut by the stop flag or a fault: not a result to use
  std::string Fault;     // why the analyser could not answer, when it could not
};

// Called now and then on the analysing thread with the nodes searched so far.
using TNodeProgress = std::function<void(int64_t nodes)>;

class TPositionAnalyser {
 public:
  virtual ~TPositionAnalyser() = default;
  // A game begins: what earlier searches left (tables, history) is
  // forgotten, and so is what the analyser allows itself once a game (an
  // outside engine's one restart).
  virtual void NewGame() = 0;
  // Forgets what earlier searches left within the game, so that a
  // position's analysis never depends on the ones before it.
  virtual void ForgetSearches() { NewGame(); }
  // The position after the first plies moves of game (at most GameLimit),
  // which has a legal move; the moves before it count for repetitions.
  // progress, when set, hears how far the search has come.
  virtual TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                            const TNodeProgress& progress) = 0;
  // The engine that judges, as a player reads it ("Stockfish 15.1").
  virtual std::string Name() const = 0;
  // What its centipawns are multiplied by before the winning-chance model,
  // which was fitted to stockfish's scale.
  virtual double ScoreScale() const { return 1.0; }
  // The node budget of a position when none is asked for.
  virtual int64_t DefaultNodes() const;
  // What the player is to be told about the analyser (that it stands in
  // for one that failed), or empty.
  virtual std::string Notice() const { return {}; }
};

// The analyser over one engine at full strength, without noise.
std::unique_ptr<TPositionAnalyser> CreateEngineAnalyser();
