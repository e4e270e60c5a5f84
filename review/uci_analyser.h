// An outside engine that speaks UCI, as the analyser: one child process,
// one thread, a table of a fixed size, `go nodes` for the budget. What it
// answers is checked against our own move rules; a fault (the engine gone,
// silent, or talking nonsense) ends the analysis with a message instead of
// a verdict.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "review/engine_process.h"
#include "review/position_analyser.h"

// The budget of a position for a strong outside engine: a 40-move game in
// a few seconds on one core with stockfish, which finds at it nearly every
// blunder its deep search finds.
constexpr int64_t DefaultUciNodes = 50000;

struct TUciEngine {
  std::string Path;
  std::vector<std::string> Args;
  std::vector<std::pair<std::string, std::string>> Options;  // sent after ours, in order
  int32_t HashMB = 16;
};

struct TUciLimits {
  // The wait for `uciok` and for each `readyok`.
  std::chrono::milliseconds Handshake{5000};
  // The wall time a position may take: Base, and Per1000Nodes for each
  // thousand nodes of the budget, far above what any engine needs.
  std::chrono::milliseconds PositionBase{10000};
  std::chrono::milliseconds Per1000Nodes{20};
  // After `stop`, the wait for `bestmove`.
  std::chrono::milliseconds StopWait{2000};
  // How often the stop flag is looked at while the engine thinks.
  std::chrono::milliseconds StopPoll{20};
  TProcessLimits Process;
};

class TUciAnalyser final : public TPositionAnalyser {
 public:
  explicit TUciAnalyser(TUciEngine engine, const TUciLimits& limits = {});
  ~TUciAnalyser() override;

  // Starts the engine and speaks the opening of UCI with it; false, with
  // the reason, when it does not answer as an engine. Analyse starts it too
  // when it is not running.
  bool Start(std::string& error);
  // The engine's process, or -1 when none runs.
  pid_t ProcessId() const { return Process.Id(); }

  void NewGame() override;
  void ForgetSearches() override;
  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                    const TNodeProgress& progress) override;
  // The `id name` the engine sent, or its path before it did.
  std::string Name() const override { return EngineName.empty() ? Engine.Path : EngineName; }
  int64_t DefaultNodes() const override { return DefaultUciNodes; }

 private:
  enum class TOutcome : uint8_t { Done, Stopped, Fault, Gone };
  TOutcome Search(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>* stop,
                  const TNodeProgress& progress, TAnalysis& a);
  bool WaitFor(const std::string& word, std::chrono::milliseconds wait, std::string& error);
  bool Say(const std::string& line, std::string& error);
  bool EnsureRunning(std::string& error);
  // ucinewgame, answered by readyok: the engine's table is empty again.
  bool ClearTable(std::string& error);
  void Quit();

  TUciEngine Engine;
  TUciLimits Limits;
  TEngineProcess Process;
  std::string EngineName;
  bool Restarted = false;  // the one restart of this game is used
  bool Cleared = false;    // the table is empty: no search since the last ucinewgame
  std::string GameFault;   // why this game's analyses cannot go on
};
