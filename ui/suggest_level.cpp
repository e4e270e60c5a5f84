/*
 * Turns the journal's rating into a level, which is either set at once or held in WaitingLevel
 * until TakeSuggestedLevel uses it up.
 */
#include "ui/suggest_level.h"

#include "game/player_rating.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/dialogs.h"
#include "ui/journal_keeper.h"
#include "ui/status_line.h"

namespace {

constexpr const char* SuggestCaption = "Suggest a level";
// Marks that no level waits, so it cannot serve as a level itself.
constexpr int NoLevel = 0;

int WaitingLevel = NoLevel;

void SetLevel(WindowHandle window, int level) {
  App->ChosenLevel = level;
  const std::string name = EngineName(level);
  // Searching back from position 0 matches only at the start of the name. When White's name does
  // not begin so, Black's is replaced.
  if (App->WhiteName.rfind("Zorvi ", 0) == 0) App->WhiteName = name;
  else App->BlackName = name;
  if (window != 0) RedrawLevelField(window);
}

}  // namespace

void SuggestLevelCommand(WindowHandle window) {
  TPlayerRating rating;
  if (!JournalRating(rating)) {
    ShowNotice(window, SuggestCaption,
               JournalPath().empty() ? "No journal is kept, so there is no rating to go by."
                                     : "The journal is still being read. Try again in a moment.");
    return;
  }
  const int level = SuggestedLevel(rating);
  // A game without a move yet, or with a result, is not under way, so its level changes at once.
  const bool underWay = App->Controller->Ply() > 0 && App->Result == "*";
  const std::string when = underWay ? "The next game is played at level " : "The game is played at level ";
  ShowNotice(window, SuggestCaption,
             YourRatingLine(rating) + ".\r\n" + when + std::to_string(level) + ", rated " +
                 std::to_string(LevelRating(level)) + ".");
  if (underWay) WaitingLevel = level;
  else SetLevel(window, level);
}

void TakeSuggestedLevel() {
  if (WaitingLevel == NoLevel) return;
  App->ChosenLevel = WaitingLevel;
  WaitingLevel = NoLevel;
}
