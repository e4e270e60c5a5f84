#include "ui/result_notice.h"

#include "ui/app_state.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/game_view.h"
#include "ui/journal_keeper.h"
#include "ui/status_line.h"

// The clock is drawn again first: it covers the thinking bar, which no later
// move would clear.
void AnnounceResult(WindowHandle window, const std::string& result) {
  RedrawClock(window);
  App->Result = result;
  KeepFinishedGame(window);
  ShowNotice(window, EndCaption, result);
  ShowResult(window);
  OfferReview(window);
}

void Adjudicate(WindowHandle window, const std::string& result) {
  App->Result = result;
  KeepFinishedGame(window);
  ShowNotice(window, EndCaption, App->Result);
  App->Playing = false;
  ShowResult(window);
  OfferReview(window);
}

void AcceptResignation(WindowHandle window, const std::string& result) {
  App->Result = result;
  KeepFinishedGame(window);
  RedrawClock(window);
  ShowResult(window);
  OfferReview(window);
}
