// A UCI session: the protocol loop on the caller's thread and the think on
// a thread of its own, so that "isready", "stop" and "quit" are read and
// answered while the engine thinks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/zorvi-engine/uci_options.h"
#include "apps/zorvi-engine/uci_output.h"
#include "apps/zorvi-engine/uci_position.h"
#include "apps/zorvi-engine/uci_text.h"
#include "apps/zorvi-engine/uci_time.h"
#include "core/tick.h"
#include "core/types.h"
#include "search/engine.h"
#include "zorvi_version.h"

constexpr const char* EngineName = "Zorvi " ZORVI_VERSION;
constexpr const char* EngineAuthor = "the Zorvi authors";
constexpr size_t MaxLineBytes = 1 << 20;  // a longer input line is refused whole

class TZorvi;

class TUciSession : private TThinkListener {
 public:
  // clock: milliseconds for every time decision of the session and its
  // search; tests give a simulated one. seed starts the generator of the
  // level noise and the book's choice.
  explicit TUciSession(std::ostream& out, uint32_t (*clock)() = TickCount, uint32_t seed = TickCount());
  ~TUciSession();
  TUciSession(const TUciSession&) = delete;
  TUciSession& operator=(const TUciSession&) = delete;

  // One input line; false once the session is to end ("quit").
  bool HandleLine(std::string_view line);
  // Stops a running think; its bestmove is written.
  void StopSearch();
  // Asks a running think to end and answer, without waiting for it; safe
  // from any thread.
  void RequestStop();
  // An "info string" from outside the command handlers.
  void Tell(std::string_view text);
  bool OutputFailed() { return Output.Failed(); }

 private:
  struct TJob {
    TGoLimits Go;
    TTimeBudget Budget;
    int32_t Level = 0;
    bool UseBook = false;
    int32_t BookPlies = 0;
    bool BlackToMove = false;
    uint32_t GoTick = 0;
  };

  bool Dispatch(std::string_view line, const std::vector<TToken>& tokens, size_t i);
  void Handshake();
  void SetOptionCommand(std::string_view line, const std::vector<TToken>& tokens, size_t i);
  void GoCommand(const std::vector<TToken>& tokens, size_t i);
  void PonderHit();
  void ShowBoard();
  void EvalExtra();
  void PerftExtra(int depth);
  void RunPerft(TChessBoard root, bool blackToMove, int depth);
  void BenchExtra(std::string_view line, const std::vector<TToken>& tokens, size_t i);
  void EnsureBook();
  void LoadRoot();

  void Search(TJob job);
  void RunThink(const TJob& job);
  void Hold();
  void AnswerMove(TMove best, TMove ponder);
  // Called by the search on its own thread.
  void OnProgress(const TThinkProgress& progress, bool showInfo) override;

  TUciOutput Output;
  uint32_t (*const Clock)();
  TUciOptions Options;
  std::unique_ptr<TUciPosition> Position;
  std::unique_ptr<TZorvi> Game;
  bool BookPending = false;

  std::thread Searcher;
  std::atomic<bool> StopFlag{false};
  std::mutex StateLock;
  std::condition_variable StateChanged;
  bool Infinite = false;     // guarded by StateLock
  bool Pondering = false;    // guarded by StateLock
  TTimeBudget PonderBudget;  // the clock of a ponder think after ponderhit
  std::atomic<int64_t> NodeLimit{0};
  std::atomic<int64_t> Deadline{-1};  // Clock() tick at which the progress handler stops the think, -1: none
};

// Reads lines until "quit" or the end of input; returns the exit code.
int RunUci(std::istream& in, std::ostream& out);
