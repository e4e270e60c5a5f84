#include "ui/practice_command.h"

#include <memory>

#include "game/journal.h"
#include "game/local_date.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

namespace {

// The game's window below a pushed screen, painted as it always is, so
// that it comes back exactly as it was.
// Its clock waits meanwhile, as it does under the review.
class TGameBelow final : public TScreen {
 public:
  void Activate(WindowHandle window) override {
    if (ClockWasRunning) StartClock(window);
    ClockWasRunning = false;
    RedrawAll(window);
  }
  void Deactivate(WindowHandle window) override {
    ClockWasRunning = App->TimerRunning;
    StopClock(window);
  }
  void Paint(DeviceHandle) override {}
  void Tap(WindowHandle, int, int) override {}

 private:
  bool ClockWasRunning = false;
};

int32_t LocalDay() {
  const TDate date = LocalDate();
  return DayOfDate(date.Year, date.Month, date.Day);
}

}  // namespace

void OpenPractice(WindowHandle window, TCoach& worker) {
  if (PracticeOnTop() != nullptr) return;
  TPracticeSetup setup;
  setup.JournalPath = DefaultJournalPath();
  if (setup.JournalPath.empty()) {
    Ws().MessageBox(window, "There is no home folder for the journal, so there is nothing to practise.",
                    PracticeCaption, BoxOk | BoxIconInformation | BoxTaskModal | BoxTopmost);
    return;
  }
  setup.Today = LocalDay;
  setup.Theme = App->Theme;
  setup.Review.Book = App->Controller->Book.get();
  setup.ScreenSize = [] { return std::pair{App->ScreenWidth, App->ScreenHeight}; };
  if (ScreenCount() == 0) PushScreen(window, std::make_unique<TGameBelow>());
  PushScreen(window, std::make_unique<TPracticeScreen>(worker, setup, App->ScreenWidth, App->ScreenHeight));
}

TPracticeScreen* PracticeOnTop() { return dynamic_cast<TPracticeScreen*>(TopScreen()); }
