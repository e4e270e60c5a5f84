/*
 * Brings App's fields back to their values for a fresh game. ResetGame first has the controller
 * start anew, while ResetInterface keeps the game it holds; callers redraw the window afterwards.
 */
#include "ui/game_reset.h"

#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/coach_commands.h"
#include "ui/dialogs.h"
#include "ui/journal_keeper.h"
#include "ui/status_line.h"
#include "ui/suggest_level.h"

void ResetGame() {
  App->Controller->NewGame();
  ResetInterface();
}

void ResetInterface() {
  ResetCoach();
  ForgetJournalGame();
  TakeSuggestedLevel();
  // Needed because PlayEngineMove sets the margin to 0 once the engine has offered to resign.
  App->Controller->SetResignMargin(App->ResignMargin);
  App->Playing = false;
  App->LastMoveText.clear();
  App->WhiteName = HumanName;
  App->BlackName = EngineName(App->ChosenLevel);
  App->Result = "*";
  App->ResultShown = false;
  App->EngineInGame = false;
  App->ClockSeconds = ClockStartSeconds;
  App->BonusPending = true;
  App->Flipped = false;
  App->FirstPlayPending = true;
  App->PromotionChoice = "q";
  App->CursorVisible = false;
  App->CursorFile = 3;
  App->CursorRank = 3;
}
