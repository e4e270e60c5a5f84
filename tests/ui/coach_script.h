// A scripted analyser for the coach's tests: answers by the plies of the
// position asked for, and at one position waits for the stop, so that a
// test knows the worker is busy.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "review/position_analyser.h"

// What the analyser answers, by the plies of the position asked for and,
// first, by those plies and the last move (a move tried instead of the
// game's); a position not listed is level with no line. At BlockAt it waits
// for the stop.
struct TCoachScript {
  std::map<int, TAnalysis> ByPlies;
  std::map<std::pair<int, TMove>, TAnalysis> ByLastMove;
  int BlockAt = -1;
  std::thread::id Thread;  // of the last analysis
  void Clear() {
    ByPlies.clear();
    ByLastMove.clear();
    BlockAt = -1;
    Blocked = false;
  }
  // Waits until the analyser waits at BlockAt; the bound only turns a
  // missing wait into a failure instead of a hang.
  bool WaitBlocked() {
    std::unique_lock<std::mutex> hold(Lock);
    return Signal.wait_for(hold, std::chrono::seconds(120), [this] { return Blocked; });
  }
  void Block() {
    {
      const std::lock_guard<std::mutex> hold(Lock);
      Blocked = true;
    }
    Signal.notify_all();
  }

 private:
  std::mutex Lock;
  std::condition_variable Signal;
  bool Blocked = false;
};
inline TCoachScript Script;

class TScriptedAnalyser final : public TPositionAnalyser {
 public:
  void NewGame() override {}
  std::string Name() const override { return "Scripted"; }
  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t, const std::atomic<bool>* stop,
                    const TNodeProgress&) override {
    Script.Thread = std::this_thread::get_id();
    if (plies == Script.BlockAt && stop != nullptr) {
      Script.Block();
      stop->wait(false);
      TAnalysis stopped;
      stopped.Stopped = true;
      return stopped;
    }
    if (plies > 0 && plies <= int(game.Moves.size())) {
      const auto tried = Script.ByLastMove.find({plies, game.Moves[size_t(plies) - 1]});
      if (tried != Script.ByLastMove.end()) return tried->second;
    }
    const auto given = Script.ByPlies.find(plies);
    return given != Script.ByPlies.end() ? given->second : TAnalysis{};
  }
};

inline std::unique_ptr<TPositionAnalyser> MakeScripted() { return std::make_unique<TScriptedAnalyser>(); }
