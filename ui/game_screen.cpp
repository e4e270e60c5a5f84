/*
 * Passes the window's events to the board, the drag code and the menu commands, and holds back
 * board input while the coach checks a move. Deactivate and Activate work as a pair: one notes
 * that the screen is covered and whether the clock ran, the other clears the window and restarts
 * only a clock that was running.
 */
#include "ui/game_screen.h"

#include "ui/app_state.h"
#include "ui/board_drag.h"
#include "ui/board_input.h"
#include "ui/board_render.h"
#include "ui/coach_commands.h"
#include "ui/game_commands.h"
#include "ui/game_menus.h"
#include "ui/status_line.h"

namespace {

constexpr uint32_t WindowGround = 0xFFFFFF;

}  // namespace

void TGameScreen::Activate(WindowHandle window) {
  ShowGameMenus(window);
  // An activation with nothing to uncover stops here, leaving window and clock alone.
  if (!Covered) return;
  Covered = false;
  // The game paints its parts only: what the covering screen drew goes first.
  const DeviceHandle device = Ws().GetDC(window);
  Ws().FillRect(device, {0, 0, App->ScreenWidth, App->ScreenHeight}, WindowGround);
  Ws().ReleaseDC(window, device);
  if (ClockWasRunning) StartClock(window);
}

void TGameScreen::Deactivate(WindowHandle window) {
  Covered = true;
  // Read before StopClock, while it still tells whether the clock was running.
  ClockWasRunning = App->TimerRunning;
  StopClock(window);
}

void TGameScreen::Paint(DeviceHandle device) {
  DrawMoveField(device);
  DrawLevelField(device);
  DrawClock(device);
  PaintBoard(device);
}

// While the coach checks the human's move the board waits for its answer.
void TGameScreen::Tap(WindowHandle window, int x, int y) {
  if (CoachChecksMove()) return;
  // Taken before HandleTap, which may change the selection; the drag needs the earlier one.
  const int selectedBefore = App->Selected;
  HandleTap(window, x, y);
  if (App != nullptr) PressForDrag(window, selectedBefore);
}

void TGameScreen::PointerMove(WindowHandle window, int x, int y) {
  if (!CoachChecksMove()) MoveForDrag(window, x, y);
}

void TGameScreen::Release(WindowHandle window, int x, int y) {
  if (!CoachChecksMove()) ReleaseForDrag(window, x, y);
}

void TGameScreen::Key(WindowHandle window, uint32_t key) {
  if (!CoachChecksMove()) HandleKey(window, key);
}

bool TGameScreen::Command(WindowHandle window, int id) {
  RunCommand(window, id);
  return true;
}
