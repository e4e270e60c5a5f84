/*
 * Puts the game's requests to the main window: redraw menus and screen, post the engine's turn,
 * flag the result before the board is redrawn.
 */
#include "ui/game_view.h"

#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/game_menus.h"
#include "ui/screen_stack.h"

void RedrawAll(WindowHandle window) {
  ShowGameMenus(window);
  RepaintTopScreen(window);
}

void RequestEngineMove(WindowHandle window) { Ws().PostMessage(window, MsgEngineMove, 0, EngineMoveTag); }

void ShowResult(WindowHandle window) {
  App->ResultShown = true;
  RedrawBoard(window);
}
