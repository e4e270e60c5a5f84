/*
 * Compares the wanted state with App->ReviewMenuShown and touches the menu only on a change;
 * without a controller it does nothing.
 */
#include "ui/game_menus.h"

#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/menu.h"

void ShowGameMenus(WindowHandle window) {
  if (App == nullptr || !App->Controller) return;
  const int enabled = App->Controller->Ply() > 0 ? 1 : 0;
  if (App->ReviewMenuShown == enabled) return;
  App->ReviewMenuShown = enabled;
  Ws().EnableMenuItem(window, CmdReviewGame, enabled != 0);
}
