/*
 * Gathers what the practice screen needs from the application record and the journal keeper, then
 * pushes the screen over the game. Without a journal path a notice is shown and nothing is pushed.
 */
#include "ui/practice_command.h"

#include <memory>

#include "game/local_date.h"
#include "game/player_rating.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/journal_keeper.h"
#include "ui/screen_stack.h"

namespace {

// Passed as a function, so that the day is read when the session begins.
int32_t LocalDay() {
  const TDate date = LocalDate();
  return DayOfDate(date.Year, date.Month, date.Day);
}

}  // namespace

void OpenPractice(WindowHandle window, TWorker& worker) {
  // A second command while the screen is on top changes nothing.
  if (PracticeOnTop() != nullptr) return;
  TPracticeSetup setup;
  // The journal the trainer keeps (--journal chooses it), not the default one.
  setup.JournalPath = JournalPath();
  if (setup.JournalPath.empty()) {
    Ws().MessageBox(window, "No journal is kept (there is no home folder for it), so there is nothing to practise.",
                    PracticeCaption, BoxOk | BoxIconInformation | BoxTaskModal | BoxTopmost);
    return;
  }
  setup.Today = LocalDay;
  if (TPlayerRating rating; JournalRating(rating)) setup.RatingText = YourRatingLine(rating);
  setup.Theme = App->Theme;
  // A bare pointer: the controller keeps the book, which must outlast the reviews.
  setup.Review.Book = App->Controller->Book.get();
  setup.ScreenSize = [] { return std::pair{App->ScreenWidth, App->ScreenHeight}; };
  PushScreen(window, std::make_unique<TPracticeScreen>(worker, setup, App->ScreenWidth, App->ScreenHeight));
}

TPracticeScreen* PracticeOnTop() { return dynamic_cast<TPracticeScreen*>(TopScreen()); }
