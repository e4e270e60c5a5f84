/*
 * Runs one piece of work at a time on its own thread and reports to the window by posted messages
 * that carry the work's serial. Start first cancels and joins earlier work, so the analyser and
 * stop flag have one user. Stop merely asks, and the end is still posted; Cancel waits and makes
 * that end stale.
 */
#include "ui/coach.h"

#include <utility>

#include "core/invariant.h"

void TCoachTask::Progress(int percent) {
  if (percent == Shown) return;
  Shown = percent;
  Ws().PostMessage(Window, MsgCoachProgress, Serial, percent);
}

TCoach::TCoach(WindowHandle window, std::unique_ptr<TPositionAnalyser> analyser)
    : Window(window), AnalyserOwned(std::move(analyser)) {
  ZORVI_ASSERT(AnalyserOwned != nullptr);
}

TCoach::~TCoach() { Cancel(); }

void TCoach::Join() {
  if (Worker.joinable()) Worker.join();
}

uint32_t TCoach::Start(Work work) {
  Cancel();
  StopFlag = false;
  const uint32_t serial = ++Serial;
  Running = true;
  Worker = std::thread([this, serial, work = std::move(work)] {
    TCoachTask task(*AnalyserOwned, StopFlag, Window, serial);
    work(task);
    Ws().PostMessage(Window, MsgCoachDone, serial, 0);
  });
  return serial;
}

void TCoach::Stop() {
  if (!Running) return;
  StopFlag = true;
  StopFlag.notify_all();
}

void TCoach::Cancel() {
  StopFlag = true;
  StopFlag.notify_all();
  Join();
  if (Running) ++Serial;  // the posted end no longer matches
  Running = false;
}

bool TCoach::Finished(uint32_t serial) {
  // If job 3 is cancelled the serial becomes 4, so its queued end is refused here.
  if (!Running || serial != Serial) return false;
  Join();
  Running = false;
  return true;
}
