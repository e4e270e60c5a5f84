// The coach's part of the interface state: its worker, the job it runs, the
// hint on the board and the blunder warning's setting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/types.h"
#include "review/position_analyser.h"
#include "ui/worker.h"

enum class TCoachJob : uint8_t { None, Hint, Check, Review, Retry };

// The analyser the coach's worker is made with; tests give a scripted one.
struct TCoachServices {
  std::unique_ptr<TPositionAnalyser> (*MakeAnalyser)();
  // The outside UCI engine MakeChosenAnalyser judges with; empty: the built-in one.
  std::string AnalyserPath;
};
// The analyser over AnalyserPath, falling back to the built-in one, or the built-in one.
std::unique_ptr<TPositionAnalyser> MakeChosenAnalyser();
extern TCoachServices CoachServices;

struct TCoachState {
  std::unique_ptr<TWorker> Worker;  // made at its first job
  TCoachJob Job = TCoachJob::None;
  uint32_t Game = 0;                         // the game's serial, one more at each new game, paste or loaded game
  uint32_t JobGame = 0;                      // the serial of the game the job started in
  std::function<void(WindowHandle)> Finish;  // the job's end, on the window thread
  // The hint on the board, for the position it was given in.
  TMove Hint = NoMove;
  int32_t HintPly = -1;
  uint32_t HintHashA = 0, HintHashB = 0;
  int32_t HintsUsed[2] = {};  // by White and by Black, in this game
  bool WarnBlunders = false;
  bool UsedInGame = false;           // a hint, a warning or a review: the end of the game offers a review
  bool AnalyserNoticeShown = false;  // the analyser's notice is told once
};
