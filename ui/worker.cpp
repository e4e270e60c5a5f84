/*
 * Runs one job at a time on a second thread. Start numbers the job, and Finished or Cancel joins
 * its thread and clears Running.
 */
#include "ui/worker.h"

#include <utility>

#include "core/invariant.h"

void TWorkerTask::Progress(int percent) {
  if (percent == Shown) return;
  Shown = percent;
  Ws().PostMessage(Window, MsgCoachProgress, Serial, percent);
}

TWorker::TWorker(WindowHandle window, std::unique_ptr<TPositionAnalyser> analyser)
    : Window(window), AnalyserOwned(std::move(analyser)) {
  ZORVI_ASSERT(AnalyserOwned != nullptr);
}

TWorker::~TWorker() { Cancel(); }

void TWorker::Join() {
  if (Worker.joinable()) Worker.join();
}

uint32_t TWorker::Start(Work work) {
  // Must come first: assigning over a joinable std::thread terminates the program.
  Cancel();
  StopFlag = false;
  const uint32_t serial = ++Serial;
  Running = true;
  Worker = std::thread([this, serial, work = std::move(work)] {
    TWorkerTask task(*AnalyserOwned, StopFlag, Window, serial);
    work(task);
    Ws().PostMessage(Window, MsgCoachDone, serial, 0);
  });
  return serial;
}

void TWorker::Stop() {
  if (!Running) return;
  // Running stays true, so Finished still accepts this job's end.
  StopFlag = true;
  StopFlag.notify_all();
}

void TWorker::Cancel() {
  StopFlag = true;
  StopFlag.notify_all();
  Join();
  // With job 1 running, Serial becomes 2 and the next Start returns 3.
  if (Running) ++Serial;  // the posted end no longer matches
  Running = false;
}

bool TWorker::Finished(uint32_t serial) {
  if (!Running || serial != Serial) return false;
  // The wait is short, as the post is the thread's last step.
  Join();
  Running = false;
  return true;
}
