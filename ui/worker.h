// The coach's worker: one thread beside the window's, with an analyser of
// its own, so that the opponent's engine on the window thread is left as it
// is. A job runs on the worker; its progress and its end come back to the
// window as posted messages, so the window repaints, resizes and takes
// commands meanwhile.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "review/position_analyser.h"
#include "ui/window_system.h"

constexpr uint32_t MsgCoachDone = MsgUser + 20;      // first: the job's serial
constexpr uint32_t MsgCoachProgress = MsgUser + 21;  // first: the job's serial, second: percent

class TWorker;

// What a job sees of the worker, on the worker thread.
class TWorkerTask {
 public:
  TPositionAnalyser& Analyser;
  const std::atomic<bool>& StopFlag;
  // Posts the job's progress to the window when the percent changes.
  void Progress(int percent);

 private:
  friend class TWorker;
  TWorkerTask(TPositionAnalyser& analyser, const std::atomic<bool>& stop, WindowHandle window, uint32_t serial)
      : Analyser(analyser), StopFlag(stop), Window(window), Serial(serial) {}
  WindowHandle Window;
  uint32_t Serial;
  int Shown = -1;
};

class TWorker {
 public:
  using Work = std::function<void(TWorkerTask& task)>;

  TWorker(WindowHandle window, std::unique_ptr<TPositionAnalyser> analyser);
  ~TWorker();
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;

  // Runs work on the worker thread and posts MsgCoachDone with the returned
  // serial when it returns. One job at a time: a running one is cancelled.
  uint32_t Start(Work work);
  // The running job ends soon and keeps what it has; its end is posted.
  void Stop();
  // The running job ends soon and its end is not taken.
  void Cancel();
  // At MsgCoachDone, on the window thread: true when serial is the running
  // job's, whose thread is then joined; false for a cancelled job's end.
  bool Finished(uint32_t serial);
  // At MsgCoachProgress: true when the progress is the running job's.
  bool Current(uint32_t serial) const { return Running && serial == Serial; }
  bool Busy() const { return Running; }
  // Between jobs, on the window thread.
  const TPositionAnalyser& Analyser() const { return *AnalyserOwned; }

 private:
  void Join();

  WindowHandle Window;
  std::unique_ptr<TPositionAnalyser> AnalyserOwned;
  std::thread Worker;
  std::atomic<bool> StopFlag{false};
  uint32_t Serial = 0;
  bool Running = false;
};
